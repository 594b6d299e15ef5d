// Starting and stopping the run-time sound library.
#include <filesystem>

#include "engine/EngImpl.h"

namespace vq::engine {

namespace {

constexpr const char* kBassLibrary = "libbass.so";
constexpr uint32_t kBassVersion = 0x0203;  // high word of the library's version
constexpr uint32_t kOptionFxVolume = 4;
constexpr uint32_t kOptionMusicVolume = 6;

std::string& BassLibraryName() {
    static std::string name = kBassLibrary;
    return name;
}

}  // namespace

// An empty name brings back the default. LoadBass reads the name, so a library already loaded
// stays in use.
void TEngImpl::SetBassLibraryName(const std::string& name) { BassLibraryName() = name.empty() ? kBassLibrary : name; }

// By name first, then from the program's folder; every function must be there.
bool TEngImpl::LoadBass() {
    const std::string& name = BassLibraryName();
    bassLib_ = sys::SharedLibrary::Load(name);
    if (!bassLib_) bassLib_ = sys::SharedLibrary::Load(appFolder_ + std::filesystem::path(name).filename().string());
    if (!bassLib_) return false;
    bool complete = true;
// Looks each listed function up by its own name and casts it to its declared type; a single
// missing one leaves complete false, and the library is unloaded.
#define VQ_BASS_RESOLVE(fn)                                                  \
    bass_.fn = reinterpret_cast<decltype(&::fn)>(bassLib_->Function(#fn)); \
    complete = complete && bass_.fn;
    VQ_BASS_FUNCTIONS(VQ_BASS_RESOLVE)
#undef VQ_BASS_RESOLVE
    if (!complete) UnloadBass();
    return complete;
}

void TEngImpl::UnloadBass() {
    // The pointers in bass_ lead into the library and must not outlive it.
    bassLib_.reset();
    bass_ = BassApi{};
}

// Sound turned off or a library already loaded counts as success with nothing to do. A failed
// device start also returns true, with silent_ set.
bool TEngImpl::SoundStart() {
    if (!useSound_ || bassLib_) return true;
    if (!LoadBass()) {
        PostError("Can't load BASS.DLL");
        return false;
    }
    if ((bass_.BASS_GetVersion() >> 16) != kBassVersion) {
        // Unloaded again, so that a later start does not take this library for a good one.
        UnloadBass();
        PostError("Incorrect BASS.DLL version");
        return false;
    }
    silent_ = false;
    if (bass_.BASS_Init(-1, uint32_t(sampleRate_), 0, engineWindow_)) {
        const char* device = bass_.BASS_GetDeviceDescription(1);
        System_LogFormat("Sound Device: %s", device ? device : "");
        System_LogFormat("Sample rate: %d", sampleRate_);
        System_LogText("");
    } else {
        System_LogText("BASS Init failed, using no sound");
        // Device 0 is the BASS "no sound" device, so later calls still have an initialised library
        // to work with.
        bass_.BASS_Init(0, uint32_t(sampleRate_), 0, engineWindow_);
        silent_ = true;
    }
    ApplyVolumes();
    return true;
}

void TEngImpl::SoundStop() {
    if (!bassLib_) return;
    // Both calls go through bass_, so they must come before UnloadBass clears it.
    bass_.BASS_Stop();
    bass_.BASS_Free();
    UnloadBass();
}

// Needs a loaded library, as bass_ holds no functions without one.
void TEngImpl::ApplyVolumes() {
    bass_.BASS_SetConfig(kOptionFxVolume, uint32_t(fxVolume_));
    bass_.BASS_SetConfig(kOptionMusicVolume, uint32_t(musVolume_));
}

}  // namespace vq::engine

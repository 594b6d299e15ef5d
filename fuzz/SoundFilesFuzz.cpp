// Sound files and names from hostile bytes: the sound and music lists, a wave handed to the
// decoder (on SDL's dummy output), and a server's sound name, whose reduction must stay one
// plain file of its folder.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/SoundUtil.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Wave.h"
#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"

namespace {

std::string& Folder() {
    static std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vqfuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        std::filesystem::create_directories(pattern + "/wav");
        return pattern;
    }();
    return folder;
}

// The reduced name is the folder and one component without separators, control bytes or ":".
void CheckReduced(const std::string& folder, const std::string& reduced) {
    if (reduced.empty()) return;
    if (reduced.compare(0, folder.size(), folder) != 0) __builtin_trap();
    std::string_view base = std::string_view(reduced).substr(folder.size());
    if (base == "." || base == "..") __builtin_trap();
    for (size_t i = 0; i < base.size(); ++i) {
        uint8_t c = uint8_t(base[i]);
        if (vq::text::IsGbkLeadByte(c) && i + 1 < base.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':' || c < 0x20) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static vq::audio::AudioDevice device;
    vq::fs::SetGameFolder(Folder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vq::engine;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ofstream(Folder() + "/wav/sound.lst", std::ios::binary | std::ios::trunc) << text;
    LoadSoundList(".\\wav\\sound.lst");
    LoadBGMusicList(".\\wav\\sound.lst");

    const std::string folder = ".\\Music\\";
    CheckReduced(folder, ServerSoundFile(folder, text));

    if (auto wave = vq::audio::Wave::FromMemory({data, size}); wave && wave->ByteLength() > (64u << 20))
        __builtin_trap();
    return 0;
}

// The engine object: the one instance, its numbered states, errors and the log.
#include "engine/EngImpl.h"

#include <cstdarg>
#include <cstdio>

#include "platform/sys/SystemInfo.h"
#include "platform/window/HostWindow.h"

namespace vq::engine {

namespace {

// Not an owning reference: the destructor sets it back to null, after which GetEngineInterface
// makes a new engine.
TEngImpl* g_engine = nullptr;

// Window style of a framed window: visible, caption, system menu, minimise box.
constexpr uint32_t kFramedStyle = 0x10CA0000;

}  // namespace

// The version is checked first, so a wrong one does not create an engine.
Ref<IEng> GetEngineInterface(uint32_t version) {
    if (version != kEngineVersion) return nullptr;
    if (!g_engine) g_engine = new TEngImpl();
    return Ref<IEng>(g_engine);
}

// Null until GetEngineInterface has made the engine; this call does not make it.
TEngImpl* TEngImpl::Instance() { return g_engine; }

TEngImpl::TEngImpl() : appFolder_(sys::ProgramFolder()) {}

// Shutdown runs only if there is still an engine window. The global pointer is cleared after it,
// so Instance keeps answering while System_Finish works.
TEngImpl::~TEngImpl() {
    if (engineWindow_) {
        System_Finish();
        Resource_DropAllPacks();
    }
    if (g_engine == this) g_engine = nullptr;
    targets_.clear();
}

// --- errors and log -------------------------------------------------------------------------------

void TEngImpl::PostError(const std::string& text) {
    // Kept even when no log file is set, so System_LastError works without a log.
    lastError_ = text;
    System_LogText(text);
}

std::string TEngImpl::System_LastError() { return lastError_; }

// The text goes in as an argument, not as the format, so a percent sign in it is printed as it is.
void TEngImpl::System_LogText(const std::string& text) { System_LogFormat("%s", text.c_str()); }

void TEngImpl::System_LogFormat(const char* format, ...) {
    if (logFile_.empty() || !format) return;
    va_list args, copy;
    va_start(args, format);
    va_copy(copy, args);
    // The first pass only measures. It uses up its argument list, so it gets the copy and the
    // original is left for the real print.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length >= 0) {
        // One byte more than the text for the terminator vsnprintf writes, cut off again before
        // the line end is added. For abc the buffer is 4 bytes and 5 reach the file.
        std::string line(size_t(length) + 1, '\0');
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(size_t(length));
        line += "\r\n";
        WriteLogLine(line.data(), line.size());
    }
    va_end(args);
}

// Each line opens the file (created when missing), appends and closes it again.
void TEngImpl::WriteLogLine(const char* text, size_t length) {
    // Binary mode keeps the line end as the two bytes given. If the file cannot be opened, the
    // line is dropped silently.
    if (FILE* f = std::fopen(logFile_.c_str(), "ab")) {
        std::fwrite(text, 1, length, f);
        std::fclose(f);
    }
}

// A name with a leading slash is used as it is. Others are joined to the program folder without
// adding a separator, so appFolder_ must already end in one.
std::string TEngImpl::FullPathOf(const std::string& name) const {
    if (!name.empty() && name[0] == '/') return name;
    return appFolder_ + name;
}

// --- states ---------------------------------------------------------------------------------------

void TEngImpl::System_PutBool(int32_t key, bool value) {
    switch (key) {
        case kStateWindowed:
            // Ignored without notice once a host window is set or while a scene is open.
            if (!hostWindow_ && !SceneOpen()) windowed_ = value;
            break;
        case kStateZBuffer:
            if (!device_) zBuffer_ = value;
            break;
        case kStateFrameless:
            windowedStyle_ = value ? 0 : kFramedStyle;
            break;
        case kStateUseSound:
            // An unchanged value stops here, so sound is not started or stopped twice. Without an
            // engine window the wish is just stored.
            if (useSound_ == value) break;
            useSound_ = value;
            if (engineWindow_) {
                if (value)
                    SoundStart();
                else
                    SoundStop();
            }
            break;
        case kStateDontSuspend: dontSuspend_ = value; break;
        case kStateHideMouse: hideMouse_ = value; break;
        case kStateTextureFilter:
            textureFilter_ = value;
            if (device_) {
                // The batch is flushed first so that what is already queued is drawn with the
                // filter it was queued under.
                Flush(true);
                SetFilters();
            }
            break;
        default: break;
    }
}

void TEngImpl::System_PutCallback(int32_t key, TEngCallback function) {
    switch (key) {
        case kStateFrameFunc: frameFunc_ = std::move(function); break;
        case kStateRenderFunc: renderFunc_ = std::move(function); break;
        case kStateFocusLostFunc: focusLostFunc_ = std::move(function); break;
        case kStateFocusGainFunc: focusGainFunc_ = std::move(function); break;
        case kStateGfxRestoreFunc: gfxRestoreFunc_ = std::move(function); break;
        case kStateExitFunc: exitFunc_ = std::move(function); break;
        default: break;
    }
}

void TEngImpl::System_PutWindow(int32_t key, window::HostWindow* window) {
    // The host window can be chosen until the engine window exists; later calls are ignored.
    if (key == kStateHostWindow && !engineWindow_) hostWindow_ = window;
}

void TEngImpl::System_PutInt(int32_t key, int32_t value) {
    switch (key) {
        case kStateScreenWidth:
            if (!device_) screenWidth_ = value;
            break;
        case kStateScreenHeight:
            if (!device_) screenHeight_ = value;
            break;
        case kStateScreenBpp:
            if (!device_) screenBpp_ = value;
            break;
        case kStateSampleRate:
            // Fixed once the sound library is loaded, unlike the volumes below, which are stored
            // at any time and applied at once if it is loaded.
            if (!bassLib_) sampleRate_ = value;
            break;
        case kStateFxVolume:
            fxVolume_ = value;
            if (bassLib_) ApplyVolumes();
            break;
        case kStateMusicVolume:
            musVolume_ = value;
            if (bassLib_) ApplyVolumes();
            break;
        case kStateFps:
            // Changing the rate may reset the device, so the call is ignored while a scene is
            // open.
            if (SceneOpen()) break;
            // Compares with the old rate, so fps_ must be written afterwards. Going from 60 to 30
            // keeps the device, from 60 to -1 resets it.
            if (device_ && ((value < 0) != (fps_ < 0))) {
                // Vertical synchronisation for -1, immediate presentation otherwise.
                bool vsync = value == -1;
                windowedParams_.swapEffect = vsync ? gpu::SwapEffect::CopyVSync : gpu::SwapEffect::Copy;
                fullScreenParams_.presentInterval = vsync ? 1 : 0;
                DeviceReset();
            }
            fps_ = value;
            // Whole milliseconds per frame, cut down: 60 gives 16. Zero and negative rates give 0,
            // which also avoids dividing by zero.
            fixedDelta_ = value > 0 ? uint32_t(1000 / value) : 0;
            break;
        default: break;
    }
}

void TEngImpl::System_PutText(int32_t key, const char* text) {
    switch (key) {
        // A null text becomes an empty one, as a std::string must not be built from null.
        case kStateIcon: icon_ = text ? text : ""; break;
        case kStateTitle:
            title_ = text ? text : "";
            if (engineWindow_) engineWindow_->SetCaption(title_);
            break;
        case kStateIniFile: iniFile_ = text ? FullPathOf(text) : ""; break;
        case kStateLogFile: {
            // Cleared first, so a null name or a file that cannot be created leaves logging off.
            logFile_.clear();
            if (!text) break;
            std::string path = FullPathOf(text);
            // Opening for writing empties an existing log; lines are appended from then on.
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fclose(f);
                logFile_ = path;
            }
            break;
        }
        default: break;
    }
}

bool TEngImpl::System_ReadBool(int32_t key) {
    switch (key) {
        case kStateWindowed: return windowed_;
        case kStateZBuffer: return zBuffer_;
        case kStateUseSound: return useSound_;
        case kStateDontSuspend: return dontSuspend_;
        case kStateHideMouse: return hideMouse_;
        case kStateTextureFilter: return textureFilter_;
        default: return false;
    }
}

// An unknown key or an unset callback gives an empty function, so test the result before calling
// it.
TEngCallback TEngImpl::System_ReadCallback(int32_t key) {
    switch (key) {
        case kStateFrameFunc: return frameFunc_;
        case kStateRenderFunc: return renderFunc_;
        case kStateFocusLostFunc: return focusLostFunc_;
        case kStateFocusGainFunc: return focusGainFunc_;
        case kStateGfxRestoreFunc: return gfxRestoreFunc_;
        case kStateExitFunc: return exitFunc_;
        default: return nullptr;
    }
}

window::HostWindow* TEngImpl::System_ReadWindow(int32_t key) {
    switch (key) {
        case kStateEngineWindow: return engineWindow_;
        case kStateHostWindow: return hostWindow_;
        default: return nullptr;
    }
}

int32_t TEngImpl::System_ReadInt(int32_t key) {
    switch (key) {
        case kStateScreenWidth: return screenWidth_;
        case kStateScreenHeight: return screenHeight_;
        case kStateScreenBpp: return screenBpp_;
        case kStateSampleRate: return sampleRate_;
        case kStateFxVolume: return fxVolume_;
        case kStateMusicVolume: return musVolume_;
        case kStateFps: return fps_;
        default: return 0;
    }
}

// The ini and log files come back as the full path made when they were set, not as the name passed
// in.
std::string TEngImpl::System_ReadText(int32_t key) {
    switch (key) {
        case kStateIcon: return icon_;
        case kStateTitle: return title_;
        case kStateIniFile: return iniFile_;
        case kStateLogFile: return logFile_;
        default: return "";
    }
}

}  // namespace vq::engine

// Resources, ini, random, timer and input. Only the timer and the input start and per-frame clear
// are built so far; the other operations answer nil, false, 0 or an empty text.
#include "engine/EngImpl.h"
#include "platform/window/HostWindow.h"

namespace vq::engine {

float TEngImpl::Timer_Seconds() { return time_; }
float TEngImpl::Timer_FrameDelta() { return deltaTime_; }
int32_t TEngImpl::Timer_FramesPerSecond() { return fpsCount_; }

void TEngImpl::InputStart() {
    if (engineWindow_) {
        int x = 0, y = 0;
        engineWindow_->CursorPos(x, y);
        mouseX_ = float(x);
        mouseY_ = float(y);
    }
    keyStates_.fill(0);
}

void TEngImpl::ClearFrameInput() {
    keyStates_.fill(0);
    inputQueue_.clear();
    lastKey_ = lastChar_ = wheelDelta_ = 0;
}

Ref<IResource> TEngImpl::Resource_Read(const char*, uint32_t*) { return nullptr; }
bool TEngImpl::Resource_AddPack(const std::string&) { return false; }
void TEngImpl::Resource_DropPack(const std::string&) {}
void TEngImpl::Resource_DropAllPacks() {}
std::string TEngImpl::Resource_FullPath(const char*) { return ""; }
std::string TEngImpl::Resource_FindFiles(const char*) { return ""; }
std::string TEngImpl::Resource_FindFolders(const char*) { return ""; }

void TEngImpl::Ini_WriteInt(const std::string&, const std::string&, int32_t) {}
int32_t TEngImpl::Ini_ReadInt(const std::string&, const std::string&, int32_t def) { return def; }
void TEngImpl::Ini_WriteFloat(const std::string&, const std::string&, float) {}
float TEngImpl::Ini_ReadFloat(const std::string&, const std::string&, float def) { return def; }
void TEngImpl::Ini_WriteText(const std::string&, const std::string&, const std::string&) {}
std::string TEngImpl::Ini_ReadText(const std::string&, const std::string&, const std::string& def) { return def; }

void TEngImpl::Random_SetSeed(int32_t) {}
int32_t TEngImpl::Random_Integer(int32_t min, int32_t) { return min; }
float TEngImpl::Random_Real(float min, float) { return min; }

void TEngImpl::Input_MousePos(float& x, float& y) {
    x = mouseX_;
    y = mouseY_;
}
void TEngImpl::Input_MoveMouse(float, float) {}
int32_t TEngImpl::Input_WheelDelta() { return 0; }
bool TEngImpl::Input_MouseInWindow() { return false; }
bool TEngImpl::Input_WentDown(int32_t) { return false; }
bool TEngImpl::Input_WentUp(int32_t) { return false; }
bool TEngImpl::Input_IsHeld(int32_t) { return false; }
std::string TEngImpl::Input_KeyLabel(int32_t) { return ""; }
int32_t TEngImpl::Input_LastKey() { return 0; }
int32_t TEngImpl::Input_LastChar() { return 0; }
bool TEngImpl::Input_NextEvent(TEngInputEvent&) { return false; }

}  // namespace vq::engine

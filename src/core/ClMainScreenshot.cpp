// Screenshots: the program's own picture as it was last shown, never the desktop behind it.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "engine/EngImpl.h"
#include "platform/fs/GamePath.h"
#include "platform/image/PictureWrite.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"

namespace vq {
namespace {

constexpr int kScreenshotColor = 219;
constexpr uint32_t kScreenshotBackground = 0xFFFFFF;

// Copies that rectangle of the program's last finished picture (clipped to it) into a 24-bit bitmap
// file; false, and no file left behind, when there is no picture or the file cannot be written.
bool CaptureScreenRect(int left, int top, int right, int bottom, const std::string& gbkFileName) {
    engine::TEngImpl* engine = engine::TEngImpl::Instance();
    gpu::Device* device = engine ? engine->Device() : nullptr;
    if (!device) return false;
    const int width = device->BackBufferWidth();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, device->BackBufferHeight());
    if (right <= left || bottom <= top) return false;

    image::Picture shot;
    shot.width = right - left;
    shot.height = bottom - top;
    shot.pixels.reserve(static_cast<size_t>(shot.width) * shot.height);
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = device->BackBuffer() + static_cast<size_t>(y) * width;
        shot.pixels.insert(shot.pixels.end(), row + left, row + right);
    }
    const std::string path = fs::ResolvePath(gbkFileName);
    if (image::WriteFileBytes(path, image::EncodeBmp(shot, image::BmpDepth::Bits24))) return true;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return false;
}

}  // namespace

void TfrmMain::SaveScreenshot() {
    std::error_code ignored;
    std::filesystem::create_directories(fs::ResolvePath("Images"), ignored);
    std::string name;
    for (;; ++screenshotNumber_) {
        name = "Images" + TwoDigitText(screenshotNumber_) + ".bmp";
        if (!fs::FileExists("Images\\" + name)) break;
    }
    if (!CaptureScreenRect(0, 0, Screen.ScreenWidth, Screen.ScreenHeight, "Images\\" + name)) return;
    if (drawScreen_) {
        drawScreen_->AddChatLine(GbkText(u8"[屏幕载图：") + name + "]", PaletteColor(kScreenshotColor),
                                 kScreenshotBackground);
    }
}

}  // namespace vq

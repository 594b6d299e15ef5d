#include "dialogs/PlainFace.h"

#include "dialogs/TextColours.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3WinCtl.h"
#include "engine/GfxFont.h"
#include "world/MShare.h"

namespace vq {
namespace {

constexpr uint32_t kPanel = 0xFF1C2430;
constexpr uint32_t kFace = 0xFF34404E, kPressedFace = 0xFF242C38;
constexpr uint32_t kEdge = argb::kSilver;

}  // namespace

void PaintPlainFace(engine::TEngDConTrol& control) {
    if (!ImageDraw) return;
    const int left = control.AbsoluteX(control.Left), top = control.AbsoluteY(control.Top);
    const int width = control.Width, height = control.Height;
    auto* button = dynamic_cast<engine::TEngDButton*>(&control);
    const bool window = dynamic_cast<engine::TEngDWindow*>(&control) != nullptr;
    if (window || !button) {
        ImageDraw->DrawRect(left, top, width, height, kPanel, true);
        ImageDraw->DrawRect(left, top, width, height, kEdge, false);
        return;
    }
    ImageDraw->DrawRect(left, top, width, height, button->Pressed ? kPressedFace : kFace, true);
    ImageDraw->DrawRect(left, top, width, height, kEdge, false);
    if (button->Caption.empty()) return;
    const std::u16string caption = engine::WideFromGbk(button->Caption);
    engine::TGfxFont* font = ImageDraw->Font(0);
    if (!font) return;
    const engine::TFontTextSize size = font->MeasureText(caption);
    const int shift = button->Pressed ? 1 : 0;  // a pressed caption sinks a pixel
    ImageDraw->DrawFontText(caption, left + (width - size.width) / 2 + shift, top + (height - size.height) / 2 + shift,
                            false, 0, false, argb::kWhite, false, 0);
}

}  // namespace vq

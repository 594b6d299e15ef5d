/*
 * Draws flat faces on ImageDraw in layers: fill, optional bevel, edge, caption. Both public
 * painters go through PaintFace, which picks a bare panel or a button face by the control's
 * run-time type and draws nothing while ImageDraw is null.
 */
#include "dialogs/PlainFace.h"

#include "dialogs/TextColours.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3WinCtl.h"
#include "engine/GfxFont.h"
#include "world/MShare.h"

namespace vq {
namespace {

constexpr uint32_t kPanel = 0xFF1C2430;
constexpr uint32_t kFace = 0xFF34404E, kPressedFace = 0xFF242C38, kLitFace = 0xFF5A4A24;
constexpr uint32_t kEdge = argb::kSilver, kLitEdge = 0xFFE0B030;
constexpr uint32_t kHighlight = 0xFF8090A0, kShadow = 0xFF10141A;

// A raised face: light along its top and left inside the edge, dark along its bottom and right; a
// pressed face the other way round, so that it reads as sunk.
void DrawBevel(int left, int top, int width, int height, bool pressed) {
    // A smaller face has no room for separate light and dark lines: at width 3, left + 1 and left
    // + width - 2 are the same column.
    if (width < 4 || height < 4) return;
    const uint32_t upper = pressed ? kShadow : kHighlight, lower = pressed ? kHighlight : kShadow;
    ImageDraw->DrawRect(left + 1, top + 1, width - 2, 1, upper, true);
    ImageDraw->DrawRect(left + 1, top + 1, 1, height - 2, upper, true);
    // Drawn after the upper pair, so the lower colour takes the corners they share, top right and
    // bottom left.
    ImageDraw->DrawRect(left + 1, top + height - 2, width - 2, 1, lower, true);
    ImageDraw->DrawRect(left + width - 2, top + 1, 1, height - 2, lower, true);
}

void PaintFace(engine::TEngDConTrol& control, bool raised, bool lit) {
    if (!ImageDraw) return;
    const int left = control.AbsoluteX(control.Left), top = control.AbsoluteY(control.Top);
    const int width = control.Width, height = control.Height;
    auto* button = dynamic_cast<engine::TEngDButton*>(&control);
    const bool window = dynamic_cast<engine::TEngDWindow*>(&control) != nullptr;
    // The window test goes first, so a control that is both window and button would get the panel,
    // as does one that is neither.
    if (window || !button) {
        ImageDraw->DrawRect(left, top, width, height, kPanel, true);
        ImageDraw->DrawRect(left, top, width, height, kEdge, false);
        return;
    }
    // Pressed wins over lit for the fill, while the edge still takes its lit colour.
    ImageDraw->DrawRect(left, top, width, height, button->Pressed ? kPressedFace : lit ? kLitFace : kFace, true);
    if (raised) DrawBevel(left, top, width, height, button->Pressed);
    ImageDraw->DrawRect(left, top, width, height, lit ? kLitEdge : kEdge, false);
    if (button->Caption.empty()) return;
    const std::u16string caption = engine::WideFromGbk(button->Caption);
    engine::TGfxFont* font = ImageDraw->Font(0);
    if (!font) return;
    const engine::TFontTextSize size = font->MeasureText(caption);
    const int shift = button->Pressed ? 1 : 0;  // a pressed caption sinks a pixel
    // On a face 60 wide, a text 40 wide starts at left + 10, or left + 11 while pressed.
    ImageDraw->DrawFontText(caption, left + (width - size.width) / 2 + shift, top + (height - size.height) / 2 + shift,
                            false, 0, false, argb::kWhite, false, 0);
}

}  // namespace

void PaintPlainFace(engine::TEngDConTrol& control) { PaintFace(control, false, false); }

void PaintRaisedFace(engine::TEngDButton& button, bool lit) { PaintFace(button, true, lit); }

}  // namespace vq

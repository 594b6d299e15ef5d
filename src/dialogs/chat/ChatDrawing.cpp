/*
 * Thin forwards to the shared image drawer and the main form's screen layer; each does nothing
 * while the global it needs is null, so callers need no check of their own.
 */
#include "dialogs/chat/ChatDrawing.h"

#include "core/ClMain.h"
#include "dialogs/TextColours.h"
#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"

namespace vq::chat {

void DrawGlyphText(const std::string& gbk, int x, int y, uint32_t color, bool outline) {
    if (!ImageDraw) return;
    ImageDraw->DrawFontText(engine::WideFromGbk(gbk), x, y, false, outline ? argb::kBlack : 0, outline, color, false,
                            0);
}

void HideHintBox() {
    if (frmMain) frmMain->DrawScreen().HideHintBox();
}

}  // namespace vq::chat

// The canvas of the NPC markup in the game: cached text in "宋体" 9, link captions with the glyph font
// (underlined) when the server asks for it, pictures of the libraries by id and the screen layer's
// plain hint box.
#include "core/ClMain.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/npc/GameTextCanvas.h"
#include "dialogs/npc/NpcMarkup.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"

namespace vq {
namespace {

constexpr uint8_t kTextSize = 9;
constexpr uint32_t kHintColor = 0xFFFFFFFF;

// A missing library and a negative index both end as a null picture, so Picture and DrawPicture
// need no index check of their own.
engine::TEngEIImages* PictureOf(engine::TEngZvImages* images, int32_t index) {
    return images && index >= 0 ? images->ImageAt(index) : nullptr;
}

class TGameNpcCanvas final : public TGamePictureCanvas {
public:
    void Text(int32_t x, int32_t y, std::string_view gbk, uint32_t color) override {
        // The font name is converted to GBK once, on the first call, and kept, as this runs for
        // each piece of text drawn.
        static const std::string font = GbkText(u8"宋体");
        if (ImageDraw) ImageDraw->DrawCachedText(x, y, color, 0, 0, gbk, 0, false, 1, kTextSize, font);
    }

    void LinkText(int32_t x, int32_t y, std::string_view gbk, int32_t paletteIndex, bool glyphFont) override {
        if (!frmMain) return;
        // The two text paths take different colour orders: the cached text gets the BGR palette
        // value, the glyph font the one from PaletteColor. Swapping them would exchange red and
        // blue.
        if (!glyphFont) return Text(x, y, gbk, frmMain->PaletteColorBGR(paletteIndex));
        if (ImageDraw)
            ImageDraw->DrawFontText(engine::WideFromGbk(gbk), x, y, false, 0, false, frmMain->PaletteColor(paletteIndex),
                                    true, 0);
    }

    uint32_t PaletteColor(int32_t index) override { return frmMain ? frmMain->PaletteColorBGR(index) : kHintColor; }

protected:
    // This override alone decides which libraries the markup's picture codes reach; the base class
    // measures and draws through it.
    engine::TEngZvImages* Library(int32_t code) override { return engine::LibraryById(code); }
};

}  // namespace

int32_t TGamePictureCanvas::TextWidth(std::string_view gbk) { return charwin::TextWidth(std::string(gbk)); }

// An empty result tells the layout that there is no picture, which is different from a picture of
// size 0 by 0.
std::optional<TPictureSize> TGamePictureCanvas::Picture(int32_t library, int32_t index) {
    const engine::TEngEIImages* picture = PictureOf(Library(library), index);
    if (!picture) return std::nullopt;
    return TPictureSize{picture->Width, picture->Height};
}

void TGamePictureCanvas::DrawPicture(int32_t library, int32_t index, int32_t x, int32_t y) {
    charwin::DrawPicture(PictureOf(Library(library), index), x, y);
}

void TGamePictureCanvas::Hint(int32_t x, int32_t y, const std::string& gbk) {
    if (TDrawScreen* screen = charwin::Screen()) screen->ShowHintBox(x, y, gbk, kHintColor, false);
}

TNpcTextCanvas& GameNpcCanvas() {
    // One canvas serves all callers. It is built on the first call and holds no state, so sharing
    // it between windows mixes nothing up.
    static TGameNpcCanvas canvas;
    return canvas;
}

}  // namespace vq

// The quest window's canvas in the game: texts in the normal glyph font with a black outline (colours
// ARGB, palette colours too), the description's pictures from the libraries of their codes and the
// arrows of Vq\GamePlan.
#include "core/ClMain.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/quest/QuestWindow.h"
#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/ImageLibraries.h"

namespace vq {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u, kHintColor = 0xFFFFFFFF;

// The libraries of the description's picture codes 0..5 (`QuestPictureLibrary`) and of the arrows.
engine::TEngZvImages* QuestPictureLibrary(int32_t code) {
    constexpr LibSlot kLibraries[] = {LibSlot::Icon, LibSlot::VqItems, LibSlot::VqDnItems,
                                      LibSlot::Prguse, LibSlot::Prguse2, LibSlot::Prguse3};
    if (code == TQuestWindow::kArrowLibrary) return ImageLibrary(LibSlot::GamePlan);
    if (code < 0 || code >= int32_t(std::size(kLibraries))) return nullptr;
    return ImageLibrary(kLibraries[code]);
}

engine::TEngEIImages* PictureOf(int32_t code, int32_t index) {
    engine::TEngZvImages* images = QuestPictureLibrary(code);
    return images && index >= 0 ? images->ImageAt(index) : nullptr;
}

class TGameQuestCanvas final : public TNpcTextCanvas {
public:
    int32_t TextWidth(std::string_view gbk) override { return charwin::TextWidth(std::string(gbk)); }

    void Text(int32_t x, int32_t y, std::string_view gbk, uint32_t color) override { Draw(x, y, gbk, color | kOpaque, false); }

    void LinkText(int32_t x, int32_t y, std::string_view gbk, int32_t paletteIndex, bool glyphFont) override {
        Draw(x, y, gbk, PaletteColor(paletteIndex), glyphFont);
    }

    std::optional<TPictureSize> Picture(int32_t library, int32_t index) override {
        const engine::TEngEIImages* picture = PictureOf(library, index);
        if (!picture) return std::nullopt;
        return TPictureSize{picture->Width, picture->Height};
    }

    void DrawPicture(int32_t library, int32_t index, int32_t x, int32_t y) override {
        charwin::DrawPicture(PictureOf(library, index), x, y);
    }

    void Hint(int32_t x, int32_t y, const std::string& gbk) override {
        if (TDrawScreen* screen = charwin::Screen()) screen->ShowHintBox(x, y, gbk, kHintColor, false);
    }

    uint32_t PaletteColor(int32_t index) override { return frmMain ? frmMain->PaletteColor(index) : kHintColor; }

private:
    static void Draw(int32_t x, int32_t y, std::string_view gbk, uint32_t color, bool underline) {
        if (ImageDraw) ImageDraw->DrawFontText(engine::WideFromGbk(gbk), x, y, false, 0, true, color, underline, 0);
    }
};

}  // namespace

TNpcTextCanvas& GameQuestCanvas() {
    static TGameQuestCanvas canvas;
    return canvas;
}

}  // namespace vq

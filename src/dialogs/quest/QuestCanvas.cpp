// The quest window's canvas in the game: texts in the normal glyph font with a black outline (colours
// ARGB, palette colours too), the description's pictures from the libraries of their codes and the
// arrows of Vq\GamePlan.
#include "core/ClMain.h"
#include "dialogs/npc/GameTextCanvas.h"
#include "dialogs/quest/QuestWindow.h"
#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"
#include "world/MShare.h"
#include "world/ImageLibraries.h"

namespace vq {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u, kWhite = 0xFFFFFFFF;

// The libraries of the description's picture codes 0..5 (`QuestPictureLibrary`) and of the arrows.
engine::TEngZvImages* QuestPictureLibrary(int32_t code) {
    constexpr LibSlot kLibraries[] = {LibSlot::Icon, LibSlot::VqItems, LibSlot::VqDnItems,
                                      LibSlot::Prguse, LibSlot::Prguse2, LibSlot::Prguse3};
    if (code == TQuestWindow::kArrowLibrary) return ImageLibrary(LibSlot::GamePlan);
    if (code < 0 || code >= int32_t(std::size(kLibraries))) return nullptr;
    return ImageLibrary(kLibraries[code]);
}

class TGameQuestCanvas final : public TGamePictureCanvas {
public:
    void Text(int32_t x, int32_t y, std::string_view gbk, uint32_t color) override { Draw(x, y, gbk, color | kOpaque, false); }

    void LinkText(int32_t x, int32_t y, std::string_view gbk, int32_t paletteIndex, bool glyphFont) override {
        Draw(x, y, gbk, PaletteColor(paletteIndex), glyphFont);
    }

    uint32_t PaletteColor(int32_t index) override { return frmMain ? frmMain->PaletteColor(index) : kWhite; }

protected:
    engine::TEngZvImages* Library(int32_t code) override { return QuestPictureLibrary(code); }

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

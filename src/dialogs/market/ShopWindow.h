#pragma once
// The in-game shop DShop: one page of one of six categories (two entries a row, names, prices, a
// struck-through former price), a column of up to five special offers, the selected entry's big
// picture and description, the page number and the player's game gold; Buy asks and buys the selected
// entry. The bottom bar's shop button toggles it (TBottomBarWindow::DBotMemoClick).
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDConTrol;
}
class TShopItemInfo;

class TShopWindow : public TDialogWindow {
public:
    explicit TShopWindow(TFrmDlg& form) : TDialogWindow(form) {}

    // One thing the painter draws, in screen coordinates: a picture (by item picture number), a text,
    // or a line from (x, y) to (x2, y).
    struct TDrawStep {
        enum class Kind { Picture, Text, Line } kind = Kind::Text;
        int32_t x = 0, y = 0, x2 = 0;
        uint32_t color = 0;
        std::string text;
        uint16_t picture = 0;
        bool operator==(const TDrawStep&) const = default;
    };

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override { Close(); }
    void Close() override;
    bool Shown() const;
    // Opening and closing by the bar: no selection either way.
    void ResetSelection();

    void DShopDirectPaint();
    // What the painter draws over the window's picture for the window at (L, T); sets the name Buy sends.
    std::vector<TDrawStep> PaintSteps(int32_t L, int32_t T);
    // The game gold (元宝) the window shows under its goods.
    static uint32_t ShownGameGold();
    void DShopDecorateClick(int32_t category);
    void DShopNextClick(bool forward);
    void DShopBuyClick();
    void DShopCloseClick() { Close(); }
    void DShopImg1Click(int32_t tag);
    void DShopSpeciallyImg1Click(int32_t tag);
    void DShopImg1DirectPaint(engine::TEngDConTrol& button, int32_t tag) const;
    void DShopSpeciallyImg1DirectPaint(engine::TEngDConTrol& button, int32_t tag) const;

private:
    // The selected entry as shown now: an entry or a special offer, or nullptr.
    const TShopItemInfo* Selected() const;
};

}  // namespace vq

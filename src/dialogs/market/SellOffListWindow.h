#pragma once
// The consignment listing DWSellOffList: one offer (SellOff.SellOffListing) beside the NPC window, its
// ten item rows, and the answers: withdraw the own offer, or refuse or buy an offer made to the player.
#include <cstdint>
#include <string>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDConTrol;
}

class TSellOffListWindow : public TDialogWindow {
public:
    // One text the painter draws, relative to the window's corner.
    struct TTextStep {
        int32_t x = 0, y = 0;
        uint32_t color = 0;
        std::string text;
        bool operator==(const TTextStep&) const = default;
    };

    explicit TSellOffListWindow(TFrmDlg& form) : TDialogWindow(form, NpcBinding::Bound) {}

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override { Hide(); }
    void Close() override { Hide(); }
    void Hide();
    bool Shown() const;

    // The seller's view (own offer: withdraw) or the buyer's (refuse, buy).
    void ShowSellOffListDlg(bool ownOffer);
    void DWSellOffListDirectPaint();
    // The labels and values the painter draws (GDI colours 0x00BBGGRR), and the game gold's ARGB colour.
    static std::vector<TTextStep> ListingTexts();
    static uint32_t AmountColor(int32_t amount);
    // The GDI colour of row k's item name: red for the row last clicked, else white.
    static uint32_t RowNameColor(int32_t k);
    // "yyyy-mm-dd" of a day count since 30 December 1899; empty for no number or a year outside 1900..2100.
    static std::string SubmitDate(double dayCount);
    void DSellOffItem0DirectPaint(engine::TEngDConTrol& row, int32_t k) const;
    void DSellOffItem0Click(engine::TEngDConTrol& row, int32_t k);
    void DSellOffListCancelClick();
    void DSellOffBuyCancelClick();
    void DSellOffBuyClick();
};

}  // namespace vq

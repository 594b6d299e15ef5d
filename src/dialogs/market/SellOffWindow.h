#pragma once
// The consignment window DWSellOff, opened by the server at an NPC: up to nine bag items offered to one
// named player for an amount of game gold and of diamonds. Cells 0..8 of its grid are the offer slots
// (carried with source index -30 - cell), cell 9 asks for the diamonds.
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/DialogWindow.h"

namespace vq {

class TClientItem;

class TSellOffWindow : public TDialogWindow {
public:
    explicit TSellOffWindow(TFrmDlg& form) : TDialogWindow(form, NpcBinding::Bound) {}

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override { Hide(); }
    // The NPC windows' close (644, another NPC, walking away) cancels the offer being made as the X
    // does: the server gives its items back (23014).
    void Close() override;
    void Hide();
    bool Shown() const;

    void ShowSellOffDlg();
    // An offered item carried back onto the bag: it waits as the offer's item until the server answers
    // the take-back (23007), whose refusal returns it to the offer. False, with nothing sent, while
    // another item waits for its answer: the caller keeps the item on the mouse.
    bool TakeBackSellOffItem(const TClientItem& item);
    // An item carried out of the offer's grid and given back by the mouse goes back onto the offer,
    // whether the window shows it or not; false for an item from anywhere else.
    bool PutBack(int32_t source, const TClientItem& item);
    // The offer's end settles an offer item on the mouse too: back into the bag with the offer's items
    // (23014, 23018), or gone with them when the offer is made (23016).
    void EndCarriedOfferItem(bool givenBack);
    void DSellOffItemGridGridSelect(int col, int row);
    void DSellOffItemGridGridMouseMove(int col, int row);
    void DEditSellOffNameClick();
    void DEditSellOffNumClick();
    void DSellOffOkClick();
    void DSellOffCancelClick();
    void DSellOffCloseClick();

    // What is wrong with a typed amount of at most `maxDigits` digits, the later finding winning: 0
    // nothing, 1 empty, 2 a character that is no digit, 3 too long.
    static int AmountFinding(std::string_view typed, size_t maxDigits);
    // One item waits for the server's word at a time (the answers do not say which), until its answer
    // or, once the offer ended without it, its time-out.
    static bool OfferItemWaits();

private:
    // Asks for an amount; its messages name the currency; nothing stored on a finding.
    void AskAmount(const std::string& question, const std::string& currency, size_t maxDigits, int32_t& amount);
    void ClearInputs();
};

}  // namespace vq

#pragma once
// The invitation DWPleaseDrink: the player lays a wine for the NPC and one for himself on the table
// and drinks with the NPC (20088); the server consumes both wines (20089) and the NPC drinks. The
// wines are ItemExtras.OfferedWines; an item carried from place p has the source index -45 - p.
#include <cstddef>

#include "dialogs/DialogWindow.h"

namespace vq {

class TPleaseDrinkWindow : public TDialogWindow {
public:
    explicit TPleaseDrinkWindow(TFrmDlg& form) : TDialogWindow(form, NpcBinding::Bound) {}

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    // Hidden; the wines on the table go back into the bag, also those a waiting 20088 sent, whose
    // answer still spends them there; nothing is sent, and the window may send again.
    void Close() override;

    // Message 20079 with Tag 2: at the top-left corner with the bag beside it.
    void Open();
    bool Shown() const;

    void DWPleaseDrinkDirectPaint();
    void DPDrink1DirectPaint(size_t place);
    // Lays the carried wine (kind 60, shape 0) on the place, swapping with the wine there, or takes the
    // place's wine onto the mouse; nothing while the table holds what a waiting 20088 sent.
    void DPDrink1Click(size_t place);
    // Both wines laid: request 20088; otherwise the NPC says what is missing. Nothing while the table
    // holds what a waiting 20088 sent.
    void DPleaseDrinkDrinkClick();
    void DPleaseDrinkExitClick() { Close(); }
};

}  // namespace vq

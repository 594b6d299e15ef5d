#pragma once
// The brewing desk DWMakeWineDesk: ingredients laid from the bag into seven wine slots or three
// medicinal-wine slots (the server chooses the mode), each of its kind; the start plays a jar
// animation of 19 steps of 150 ms and then sends the serials (20104). The slots are
// ItemExtras.WineSlots and MedicinalSlots; the mode DrinkState.BrewMode. An item carried out of wine
// slot t has the source index -47 - t, out of medicinal slot t -54 - t.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "dialogs/DialogWindow.h"

namespace vq::engine {
class TEngDButton;
}

namespace vq {

class TClientItem;

// The wine slot that may stay empty (the yeast).
inline constexpr size_t kYeastSlot = 1;
// Whether every slot the current mode needs holds an item.
bool BrewSlotsFilled();

class TMakeWineDeskWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;

    // Message 20103: the desk in DrinkState.BrewMode beside the bag; the NPC dialogs close.
    void Open();
    // Messages 20106 and 20108, and the close: the desk and the bag hidden, any brewing ended; the
    // mode's ingredients go back into the bag, also those a waiting 20104 sent, whose answer still
    // spends them there.
    void Finish();
    bool Shown() const;
    bool Brewing() const { return brewing_; }

    // Hides the ten slot buttons, then shows or hides those of the current mode.
    void ShowMakeWine(bool show);

    void DWMakeWineDeskDirectPaint();
    void DWMakeWineDeskMouseMove();
    void DMakeWineHelpDirectPaint(const engine::TEngDButton& button, const std::string& label);
    void DMakeWineHelpClick();
    void DMaterialMemoClick();
    // Needs nothing carried, no 20104 held by the desk and the mode's required slots filled.
    void DStartMakeWineClick();
    // Not while brewing: Finish.
    void DMakeWineDeskCloseClick();
    void DBMateriaDirectPaint(size_t slot);
    void DBMateriaClick(size_t slot);
    void DBDrugClick(size_t slot);
    void DBMateriaMouseMove(size_t slot);
    void DBDrugMouseMove(size_t slot);

private:
    std::array<engine::TEngDButton*, 7> WineButtons() const;
    std::array<engine::TEngDButton*, 3> MedicinalButtons() const;
    void SlotClick(TClientItem& slot, uint8_t kind, int32_t index, int32_t firstIndex, int32_t lastIndex);
    void SlotHint(const engine::TEngDButton& button, const char8_t* hint, uint32_t color, const TClientItem& item);
    void StepBrewing();

    // The labels of the how-to and notes buttons (their hints), and the three flags.
    std::string helpLabel_;
    std::string memoLabel_;
    bool howTo_ = false;
    bool notes_ = false;
    bool brewing_ = false;
};

}  // namespace vq

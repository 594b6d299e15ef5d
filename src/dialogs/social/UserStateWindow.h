#pragma once
// The state view of another character (a player, a hero or a clone) as the server sent it: the figure
// wearing the equipment, thirteen slots with item hints, the name and guild lines, which start a
// whisper. Nothing in it can be changed. Its record lives in world/MShareUserState.h.
#include <array>
#include <cstdint>
#include <span>

#include "dialogs/DialogWindow.h"
#include "engine/EngVorn3WinCtl.h"
#include "world/MShareItems.h"

namespace vq {

class TUserStateWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    void Close() override;

    // Takes the 1200-byte record (its name colour already a colour) and shows DUserState1.
    void ShowOtherPlayerState(std::span<const uint8_t> record);
    void DUserState1DirectPaint();
    // The ten small slot buttons' painter, and the hover over any of the thirteen slot buttons.
    void DNecklaceUS1DirectPaint(engine::TEngDConTrol* sender);
    void DWeaponUS1MouseMove(engine::TEngDConTrol* sender);
    // The mouse on the window (x, y relative to it).
    void DUserState1MouseMove(engine::ShiftState shift, int x, int y);
    void DUserState1MouseDown(int x, int y);
    void DUserState1MouseUp();
    // The close button shows its picture only while pressed.
    void DCloseUS1DirectPaint();
    void DCloseUS1Click();

private:
    // The slot buttons in equipment slot order, and the slot of one (-1 for another control).
    std::array<engine::TEngDButton*, kEquipSlotCount> SlotButtons() const;
    int32_t SlotOf(const engine::TEngDConTrol* button) const;
    void PaintFigure(int L, int T);
    void PaintLines(int L, int T);
};

}  // namespace vq

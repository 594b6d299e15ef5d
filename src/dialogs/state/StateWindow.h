#pragma once
// The character window DStateWin: two tab groups of pages (equipment, status, attributes, skills and a
// fifth page no control opens; once inner force is learned, inner-force status, inner-force skills,
// meridians and combos), the equipment page's thirteen slots and figure panel, and the one painter that
// draws whichever page is current.
#include <array>
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDButton;
class TEngDConTrol;
}  // namespace engine
namespace combopage {
struct Side;
}

class TStateWindow : public TDialogWindow {
public:
    static constexpr size_t kSlotButtons = 13;

    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;

    // Shows a hidden window, hides a shown one, and opens the first tab group's current page with that
    // group's tabs.
    void ToggleStateWindow();
    // Makes the first tab group's controls match StatePage.
    void StatePageChanged();

    // The one painter of the window (every page), then the item hint and the name lines.
    void NewPaint2();
    // A click on the window returns an item carried from the equipment; a mouse move hides the hints.
    void DStateWinClick();
    void DStateWinMouseMove();
    // Both panel buttons flip the equipment page's figure panel.
    void DPrevStateClick();
    // The tab strip: the tab group by the click's x relative to the strip.
    void DStateTabClick(int x);
    void State1Click(engine::TEngDConTrol* sender);
    void State5Click(engine::TEngDConTrol* sender);
    // Makes the second tab group's controls match StatePage2.
    void StateTab2PageChanged();

    // An equipment slot button: puts the carried item on (request 1003) or takes the slot's item off into
    // the mouse.
    void DSWWeaponClick(engine::TEngDConTrol* sender);
    // The click of slot `slot`'s button, for an item put on from the bag.
    void PressSlot(int32_t slot);
    void DSWHLightDirectPaint(engine::TEngDConTrol* sender);
    void DSWWeaponMouseMove(engine::TEngDConTrol* sender);

    // Meridian page: choosing the meridian, placing its acupoint buttons, opening an acupoint and training
    // the meridian.
    void cmButtClick(engine::TEngDConTrol* sender);
    void LayoutMeridianPoints();
    void OpenmaiButt1DblClick(engine::TEngDConTrol* sender);
    void ButtChongmaiClick();

    // Combo page: the order buttons open the pop-up, whose row under the mouse (y in the window's
    // coordinates) a click applies.
    void BatterSkill1Click(engine::TEngDConTrol* sender);
    void DBatterPopMenuMouseMove(int y);
    void DBatterPopMenuClick();

    uint8_t StateTabGroup = 0;    // 0 first tab group, 1 second
    uint8_t StatePage = 0;        // the first group's page
    int32_t StatePage2 = 0;       // second group: 0 inner-force status, 1 skills, 2 meridians, 3 combos
    uint16_t StatePanelFlip = 0;  // bit 0 chooses the equipment page's figure panel
    uint8_t SelectedMeridian = 0;
    uint8_t ComboMenuRow = 0;  // pop-up row under the mouse, 1..6, 0 none

private:
    void BindMeridianPage();
    void BindComboPage();
    // The 13 slot buttons in equipment slot order; the slot of a button (-1 for another control); an item
    // carried from the equipment back into its slot, or into the bag when another item holds it.
    std::array<engine::TEngDButton*, kSlotButtons> EquipSlotButtons() const;
    int32_t EquipSlotOf(const engine::TEngDConTrol* button) const;
    void ReturnTakenOffItem();
    // The player's side of the combo page's shared parts.
    combopage::Side PlayerComboSide();

    void PaintEquipmentPage(int L, int T);
    void PaintFigurePanel(int L, int T);
    void PaintStatusPages(int L, int T);
    void PaintInnerSkills(int L, int T);
    void PaintMeridianPage(int L, int T);
    void PaintComboPage(int L, int T);
    void PaintNameLines(int L, int T);

    uint32_t meridianTextColor_ = 0xFF93F4F2;
    // Raised while PressSlot runs a slot click for an item taken from the bag.
    bool equipFromBag_ = false;
};

}  // namespace vq

#pragma once
// The hero state window's equipment page: the paper doll, its thirteen slots and their hints, putting
// the carried hero item on (request 5009, or 5058 for a talisman's charm) and taking worn items off
// onto the mouse.
#include <array>
#include <cstdint>

#include "dialogs/DialogWindow.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq {

class THeroEquipPage : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;
    static constexpr size_t kSlotButtons = 13;

    void Bind() override;
    void ResetForPlay() override { heroDirectEquip_ = false; }
    // Draws the page; left, top: the hero state window's corner on screen.
    void Paint(int left, int top);

    void DSHLightDirectPaint(engine::TEngDConTrol* sender);
    void DSHWeaponMouseMove(engine::TEngDConTrol* sender);
    void DSHWeaponClick(engine::TEngDConTrol* sender);
    // A put-on by double click: presses the button of hero equipment slot 0..12 for the carried hero
    // item, whether or not the page is shown.
    void PressSlot(int32_t slot);
    // The slot buttons in slot order (dress, weapon, light, necklace, helmet, arm rings, rings, amulet,
    // belt, boots, charm).
    std::array<engine::TEngDButton*, kSlotButtons> SlotButtons() const;

private:
    // The slot of a slot button; -1 for another control.
    int32_t SlotOf(const engine::TEngDConTrol* button) const;
    // The buttons are shown only on the first tab group's equipment page.
    bool PageShown(const engine::TEngDConTrol* button) const;
    void PutOn(int32_t buttonSlot);
    void TakeOff(int32_t buttonSlot);
    void DrawSlotItem(engine::TEngDConTrol* button, int32_t slot);

    // Set while PressSlot runs the click.
    bool heroDirectEquip_ = false;
};

}  // namespace vq

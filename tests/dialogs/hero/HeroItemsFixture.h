#pragma once
// The hero item tests: the item fixture with a player and a companion hero in view, a hero bag of 20
// slots, and the moves of the mouse over the hero's windows.
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "dialogs/FState.h"
#include "support/ItemFormFixture.h"
#include "world/MShare.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq::test {

class HeroItemsFixture : public ItemFormFixture {
protected:
    HeroItemsFixture() {
        Actors.PlayerActor = &player_;
        Actors.CompanionActor = &hero_;
        Slots.HeroBagCount = 20;
    }
    ~HeroItemsFixture() override {
        Actors.PlayerActor = nullptr;
        Actors.CompanionActor = nullptr;
    }

    static void Carry(int32_t index, const TClientItem& item) {
        ItemTables.CarriedItem = {index, item};
        ItemTables.CarriedItemActive = true;
    }
    static void CarryHero(int32_t index, const TClientItem& item) {
        ItemExtras.HeroCarriedItem = {index, item};
        ItemExtras.HeroCarriedActive = true;
    }
    // A release over the hero bag's cell of slot s (5 columns).
    void Select(int32_t slot) { dlg.DHeroItemGrid->OnGridSelect(dlg.DHeroItemGrid, slot % 5, slot / 5, 0); }
    void MoveOver(int32_t slot, engine::ShiftState shift) {
        dlg.DHeroItemGrid->OnGridMouseMove(dlg.DHeroItemGrid, slot % 5, slot / 5, shift);
    }
    // Press, release (select), double click: the double click sees what the select did.
    void DoubleClick(int32_t slot) {
        Select(slot);
        dlg.DHeroItemGrid->SelectedCol = slot % 5;
        dlg.DHeroItemGrid->SelectedRow = slot / 5;
        dlg.DHeroItemGrid->OnDblClick(dlg.DHeroItemGrid);
    }
    void ClickIcon() { dlg.DHeroIcon->OnClick(dlg.DHeroIcon, 0, 0); }

    TFrmDlg& dlg = dialogs_.dlg;
    TActor player_;
    TActor hero_;
};

}  // namespace vq::test

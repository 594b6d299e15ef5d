/*
 * Runs the refine window, where three items are laid into ItemExtras.RefineSlots and sent together
 * with OK. Moves between mouse and slots stay on the client, so unlike the slots that report each
 * move, the only message sent from here is the OK's. While ItemExtras.RefineSent is held, the
 * slots accept no click and OK does nothing. Closing releases that record and hands the slots to
 * ReturnToBag.
 */
#include "dialogs/craft/ItemsUpWindow.h"

#include <array>

#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "dialogs/FState.h"
#include "dialogs/craft/CraftSlots.h"
#include "dialogs/ControlPicture.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

// Carried items from the slots are marked with -41, -42 and -43, counting down so that the index
// names the slot.
constexpr int32_t kRefineIndexFirst = -41;

int32_t RefineIndex(size_t slot) { return kRefineIndexFirst - int32_t(slot); }

// The bag and the belt, or a refine slot.
bool RefineTakes(int32_t index) {
    // The lower bound is excluded: RefineIndex(3) is -44, so just -41 to -43 pass. This lets an
    // item taken from one refine slot be laid straight into another.
    return FromBagOrBelt(index) || (index <= kRefineIndexFirst && index > RefineIndex(3));
}

}  // namespace

void TItemsUpWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DItemsUp, 402, 163},
        {f.DItemsUpClose, 230, 0},
        {f.DItemsUpBelt1, 100, 35, 34, 31},
        {f.DItemsUpBelt2, 40, 110, 34, 31},
        {f.DItemsUpBelt3, 158, 110, 34, 31},
        {f.DItemsUpOk, 91, 176},
    });
    // clang-format on
}

void TItemsUpWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DItemsUp, P3, 462).IfPresent(),
        ImageOf(f.DItemsUpOk, P3, 463), ImageOf(f.DItemsUpClose, P, 64),
    });
}

void TItemsUpWindow::Bind() {
    TFrmDlg& f = form_;
    f.DItemsUp->OnDirectPaint = [&f](engine::TEngDConTrol*, int32_t) { DrawControlPicture(*f.DItemsUp); };
    const std::array<engine::TEngDButton*, 3> slots{f.DItemsUpBelt1, f.DItemsUpBelt2, f.DItemsUpBelt3};
    for (size_t i = 0; i < slots.size(); ++i) {
        engine::TEngDButton* button = slots[i];
        button->Tag = int32_t(i);
        button->ClickCount = engine::csNone;
        // i and button are locals of the loop and are captured by value; a reference would dangle
        // once the handler runs.
        button->OnDirectPaint = [i, button](engine::TEngDConTrol*, int32_t) {
            DrawCentredSlotItem(ItemExtras.RefineSlots[i], *button);
        };
        button->OnMouseMove = [i](engine::TEngDConTrol*, engine::ShiftState, int, int) {
            HoverCraftSlot(ItemExtras.RefineSlots[i]);
        };
        button->OnClick = [this, i](engine::TEngDConTrol*, int, int) { DItemsUpBelt1Click(i); };
    }
    f.DItemsUpOk->ClickCount = engine::csNone;
    f.DItemsUpClose->ClickCount = engine::csNone;
    f.DItemsUpOk->OnClick = [this](engine::TEngDConTrol*, int, int) { DItemsUpOkClick(); };
    f.DItemsUpClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DItemsUpCloseClick(); };
    f.UsePressedFace({f.DItemsUpOk, f.DItemsUpClose});
}

// Clears the slots outright, where closing the window would return their items to the bag.
void TItemsUpWindow::ResetForPlay() {
    form_.DItemsUp->SetVisible(false);
    ItemExtras.RefineSlots.fill(TClientItem{});
    ItemExtras.RefineSent.Reset();
}

void TItemsUpWindow::Open() {
    if (!Shown()) form_.DItemsUp->SetVisible(true);
}

bool TItemsUpWindow::Shown() const { return form_.DItemsUp->Visible; }

// Serves all three slots. With the item of slot 0 on the mouse (index -41), a click on a filled
// slot 1 lays it there and leaves the former item carried with -42. When nothing is carried, the
// fit test has no effect, as SwapSlotClick reads it just for a carried item.
void TItemsUpWindow::DItemsUpBelt1Click(size_t slot) {
    if (HoldsSent(ItemExtras.RefineSlots, ItemExtras.RefineSent.HeldItems())) return;
    SwapSlotClick(ItemExtras.RefineSlots[slot], RefineIndex(slot), RefineTakes(ItemTables.CarriedItem.Index));
}

void TItemsUpWindow::DItemsUpOkClick() {
    if (ItemExtras.RefineSent.Held) return;
    // One empty slot is enough to stop the request.
    for (const TClientItem& slot : ItemExtras.RefineSlots)
        if (slot.IsEmpty()) return;
    if (frmMain) frmMain->ItemsArea().SendItemRefine();
}

void TItemsUpWindow::DItemsUpCloseClick() {
    form_.DItemsUp->SetVisible(false);
    ItemExtras.RefineSent.Release();
    ReturnToBag(ItemExtras.RefineSlots);
}

}  // namespace vq

/*
 * Runs a window with a single item slot that is filled from the bag and then submitted with OK.
 * The item lives in ItemExtras.OptionItem, while ItemExtras.OptionSent records what a pressed OK
 * has sent. As long as that record is held, a click on the slot and a second OK do nothing, so the
 * item under request cannot be changed. Each move is made on the client first and reported right
 * after it.
 */
#include "dialogs/craft/ItemOptWindow.h"

#include <span>

#include "core/ClMain.h"
#include "core/ClMainCraft.h"
#include "dialogs/FState.h"
#include "dialogs/craft/CraftSlots.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/npc/MerchantWindow.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

// Laying an item reports 21, taking it back reports 22, and the taken item is carried with index
// 99.
constexpr TCraftSlotCodes kOptionSlot{21, 22, 99};

// Presents the one item as a range of slots, the form HoldsSent and ReturnToBag are given. It is a
// view of the live item and not a copy, so a change made through it reaches the slot.
std::span<TClientItem> OptionSlot() { return {&ItemExtras.OptionItem, 1}; }

}  // namespace

void TItemOptWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DwinItemOpt, Centred(248), Centred(212)},
        {f.DbtItemOptClose, 232, 1},
        {f.DbtItemOptOK, 90, 182},
        {f.DbtItemOptItem, 101, 92, 38, 38},
    });
    // clang-format on
}

void TItemOptWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DwinItemOpt, G, 325),
        ImageOf(f.DbtItemOptOK, G, 326), ImageOf(f.DbtItemOptClose, G, 236),
    });
}

void TItemOptWindow::Bind() {
    TFrmDlg& f = form_;
    f.DwinItemOpt->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DwinItemOptDirectPaint(); };
    f.DbtItemOptItem->ClickCount = engine::csNone;
    // f refers to the form and not to a local of Bind, so the handler can still use it after Bind
    // has returned.
    f.DbtItemOptItem->OnDirectPaint = [&f](engine::TEngDConTrol*, int32_t) {
        DrawCraftSlotItem(ItemExtras.OptionItem, *f.DbtItemOptItem);
    };
    f.DbtItemOptItem->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtItemOptItemClick(); };
    f.DbtItemOptOK->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtItemOptOKClick(); };
    f.DbtItemOptClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtItemOptCloseClick(); };
    f.UsePressedFace({f.DbtItemOptOK, f.DbtItemOptClose});
}

void TItemOptWindow::ResetForPlay() {
    ItemExtras.OptionItem = TClientItem{};
    ItemExtras.OptionSent.Reset();
}

void TItemOptWindow::Open() {
    TFrmDlg& f = form_;
    f.MerchantDlg().DMerchantDlgCloseClick();
    f.DItemBag->SetVisible(true);
    f.DwinItemOpt->SetVisible(true);
    KeepOnScreen({f.DItemBag, f.DwinItemOpt});
}

bool TItemOptWindow::Shown() const { return form_.DwinItemOpt->Visible; }

void TItemOptWindow::DbtItemOptItemClick() {
    if (HoldsSent(OptionSlot(), ItemExtras.OptionSent.HeldItems())) return;
    // The code is 0 when the click moved nothing, for instance when a carried item meets a filled
    // slot; no report goes out then.
    const int32_t code = CraftSlotClick(ItemExtras.OptionItem, kOptionSlot);
    if (code && frmMain) frmMain->CraftArea().SendAddstarItem(code);
}

void TItemOptWindow::DbtItemOptOKClick() {
    if (ItemExtras.OptionItem.IsEmpty() || ItemExtras.OptionSent.Held) return;
    if (frmMain) frmMain->CraftArea().SendAddstarItem(TCraftArea::kOptionOkCode);
}

// The item a waiting OK sent shows in the bag again while its record waits for the answer.
void TItemOptWindow::DbtItemOptCloseClick() {
    form_.DwinItemOpt->SetVisible(false);
    // The OK's record is released before the slot goes through ReturnToBag; keep this order, since
    // a sent item is treated differently from one that was only laid down.
    ItemExtras.OptionSent.Release();
    ReturnToBag(OptionSlot());
}

void TItemOptWindow::DwinItemOptDirectPaint() {
    DrawControlPicture(*form_.DwinItemOpt);
}

}  // namespace vq

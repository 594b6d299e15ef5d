#include "dialogs/craft/AddstarWindow.h"

#include <array>

#include "core/ClMain.h"
#include "core/ClMainCraft.h"
#include "dialogs/FState.h"
#include "dialogs/craft/CraftSlots.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/WindowPlace.h"
#include "platform/sys/Clock.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

// Slot 0 the equipment, 1 the diamond, 2 the material: put and take codes, the carried index.
constexpr std::array<TCraftSlotCodes, 3> kStarSlots{{{1, 11, 99}, {2, 12, 98}, {3, 13, 97}}};

}  // namespace

void TAddstarWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DWinAddstar, 355, Centred(212)},
        {f.DbtCloseAddstar, 231, 1},
        {f.DbtAddStarItem, 100, 33, 34, 32},
        {f.DbtAddstarDiamond, 39, 110, 34, 32},
        {f.DbtAddstarCl, 160, 112, 34, 32},
        {f.DbtAddStarOK, 91, 177},
    });
    // clang-format on
}

void TAddstarWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DWinAddstar, G, 26),
        ImageOf(f.DbtAddStarOK, G, 27), ImageOf(f.DbtCloseAddstar, G, 28),
    });
}

void TAddstarWindow::Bind() {
    TFrmDlg& f = form_;
    f.DWinAddstar->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWinAddstarDirectPaint(); };
    f.DWinAddstar->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) { DWinAddstarMouseMove(); };
    const std::array<engine::TEngDButton*, 3> slots{f.DbtAddStarItem, f.DbtAddstarDiamond, f.DbtAddstarCl};
    for (size_t i = 0; i < slots.size(); ++i) {
        engine::TEngDButton* button = slots[i];
        button->ClickCount = engine::csGlass;
        button->OnDirectPaint = [i, button](engine::TEngDConTrol*, int32_t) {
            DrawCraftSlotItem(ItemExtras.AddstarSlots[i], *button);
        };
        button->OnMouseMove = [i](engine::TEngDConTrol*, engine::ShiftState, int, int) {
            HoverCraftSlot(ItemExtras.AddstarSlots[i]);
        };
    }
    f.DbtAddStarItem->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtAddStarItemClick(); };
    f.DbtAddstarDiamond->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtAddstarDiamondClick(); };
    f.DbtAddstarCl->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtAddstarClClick(); };
    f.DbtAddStarOK->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtAddStarOKClick(); };
    f.DbtCloseAddstar->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtCloseAddstarClick(); };
    for (engine::TEngDButton* button : {f.DbtAddStarOK, f.DbtCloseAddstar}) button->ClickCount = engine::csGlass;
    f.UsePressedFace({f.DbtAddStarOK, f.DbtCloseAddstar});
}

void TAddstarWindow::Open() {
    TFrmDlg& f = form_;
    ItemExtras.StarRequests.OkKept = false;
    f.DWinAddstar->SetVisible(true);
    f.CloseNpcDialogs();
    f.DItemBag->SetVisible(true);
    KeepOnScreen({f.DWinAddstar, f.DItemBag});
}

void TAddstarWindow::ResetForPlay() {
    form_.DWinAddstar->SetVisible(false);
    ItemExtras.AddstarSlots.fill(TClientItem{});
    ItemExtras.AddstarSent.Reset();
    ItemExtras.StarRequests = {};
}

// The items a waiting OK sent show in the bag again while its record waits for the answer.
void TAddstarWindow::Close() {
    form_.DWinAddstar->SetVisible(false);
    ItemExtras.StarRequests.OkKept = false;
    ItemExtras.AddstarSent.Release();
    ReturnToBag(ItemExtras.AddstarSlots);
}

bool TAddstarWindow::Shown() const { return form_.DWinAddstar->Visible; }

// A slot whose last placement may still be refused takes no other item yet: the refusal would not
// tell which of the two it answers. A move drops an OK kept until the placements are settled: the
// player changed what it would send.
void TAddstarWindow::SlotClick(size_t slot) {
    if (HoldsSent(ItemExtras.AddstarSlots, ItemExtras.AddstarSent.HeldItems())) return;
    if (ItemExtras.AddstarSlots[slot].IsEmpty() && ItemExtras.StarRequests.Unsettled(slot, sys::TickMs())) return;
    const int32_t code = CraftSlotClick(ItemExtras.AddstarSlots[slot], kStarSlots[slot]);
    if (!code) return;
    ItemExtras.StarRequests.OkKept = false;
    if (frmMain) frmMain->CraftArea().SendAddstarItem(code);
}

void TAddstarWindow::DbtAddStarItemClick() { SlotClick(0); }
void TAddstarWindow::DbtAddstarDiamondClick() { SlotClick(1); }
void TAddstarWindow::DbtAddstarClClick() { SlotClick(2); }

// A slot's refusal also refuses an OK, so the OK goes out once every placement is settled; pressed
// sooner, it is kept until then.
void TAddstarWindow::DbtAddStarOKClick() {
    auto& star = ItemExtras.AddstarSlots;
    if (star[0].IsEmpty() || star[1].IsEmpty() || ItemExtras.AddstarSent.Held) return;
    if (ItemExtras.StarRequests.AnyUnsettled(sys::TickMs())) {
        ItemExtras.StarRequests.OkKept = true;
        return;
    }
    if (frmMain) frmMain->CraftArea().SendAddstarItem(TCraftArea::kStarOkCode);
}

void TAddstarWindow::DbtCloseAddstarClick() { Close(); }

void TAddstarWindow::DWinAddstarDirectPaint() {
    DrawControlPicture(*form_.DWinAddstar);
}

void TAddstarWindow::DWinAddstarMouseMove() { ClearCraftHover(); }

}  // namespace vq

#include "core/ClMainNpc.h"
#include "dialogs/trade/SellWindow.h"

#include <string>

#include "core/ClMain.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/TickGuard.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/craft/CraftSlots.h"
#include "dialogs/trade/GoodsMenuWindow.h"
#include "engine/DrawEIImages.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr int kSellLeft = 260, kSellTop = 176;
constexpr int kSellBagLeft = 440, kSellBagTop = -25;
constexpr int kLineX = 25, kLineY = 30;
constexpr uint32_t kOkLockMs = 5000;
constexpr uint8_t kSellMode = 0, kRepairMode = 1, kWineMode = 3;

std::string ModeWord(uint8_t mode) {
    switch (mode) {
        case kSellMode: return GbkText(u8"出售: ");
        case kRepairMode: return GbkText(u8"修理: ");
        case kWineMode: return GbkText(u8"请酒");
        default: return {};
    }
}

// Bag and belt slots, or the spot itself; never equipment, gold, a storage, the deal or crafting.
bool SpotTakes(int32_t index) { return FromBagOrBelt(index) || index == kSellSpotSource; }

// The request of each mode: a sale, a repair, a wine offered.
uint16_t HandOverRequest(uint8_t mode) {
    switch (mode) {
        case kSellMode: return reqid::kItemSell;
        case kRepairMode: return reqid::kItemRepair;
        case kWineMode: return reqid::kOfferWine;
        default: return 0;
    }
}

}  // namespace

void TSellWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DSellDlg, 328, 163},
        {f.DSellDlgOk, 85, 150},
        {f.DSellDlgSpot, 27, 67},
        // the close button clear of the bag, which stands beside the open dialog from 180 px into it
        {f.DSellDlgClose, 150, 8, 24, 24},
    });
    // clang-format on
}

void TSellWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DSellDlg, P, 392).IfPresent(),
        ImageOf(f.DSellDlg, S, 392).IfPresent(),
    });
}

void TSellWindow::Bind() {
    TFrmDlg& f = form_;
    f.DSellDlg->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DSellDlgDirectPaint(); };
    f.DSellDlg->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) { DSellDlgMouseMove(); };
    f.DSellDlgSpot->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DSellDlgSpotDirectPaint(); };
    f.DSellDlgSpot->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) {
        DSellDlgSpotMouseMove();
    };
    f.DSellDlgSpot->OnClick = [this](engine::TEngDConTrol*, int, int) { DSellDlgSpotClick(); };
    f.DSellDlgOk->OnClick = [this](engine::TEngDConTrol*, int, int) { DSellDlgOkClick(); };
    f.DSellDlgClose->OnClick = [this](engine::TEngDConTrol*, int, int) { Close(); };
    f.UsePressedFace({{f.DSellDlgOk, u8"OK"}, {f.DSellDlgClose, u8"x"}});
}

void TSellWindow::Close() {
    // The mouse on the spot made its item the hovered one, whose hint the bar draws at the mouse; nothing
    // on the map under the mouse would empty it once the window is gone.
    if (form_.DSellDlg->Visible) DSellDlgMouseMove();
    form_.DSellDlg->SetVisible(false);
    ReturnSpotItem();
}

void TSellWindow::Open() {
    TFrmDlg& f = form_;
    f.DSellDlg->Left = kSellLeft;
    f.DSellDlg->Top = kSellTop;
    f.DSellDlg->SetVisible(true);
    f.GoodsMenu().Close();
    f.DItemBag->Left = kSellBagLeft;
    f.DItemBag->Top = kSellBagTop;
    f.DItemBag->SetVisible(true);
    KeepOnScreen({f.DSellDlg, f.DItemBag});
    Merchant.NpcReplyTick.Release(sys::TickMs());
    Merchant.SellPriceText.clear();
}

void TSellWindow::ReturnSpotItem() {
    TClientItem& spot = Merchant.SellDlgItem;
    if (spot.IsEmpty()) return;
    const TClientItem item = spot;
    spot = TClientItem{};
    PutBagItemFrom(item, -1);
}

bool TSellWindow::PutBack(int32_t source, const TClientItem& item) {
    if (source != kSellSpotSource) return false;
    TClientItem& spot = Merchant.SellDlgItem;
    if (form_.DSellDlg->Visible && spot.IsEmpty()) spot = item;
    else PutBagItemFrom(item, -1);
    return true;
}

void TSellWindow::DSellDlgDirectPaint() {
    const engine::TEngDWindow* w = form_.DSellDlg;
    const int L = w->AbsoluteX(w->Left), T = w->AbsoluteY(w->Top);
    if (w->ImageLibrary) charwin::DrawPicture(w->ImageLibrary->ImageAt(w->ImageIndex), L, T);
    charwin::DrawPlainText(L + kLineX, T + kLineY, charwin::kWhite, ModeWord(Merchant.SellDlgMode) + Merchant.SellPriceText);
}

// The spot's item is the hovered one while the mouse was on the spot, and the bar draws its hint at the
// mouse every frame: the hint goes with the item whenever it leaves the spot.
void TSellWindow::DSellDlgMouseMove() {
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
    Slots.HoverItem.Std.SetName("");
}

void TSellWindow::DSellDlgSpotDirectPaint() {
    const TClientItem& item = Merchant.SellDlgItem;
    if (item.IsEmpty()) return;
    engine::TEngEIImages* picture = ItemPicture(item.Std.Picture());
    if (!picture) return;
    const engine::TEngDButton* spot = form_.DSellDlgSpot;
    charwin::DrawPicture(picture, spot->AbsoluteX(spot->Left) + (spot->Width - picture->Width) / 2,
                         spot->AbsoluteY(spot->Top) + (spot->Height - picture->Height) / 2);
}

void TSellWindow::DSellDlgSpotMouseMove() { Slots.HoverItem = Merchant.SellDlgItem; }

void TSellWindow::DSellDlgSpotClick() {
    Merchant.SellPriceText.clear();
    const bool carrying = ItemTables.CarriedItemActive;
    if (SwapSlotClick(Merchant.SellDlgItem, kSellSpotSource, SpotTakes(ItemTables.CarriedItem.Index))) {
        Merchant.PriceQueryPending = true;
        Merchant.PriceQueryTick = sys::TickMs();
    } else if (!carrying && ItemTables.CarriedItemActive) {
        DSellDlgMouseMove();
    }
}

void TSellWindow::DSellDlgOkClick() {
    TClientItem& spot = Merchant.SellDlgItem;
    const uint16_t request = HandOverRequest(Merchant.SellDlgMode);
    if (spot.IsEmpty() || !frmMain || request == 0 || Merchant.HandedItemWaits()) return;
    if (!Merchant.NpcReplyTick.Take(sys::TickMs(), kOkLockMs)) return;
    if (!frmMain->NpcArea().HandOver(request, Merchant.CurrentNpcId, spot)) return;
    spot = TClientItem{};
    Merchant.SellPriceText.clear();
    DSellDlgMouseMove();
}

}  // namespace vq

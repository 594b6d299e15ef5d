// The dialog form's routines of the NPC trade windows: the goods lists' reset, and the opening and
// closing of the goods menu, the lost-item window and the sell window.
#include "core/ClMain.h"
#include "core/ClMainNpc.h"
#include "dialogs/FState.h"
#include "dialogs/NpcBound.h"
#include "dialogs/npc/LostItemWindow.h"
#include "dialogs/npc/MerchantWindow.h"
#include "dialogs/trade/GoodsMenuWindow.h"
#include "dialogs/trade/SellWindow.h"
#include "platform/sys/Clock.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"

namespace vq {

void TFrmDlg::ResetMerchantGoods() {
    CloseSellDialog();
    Merchant.DetailGoodsItems.clear();
    Merchant.MerchantGoods.clear();
    Merchant.LostItems.clear();
    Merchant.GoodsDetail = false;
    Merchant.GoodsMake = false;
    GoodsMenu().GoodsHoverIndex = -1;
    DWSellOffList->SetVisible(false);
    SellOff.SellOffListRow = kNoSellOffListRow;
}

void TFrmDlg::HideNpcTextForList() {
    DMerchantDlg->Left = 0;
    DMerchantDlg->Top = 0;
    // The server learns that the NPC's text was closed.
    if (MerchantDlg().Shown() && frmMain) frmMain->NpcArea().SendNpcDialogClose();
    MerchantDlg().Hide();
    DSellDlg->SetVisible(false);
    Merchant.NpcReplyTick.Release(sys::TickMs());
}

void TFrmDlg::OpenBuyMenu() {
    HideNpcTextForList();
    GoodsMenu().Open();
}

void TFrmDlg::OpenLostItemWindow() {
    HideNpcTextForList();
    LostItems().Open();
    RecordNpcCell();
}

void TFrmDlg::OpenSellDialog() { SellWindow().Open(); }

void TFrmDlg::CloseSellDialog() { SellWindow().Close(); }

}  // namespace vq

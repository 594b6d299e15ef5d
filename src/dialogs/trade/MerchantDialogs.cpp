// The dialog form's routines of the NPC trade windows: the goods lists' reset, the goods menu's and
// the sell window's opening and closing.
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/npc/MerchantWindow.h"
#include "dialogs/trade/GoodsMenuWindow.h"
#include "dialogs/trade/SellWindow.h"
#include "platform/sys/Clock.h"
#include "world/MShareItems.h"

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
}

void TFrmDlg::OpenBuyMenu() {
    DMerchantDlg->Left = 0;
    DMerchantDlg->Top = 0;
    // The server learns that the NPC's text was closed.
    if (MerchantDlg().Shown() && frmMain) frmMain->SendNpcDialogClose();
    MerchantDlg().Hide();
    DSellDlg->SetVisible(false);
    GoodsMenu().Open();
    Merchant.NpcReplyTick.Release(sys::TickMs());
}

void TFrmDlg::OpenSellDialog() { SellWindow().Open(); }

void TFrmDlg::CloseSellDialog() { SellWindow().Close(); }

}  // namespace vq

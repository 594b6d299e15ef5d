// The message area of trade between two players: the requests to trade and to wager, the opening and
// end of a deal, the answers to the own offer's changes and the other player's changes; and the
// deal's requests.
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/MessageRecords.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/TickGuard.h"
#include "dialogs/trade/DealNotice.h"
#include "dialogs/trade/DealWindow.h"
#include "dialogs/trade/OwnOffer.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareDeal.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr int32_t kPeerGoldSound = 106;

// The item of an encoded 88-byte item message; false when its standard item is unknown.
bool DecodeDealItem(const std::string& body, TClientItem& item) {
    return ClientItemFromRecord(ReadBodyRecord<kItemRecordSize>(body), item);
}

TOwnOffer OwnDeal() {
    return {Slots.DealOfferSlots, DealState.DealWaitItem, DealState.DealOwnGold, DealState.DealGuardTick};
}

}  // namespace

void TfrmMain::ClientDealMessage(const TMessageHeader& msg, const std::string& body) {
    const uint32_t now = sys::TickMs();
    switch (msg.Ident) {
        case msgid::kDealAsked:
            if (FrmDlg) FrmDlg->DealNotice().ShowNotice(DecodeBodyText(body));
            break;
        case msgid::kChallengeAsked:
            if (FrmDlg) FrmDlg->ChallengeNotice().ShowNotice(DecodeBodyText(body));
            break;
        case msgid::kDealOpened:
            Guards.RequestGuardTick.Release(now);
            DealState.DealRemoteName = DecodeBodyText(body);
            ++DealState.DealsOpened;
            if (FrmDlg) FrmDlg->DealWindows().ShowDealWindows();
            break;
        case msgid::kDealNotFacing:
            Guards.RequestGuardTick.Release(now);
            if (FrmDlg) FrmDlg->ShowMessageBox(GbkText(u8"两个玩家面对面才能进行相关交易."), mbOK);
            break;
        case msgid::kDealItemAccepted: AnswerOwnItem(OwnDeal(), TOwnItemAnswer::Added, now); break;
        case msgid::kDealItemRefused: AnswerOwnItem(OwnDeal(), TOwnItemAnswer::AddRefused, now); break;
        case msgid::kDealItemWithdrawn: AnswerOwnItem(OwnDeal(), TOwnItemAnswer::Withdrawn, now); break;
        case msgid::kDealWithdrawRefused: AnswerOwnItem(OwnDeal(), TOwnItemAnswer::WithdrawRefused, now); break;
        case msgid::kDealPeerItemAdded:
        case msgid::kDealPeerItemRemoved: {
            TClientItem item;
            if (!DecodeDealItem(body, item)) break;
            if (msg.Ident == msgid::kDealPeerItemAdded) PutDealPeerItem(item);
            else RemoveDealPeerItem(item);
            break;
        }
        case msgid::kDealOwnGold:
        case msgid::kDealOwnGoldSecond:
            AnswerOwnGold(OwnDeal(), msg.Recog, PackLowWords(msg.Param, msg.Tag), now);
            break;
        case msgid::kDealPeerGold:
            DealState.DealRemoteGold = msg.Recog;
            engine::PlaySound(kPeerGoldSound);
            break;
        case msgid::kDealCancelled:
            CancelOwnOffer(OwnDeal(), now);
            if (FrmDlg) FrmDlg->DealWindows().HideDealWindows();
            break;
        case msgid::kDealDone:
            if (FrmDlg) FrmDlg->DealWindows().HideDealWindows();
            break;
        default:
            LogUnhandledMessage(msg);
            break;
    }
}

void TfrmMain::SendDealAccept(const std::string& name) { SendItemRequest(reqid::kDealAccept, 0, 0, name); }
void TfrmMain::SendChallengeAccept(const std::string& name) { SendItemRequest(reqid::kChallengeAccept, 0, 0, name); }
void TfrmMain::SendDealAddItem(const TClientItem& item) {
    SendItemRequest(reqid::kDealAddItem, item.Serial(), 0, item.Std.Name());
}
void TfrmMain::SendDealRemoveItem(const TClientItem& item) {
    SendItemRequest(reqid::kDealRemoveItem, item.Serial(), 0, item.Std.Name());
}
void TfrmMain::SendDealCancel() { SendRequest(reqid::kDealCancel, 0, 0, 0, 0); }
void TfrmMain::SendDealGold(int32_t amount) { SendRequest(reqid::kDealGold, amount, 0, 0, 0); }
void TfrmMain::SendDealConfirm() { SendRequest(reqid::kDealConfirm, 0, 0, 0, 0); }

}  // namespace vq

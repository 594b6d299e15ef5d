// The message area of trade between two players: the requests to trade and to wager, the opening and
// end of a deal, the answers to the own offer's changes and the other player's changes; and the
// deal's requests.
#include "core/ClMainDeal.h"

#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/MessageRecords.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/TickGuard.h"
#include "dialogs/notice/MessageBoxWindow.h"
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

// Played when kDealPeerGold sets the other player's gold; the other arms here play no sound of
// their own.
constexpr int32_t kPeerGoldSound = 106;

// The item of an encoded 88-byte item message; false when its standard item is unknown.
bool DecodeDealItem(const std::string& body, TClientItem& item) {
    return ClientItemFromRecord(ReadBodyRecord<kItemRecordSize>(body), item);
}

// Gathers the deal's slots, change state, own gold and guard tick into the one argument the
// own-offer functions take. It is built again for each message, so this area keeps no TOwnOffer
// between calls.
TOwnOffer OwnDeal(TDealState& deal, SlotTables& slots) {
    return {slots.DealOfferSlots, DealChange(), deal.DealOwnGold, deal.DealGuardTick};
}

}  // namespace

// Runs the arm for one routed ident. The clock is read once, so whatever a message releases or
// ends carries the same time. Dialogs() may be null; each arm tests it separately, so the deal's
// state still follows the server when there is no window to show.
void TDealArea::ClientDealMessage(const TMessageHeader& msg, const std::string& body) {
    const uint32_t now = sys::TickMs();
    switch (msg.Ident) {
        case msgid::kDealAsked:
            if (TFrmDlg* dialogs = Dialogs()) dialogs->DealNotice().ShowNotice(DecodeBodyText(body));
            break;
        case msgid::kChallengeAsked:
            if (TFrmDlg* dialogs = Dialogs()) dialogs->ChallengeNotice().ShowNotice(DecodeBodyText(body));
            break;
        case msgid::kDealOpened:
            // Opening the deal and refusing it for not facing are the two answers here that
            // release the request guard.
            guards_.RequestGuardTick.Release(now);
            // The name is stored and the change state reset through OfferOpened before the windows
            // are shown, so they come up on the new deal.
            deal_.DealRemoteName = DecodeBodyText(body);
            OfferOpened(DealChange());
            if (TFrmDlg* dialogs = Dialogs()) dialogs->DealWindows().ShowDealWindows();
            break;
        case msgid::kDealNotFacing:
            guards_.RequestGuardTick.Release(now);
            if (TFrmDlg* dialogs = Dialogs()) dialogs->MessageBox().Show(GbkText(u8"两个玩家面对面才能进行相关交易."), mbOK);
            break;
        // The body is not read for these four answers: only the outcome is passed on, so the item
        // concerned has to come from the state kept on this side.
        case msgid::kDealItemAccepted: AnswerOwnItem(OwnDeal(deal_, slots_), TOwnItemAnswer::Added, now); break;
        case msgid::kDealItemRefused: AnswerOwnItem(OwnDeal(deal_, slots_), TOwnItemAnswer::AddRefused, now); break;
        case msgid::kDealItemWithdrawn: AnswerOwnItem(OwnDeal(deal_, slots_), TOwnItemAnswer::Withdrawn, now); break;
        case msgid::kDealWithdrawRefused:
            AnswerOwnItem(OwnDeal(deal_, slots_), TOwnItemAnswer::WithdrawRefused, now);
            break;
        case msgid::kDealPeerItemAdded:
        case msgid::kDealPeerItemRemoved: {
            TClientItem item;
            // An item whose standard item is unknown ends the arm before either list is touched,
            // and nothing is logged here.
            if (!DecodeDealItem(body, item)) break;
            if (msg.Ident == msgid::kDealPeerItemAdded) PutDealPeerItem(item);
            else RemoveDealPeerItem(item);
            break;
        }
        case msgid::kDealOwnGold:
        case msgid::kDealOwnGoldSecond:
            // Both idents take the same path. Recog goes in as it stands, while Param and Tag are
            // joined into one number.
            AnswerOwnGold(OwnDeal(deal_, slots_), msg.Recog, PackLowWords(msg.Param, msg.Tag), now);
            break;
        case msgid::kDealPeerGold:
            // The value replaces the old one and is not added to it: 500 followed by 300 leaves
            // 300.
            deal_.DealRemoteGold = msg.Recog;
            engine::PlaySound(kPeerGoldSound);
            break;
        case msgid::kDealCancelled:
            // The offer is cancelled before the windows are hidden, and also when there are no
            // dialogs.
            CancelOwnOffer(OwnDeal(deal_, slots_), now);
            if (TFrmDlg* dialogs = Dialogs()) dialogs->DealWindows().HideDealWindows();
            break;
        case msgid::kDealDone:
            // The server gave the offer away; the confirmation's lock ends, so the next deal's first change goes out.
            EndOwnOffer(OwnDeal(deal_, slots_), now);
            if (TFrmDlg* dialogs = Dialogs()) dialogs->DealWindows().HideDealWindows();
            break;
        default:
            // The routing table sends whole ranges here, so an ident inside a range but without a
            // case ends up in this arm. DispatchMessage already counts it as handled, so it has to
            // be logged here.
            form_.LogUnhandledMessage(msg);
            break;
    }
}

void TDealArea::SendDealAccept(const std::string& name) { link_.SendFrame(TextRequest(reqid::kDealAccept, name), 1); }
void TDealArea::SendChallengeAccept(const std::string& name) {
    link_.SendFrame(TextRequest(reqid::kChallengeAccept, name), 1);
}
void TDealArea::SendDealAddItem(const TClientItem& item) {
    // The change is noted before the frame goes out; false marks an added item, and
    // SendDealRemoveItem passes true.
    ChangeSent(DealChange(), false, sys::TickMs());
    link_.SendFrame(TextRequest(reqid::kDealAddItem, item.Serial(), 0, item.Std.Name()), 1);
}
void TDealArea::SendDealRemoveItem(const TClientItem& item) {
    ChangeSent(DealChange(), true, sys::TickMs());
    link_.SendFrame(TextRequest(reqid::kDealRemoveItem, item.Serial(), 0, item.Std.Name()), 1);
}
// Only the request is sent. The offer is undone and the windows are hidden when kDealCancelled
// arrives.
void TDealArea::SendDealCancel() { link_.SendRequest(reqid::kDealCancel, 0, 0, 0, 0); }
// The amount is the whole total on the table, not a difference: raising 500 to 700 takes 700.
void TDealArea::SendDealGold(int32_t amount) { link_.SendRequest(reqid::kDealGold, amount, 0, 0, 0); }
void TDealArea::SendDealConfirm() { link_.SendRequest(reqid::kDealConfirm, 0, 0, 0, 0); }

}  // namespace vq

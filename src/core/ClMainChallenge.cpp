// The message area of wagers between two players: the opening and end of the wager window, the
// answers to the own stakes and the other side's stakes; and the wager's requests.
#include "core/ClMainChallenge.h"

#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/MessageRecords.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/TickGuard.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/OwnOffer.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShareChallenge.h"
#include "world/MShareCharacter.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr int32_t kPeerStakeSound = 106;
// The player's diamonds among the four currency amounts of message 55.
constexpr size_t kDiamondAmount = 2;

// The other side's stake travels as a whole item record, read field by field.
TClientItem PeerStake(const std::string& body) { return TClientItem::FromBytes(ReadBodyRecord<kClientItemSize>(body)); }

// Gathers the wager's stake slots, change record, gold and guard into the one form that
// AnswerOwnItem, AnswerOwnGold and CancelOwnOffer work on.
TOwnOffer OwnStake(TChallengeState& s, SlotTables& slots) {
    return {slots.ChallengeStakeSlots, WagerChange(), s.ChallengeOwnGold, s.ChallengeGuardTick};
}

}  // namespace

// Applies one server message to the wager's state. The time is read once, so everything a message
// settles carries the same tick; an ident with no case here is only logged.
void TChallengeArea::ClientChallengeMessage(const TMessageHeader& msg, const std::string& body) {
    const uint32_t now = sys::TickMs();
    TChallengeState& s = challenge_;
    switch (msg.Ident) {
        case msgid::kChallengeCancelled:
            // Released here as well as on the opening, so a wager that never starts does not leave
            // the request guard held.
            guards_.RequestGuardTick.Release(now);
            if (TFrmDlg* dialogs = Dialogs()) dialogs->MessageBox().Show(GbkText(u8"挑战被取消，你必须和挑战的对象面对面"), mbOK);
            break;
        case msgid::kChallengeOpened:
            guards_.RequestGuardTick.Release(now);
            // The name and the fresh change record are set before the window is shown, so it opens
            // on the new wager.
            s.ChallengeRemoteName = DecodeBodyText(body);
            OfferOpened(WagerChange());
            if (TFrmDlg* dialogs = Dialogs()) dialogs->ChallengeWindow().ShowChallengeWindow();
            break;
        case msgid::kChallengeStakeAccepted: AnswerOwnItem(OwnStake(s, slots_), TOwnItemAnswer::Added, now); break;
        case msgid::kChallengeStakeRefused: AnswerOwnItem(OwnStake(s, slots_), TOwnItemAnswer::AddRefused, now); break;
        case msgid::kChallengeWithdrawAccepted:
            AnswerOwnItem(OwnStake(s, slots_), TOwnItemAnswer::Withdrawn, now);
            break;
        case msgid::kChallengeWithdrawRefused:
            AnswerOwnItem(OwnStake(s, slots_), TOwnItemAnswer::WithdrawRefused, now);
            break;
        case msgid::kChallengePeerStake:
            // An empty body holds no item record to read, so the stakes stay as they are.
            if (!body.empty()) PutChallengePeerItem(PeerStake(body));
            break;
        case msgid::kChallengePeerWithdraw:
            if (!body.empty()) RemoveChallengePeerItem(PeerStake(body));
            break;
        case msgid::kChallengeOwnGold:
        case msgid::kChallengeOwnGoldSecond:
            // Both idents take the same path. Recog carries one amount, and Param and Tag are the
            // two halves of the other.
            AnswerOwnGold(OwnStake(s, slots_), msg.Recog, PackLowWords(msg.Param, msg.Tag), now);
            break;
        case msgid::kChallengePeerGold:
            // The amount replaces the old one and is not added to it: 500 followed by 300 leaves
            // 300.
            s.ChallengeRemoteGold = msg.Recog;
            engine::PlaySound(kPeerStakeSound);
            break;
        case msgid::kChallengeOwnDiamonds:
        case msgid::kChallengeOwnDiamondsSecond:
            s.ChallengeOwnDiamonds = msg.Recog;
            // The player's diamonds are overwritten with the amount from the message; the stake is
            // not subtracted here.
            character_.CurrencyAmounts[kDiamondAmount] = static_cast<uint32_t>(PackLowWords(msg.Param, msg.Tag));
            // The gold and item answers hand this same guard to their helpers through OwnStake;
            // diamonds have no helper, so it is released directly.
            s.ChallengeGuardTick.Release(now);
            break;
        case msgid::kChallengePeerDiamonds:
            s.ChallengeRemoteDiamonds = msg.Recog;
            engine::PlaySound(kPeerStakeSound);
            break;
        case msgid::kChallengeClosed:
            // Hidden first: a stake on the mouse goes back into the stake and comes back with it.
            if (TFrmDlg* dialogs = Dialogs()) dialogs->ChallengeWindow().Close();
            CancelOwnOffer(OwnStake(s, slots_), now);
            // Runs after the offer is cancelled, so the stakes that came back are in place when
            // the bag is tidied.
            TidyBag();
            break;
        // Only the window goes: unlike the closing above, the own offer is not cancelled and the
        // bag is not touched.
        case msgid::kChallengeHide:
            if (TFrmDlg* dialogs = Dialogs()) dialogs->ChallengeWindow().Close();
            break;
        default:
            form_.LogUnhandledMessage(msg);
            break;
    }
}

// The change is recorded before the frame leaves, and the accepted or refused message settles it
// later. The serial goes as a number and the name as the body.
void TChallengeArea::SendAddChallengeItem(const TClientItem& item) {
    ChangeSent(WagerChange(), false, sys::TickMs());
    link_.SendFrame(TextRequest(reqid::kAddChallengeItem, item.Serial(), 0, item.Std.Name()), 1);
}
void TChallengeArea::SendDelChallengeItem(const TClientItem& item) {
    // The true marks a withdrawal, where SendAddChallengeItem passes false for a stake.
    ChangeSent(WagerChange(), true, sys::TickMs());
    link_.SendFrame(TextRequest(reqid::kDelChallengeItem, item.Serial(), 0, item.Std.Name()), 1);
}
// Sends the request and nothing more; the stakes are given back when the closing message arrives.
void TChallengeArea::SendCancelChallenge() { link_.SendRequest(reqid::kCancelChallenge, 0, 0, 0, 0); }
// No state changes here: the own gold is settled by AnswerOwnGold when the server reports it.
void TChallengeArea::SendChangeChallengeGold(int32_t amount) {
    link_.SendRequest(reqid::kChangeChallengeGold, amount, 0, 0, 0);
}
// ChallengeOwnDiamonds likewise keeps its old value until the server's message sets it.
void TChallengeArea::SendChangeChallengeDiamond(int32_t amount) {
    link_.SendRequest(reqid::kChangeChallengeDiamond, amount, 0, 0, 0);
}
void TChallengeArea::SendChallengeEnd() { link_.SendRequest(reqid::kChallengeEnd, 0, 0, 0, 0); }

}  // namespace vq

/*
 * Plays a scripted trading partner for the demo player: he asks for a deal, lays a sword on the
 * table, and after a completed deal asks for a wager that ends with the stakes returned. Tick
 * drives what he does by himself, Request answers the player, and both return wire frames to send.
 * Gold put up leaves the player's balance at once and comes back on a cancel. The items of a
 * finished deal wait in settled_ until TakeSettled collects them.
 */
#include "lib/DemoPlayDeal.h"

#include <algorithm>
#include <utility>

#include "core/ProtocolIds.h"
#include "lib/DemoPlayWire.h"
#include "lib/DemoWorldLayout.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr uint32_t kFirstAskAfter = 20000, kAskEvery = 60000, kOfferAfter = 3000;
// Far above the player's own serials, which DemoPlay counts up from 1, so that a traded sword does
// not share one with them.
constexpr int32_t kFirstSwordSerial = 500001;

std::string Frame(uint16_t ident, int32_t recog = 0, int32_t param = 0, int32_t tag = 0) {
    return DemoTextFrame(DemoHeader(ident, recog, param, tag), {});
}

std::string ItemFrame(uint16_t ident, int32_t serial) {
    const std::vector<uint8_t> record = DemoItemRecord(serial, kDemoSwordItem, kDemoOneItem);
    return DemoTextFrame(DemoHeader(ident), std::string(record.begin(), record.end()));
}

// Item numbers start at 1 and the table at 0, hence the minus one.
std::string SwordName() { return GbkText(DemoItems()[size_t(kDemoSwordItem) - 1].name); }

}  // namespace

DemoTrader::DemoTrader(int32_t& gold, uint32_t now, Log log, Board board)
    : log_(std::move(log)), board_(std::move(board)), gold_(gold), swordSerial_(kFirstSwordSerial), nextAsk_(now + kFirstAskAfter) {}

std::string DemoTrader::Name() { return GbkText(u8"行商阿福"); }

// An ident added here also needs its own case in DealRequest or WagerRequest, whose defaults
// cancel the open deal or end the wager.
bool DemoTrader::Serves(uint16_t ident) {
    switch (ident) {
        case reqid::kDealRequest: case reqid::kDealAccept: case reqid::kDealAddItem: case reqid::kDealRemoveItem:
        case reqid::kDealCancel: case reqid::kDealGold: case reqid::kDealConfirm: case reqid::kChallengeAccept:
        case reqid::kAddChallengeItem: case reqid::kDelChallengeItem: case reqid::kCancelChallenge:
        case reqid::kChangeChallengeGold: case reqid::kChangeChallengeDiamond: case reqid::kChallengeEnd:
            return true;
        default:
            return false;
    }
}

std::string DemoTrader::Tick(uint32_t now) {
    if (dealOpen_) {
        // OpenDeal knows no time, so the first tick after it starts the delay: a tick at 50000
        // sets the offer for 53000.
        if (!offerAt_) offerAt_ = now + kOfferAfter;
        if (traderOffered_ || static_cast<int32_t>(now - *offerAt_) < 0) return {};
        traderOffered_ = true;
        Say("the trader puts up a sword");
        return ItemFrame(msgid::kDealPeerItemAdded, swordSerial_);
    }
    // The signed difference survives the clock's wrap: at 0xFFFFFFF0 with the ask due at 0x10 it
    // is -32, not yet due. A completed deal ends the asking for good.
    if (dealDone_ || static_cast<int32_t>(now - nextAsk_) < 0) return {};
    nextAsk_ = now + kAskEvery;
    Say("the trader asks the player to trade");
    return DemoTextFrame(DemoHeader(msgid::kDealAsked), Name());
}

std::string DemoTrader::Request(const GateHeader& request, const std::string& body) {
    // Wager requests are told apart by number, from kAddChallengeItem upward, with
    // kChallengeAccept named separately; a deal request numbered in that range would go astray.
    return request.ident >= reqid::kAddChallengeItem || request.ident == reqid::kChallengeAccept
               ? WagerRequest(request, body)
               : DealRequest(request, body);
}

std::string DemoTrader::DealRequest(const GateHeader& request, const std::string& body) {
    switch (request.ident) {
        case reqid::kDealRequest: return OpenDeal();
        case reqid::kDealAccept: return body == Name() ? OpenDeal() : std::string();
        default: break;
    }
    // Without an open deal the remaining requests get no answer, so a late confirm or cancel
    // cannot move gold twice.
    if (!dealOpen_) return {};
    switch (request.ident) {
        case reqid::kDealAddItem:
            Say("the player offers " + text::GbkToUtf8(body));
            offered_.push_back(request.recog);
            return Frame(msgid::kDealItemAccepted);
        case reqid::kDealRemoveItem:
            if (const auto it = std::find(offered_.begin(), offered_.end(), request.recog); it != offered_.end())
                offered_.erase(it);
            return Frame(msgid::kDealItemWithdrawn);
        case reqid::kDealGold: return GoldStake(request.recog, dealGold_, msgid::kDealOwnGold, msgid::kDealOwnGoldSecond);
        case reqid::kDealConfirm: return EndDeal(true);
        default: return EndDeal(false);
    }
}

std::string DemoTrader::WagerRequest(const GateHeader& request, const std::string& body) {
    switch (request.ident) {
        case reqid::kChallengeAccept:
            if (body != Name()) return {};
            Say("the player accepts the wager");
            return DemoTextFrame(DemoHeader(msgid::kChallengeOpened), Name());
        case reqid::kAddChallengeItem:
            Say("the player stakes " + text::GbkToUtf8(body) + ", the trader calls the wager off");
            // The acceptance goes out before the closing, and EndWager also returns gold staked
            // earlier.
            return Frame(msgid::kChallengeStakeAccepted) + EndWager(Name() + GbkText(u8"取消了赌约，押上的东西已还给你。"));
        case reqid::kDelChallengeItem: return Frame(msgid::kChallengeWithdrawAccepted);
        case reqid::kChangeChallengeGold:
            return GoldStake(request.recog, wagerGold_, msgid::kChallengeOwnGold, msgid::kChallengeOwnGoldSecond);
        case reqid::kChangeChallengeDiamond: return Frame(msgid::kChallengeOwnDiamondsSecond);  // none to stake
        default: return EndWager(GbkText(u8"赌约已取消，押上的东西已还给你。"));
    }
}

// The new amount replaces the old stake, so that stake counts as available: with 1000 gold and 200
// staked, 500 leaves 700, while 1300 is refused and changes nothing. The sum is 64-bit so that it
// cannot overflow.
std::string DemoTrader::GoldStake(int32_t amount, int32_t& stake, uint16_t accepted, uint16_t refused) {
    const bool affordable = amount >= 0 && int64_t{amount} <= int64_t{gold_} + stake;
    if (affordable) {
        gold_ = gold_ + stake - amount;
        stake = amount;
        Say("the player puts up " + std::to_string(amount) + " gold");
    }
    // Either answer carries the stake and balance in force, the balance split into 16-bit halves:
    // 70000 goes as 4464 and 1.
    return Frame(affordable ? accepted : refused, stake, gold_ & 0xFFFF, gold_ >> 16);
}

// Hands the result over once; a second call gets nothing until another deal is done.
std::optional<DemoTrader::Settled> DemoTrader::TakeSettled() { return std::exchange(settled_, std::nullopt); }

std::string DemoTrader::OpenDeal() {
    dealOpen_ = true;
    traderOffered_ = false;
    offered_.clear();
    offerAt_.reset();
    dealGold_ = 0;
    Say("the deal opens");
    return DemoTextFrame(DemoHeader(msgid::kDealOpened), Name());
}

std::string DemoTrader::EndDeal(bool done) {
    dealOpen_ = false;
    if (!done) {
        // The player's gold and items on the table come back; the client adds them itself.
        gold_ += dealGold_;
        offered_.clear();
        Say("the deal is cancelled");
        return Frame(msgid::kDealCancelled);
    }
    dealDone_ = true;
    Say("the deal is done, the trader asks for a wager");
    // Taken before the serial is advanced below, so that it names the sword actually sent; 0 means
    // the player confirmed before the trader offered one.
    settled_ = Settled{std::exchange(offered_, {}), traderOffered_ ? swordSerial_ : 0};
    std::string out = Frame(msgid::kDealDone);
    if (traderOffered_) out += ItemFrame(msgid::kAddItem, swordSerial_++);
    out += board_(traderOffered_ ? GbkText(u8"交易完成：") + Name() + GbkText(u8"的") + SwordName() +
                                       GbkText(u8"已放进你的背包。")
                                 : GbkText(u8"交易完成。"));
    return out + DemoTextFrame(DemoHeader(msgid::kChallengeAsked), Name());
}

std::string DemoTrader::EndWager(const std::string& line) {
    gold_ += wagerGold_;
    // Cleared so that ending the wager again does not pay the stake back twice.
    wagerGold_ = 0;
    Say("the wager ends");
    return Frame(msgid::kChallengeClosed) + board_(line);
}

void DemoTrader::Say(const std::string& line) const {
    if (log_) log_(line);
}

}  // namespace vq::tools

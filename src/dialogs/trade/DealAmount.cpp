/*
 * Checks typed amounts and tracks the own change that waits for the server's answer. DealChange,
 * WagerChange and SellOffChange hand out references into their own global records, so the helpers
 * write straight into that state. ChangeSent stamps a change, ChangeHolds moves an emptied one
 * into the LetGo queue after the time-out, and LetGoChangeAnswered matches late refusals against
 * that queue in order.
 */
#include "dialogs/trade/DealAmount.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/HUtil32.h"
#include "world/ItemSlots.h"
#include "world/MShareChallenge.h"
#include "world/MShareDeal.h"
#include "world/MShareMarket.h"

namespace vq {

std::optional<int32_t> TypedAmount(std::string_view text) {
    std::string field, rest;
    SplitNextNumber(text, " ", field, rest);
    constexpr size_t kMaxDigits = 10;
    // Ten digits always fit 64 bits, so the conversion cannot overflow; 2147483648 passes here and
    // fails the range check after it.
    if (field.empty() || field.size() > kMaxDigits ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int64_t value = std::stoll(field);
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

bool GoldStakeAllowed(int32_t amount, int32_t stake, int32_t gold) {
    // The amount is the new total, not an addition: with 300 staked and 200 left, up to 500
    // passes.
    return amount > 0 && int64_t{stake} + gold >= amount;
}

std::optional<TClientItem> TakeWaitingItem(TClientItem& waiting, bool& taken) {
    // Cleared even when the record is empty, so that one emptied by HollowWaitingItem stops
    // waiting too.
    taken = false;
    if (waiting.IsEmpty()) return std::nullopt;
    const TClientItem item = waiting;
    waiting = TClientItem{};
    return item;
}

void HollowWaitingItem(TClientItem& waiting, bool& taken, const TClientItem& item) {
    if (waiting.IsEmpty() || !SameItem(waiting, item)) return;
    waiting = TClientItem{};
    taken = true;
}

TWaitingChange DealChange() {
    return {DealState.DealWaitItem, DealState.DealWaitTaken, DealState.DealWaitBack, DealState.DealChangeAnswers};
}
TWaitingChange WagerChange() {
    return {ChallengeState.ChallengeWaitItem, ChallengeState.ChallengeWaitTaken, ChallengeState.ChallengeWaitBack,
            ChallengeState.ChallengeChangeAnswers};
}
TWaitingChange SellOffChange() {
    return {SellOff.SellOffWaitItem, SellOff.SellOffWaitTaken, SellOff.SellOffWaitBack, SellOff.SellOffChangeAnswers};
}

void OfferOpened(const TWaitingChange& change) {
    change.Taken = false;
    change.Answers.LetGo.clear();
}

void ChangeSent(const TWaitingChange& change, bool takingBack, uint32_t now) {
    change.TakingBack = takingBack;
    change.Answers.SentTick = now;
}

bool ChangeHolds(const TWaitingChange& change, uint32_t now) {
    // A record still holding its item never times out. The unsigned difference stays right when
    // the tick count wraps.
    if (change.Item.IsEmpty() && change.Taken && now - change.Answers.SentTick >= kChangeLetGoMs) {
        change.Answers.LetGo.push_back(change.TakingBack);
        change.Taken = false;
    }
    return !change.Item.IsEmpty() || change.Taken;
}

bool LetGoChangeAnswered(const TWaitingChange& change, bool takingBack, bool refusal, uint32_t now) {
    // Lets an overdue record go first, so that its own late refusal is found in the queue.
    ChangeHolds(change, now);
    std::deque<bool>& letGo = change.Answers.LetGo;
    const auto own = refusal ? std::find(letGo.begin(), letGo.end(), takingBack) : letGo.end();
    const bool late = own != letGo.end();
    // With LetGo {true, false, false}, a refused addition (false) erases the first two and leaves
    // {false}; an answer without a match empties the queue.
    letGo.erase(letGo.begin(), late ? own + 1 : letGo.end());
    return late;
}

}  // namespace vq

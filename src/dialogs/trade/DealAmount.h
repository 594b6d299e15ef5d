#pragma once
// What the deal, the wager and the consignment share: the amounts a player types into their prompts
// and the checks they pass before a request goes out, and the own item waiting for the server's answer.
#include <cstdint>
#include <optional>
#include <string_view>

#include "world/MShareItems.h"

namespace vq {

// The bag's gold carried by the mouse, and the deal's own gold (the carried indexes of gold).
inline constexpr int32_t kCarriedBagGold = -98, kCarriedDealGold = -97;

// The first blank-separated number of the typed text: digits only and within 32 bits (signed), else
// nothing.
std::optional<int32_t> TypedAmount(std::string_view text);
// A new stake of gold `amount`: above 0 and not above the stake already up plus the player's gold
// (summed without overflow).
bool GoldStakeAllowed(int32_t amount, int32_t stake, int32_t gold);

// The waiting item, the record left empty (and no longer waiting); nothing when none waits or the
// server took it meanwhile.
std::optional<TClientItem> TakeWaitingItem(TClientItem& waiting, bool& taken);
// The server took `item`: a record waiting with it is left empty but waits on for its answer.
void HollowWaitingItem(TClientItem& waiting, bool& taken, const TClientItem& item);

// An empty record is let go this long after its change went out: the deal's and the wager's changes
// are locked as long, after which the next may follow.
inline constexpr uint32_t kChangeLetGoMs = 4000;

// The own change of a deal, a wager or a consignment offer waiting for its answer: its item, whether it
// waits empty (its item taken or its offer ended), whether it takes an item back, and its timing.
struct TWaitingChange {
    TClientItem& Item;
    bool& Taken;
    bool& TakingBack;
    TChangeAnswers& Answers;
};
TWaitingChange DealChange();
TWaitingChange WagerChange();
TWaitingChange SellOffChange();

// A new deal or wager opened: it answers the player's own request to open it, which the server read after
// every change of the ended one, so none of those is answered any more and their records end.
void OfferOpened(const TWaitingChange& change);
// A change went out: it waits from now.
void ChangeSent(const TWaitingChange& change, bool takingBack, uint32_t now);
// Whether a change holds back the next one: its item waits, or it waits empty within the time-out. An
// empty record past the time-out is let go first.
bool ChangeHolds(const TWaitingChange& change, uint32_t now);
// Whether an answer (of a taking back or an addition, a refusal or not) is the late one of a change let
// go, which then ends: a refusal of its kind is the only answer a server gives a change read with its
// offer ended. Answers come in order, so changes let go before the one answered, and all of them when
// the answer is another, were never to be answered.
bool LetGoChangeAnswered(const TWaitingChange& change, bool takingBack, bool refusal, uint32_t now);

}  // namespace vq

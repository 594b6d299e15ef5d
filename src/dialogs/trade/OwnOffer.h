#pragma once
// The own side of a deal or a wager as the server's answers shape it: the items it confirmed, the own
// item whose addition or withdrawal waits for its answer, the own gold put up and the lock of the own
// changes. The deal's and the wager's messages both answer through these.
#include <cstdint>
#include <span>

#include "dialogs/TickGuard.h"
#include "dialogs/trade/DealAmount.h"
#include "world/MShareItems.h"

namespace vq {

struct TOwnOffer {
    std::span<TClientItem> Items;
    TWaitingChange Change;
    int32_t& Gold;
    TickGuard& GuardTick;
};

// The server's answer to the waiting item.
enum class TOwnItemAnswer { Added, AddRefused, Withdrawn, WithdrawRefused };

// Every answer ends the lock. A change let go takes its late answer, which gives nothing back. An added item takes the first free slot of the offer, or stays in the
// bag, in view, when the offer is full; a refused one goes back into the bag; a withdrawn one stays
// where the player laid it (into the bag when a bag list left it out); a refused withdrawal moves it
// from the bag back onto the offer, but only when the offer takes it.
void AnswerOwnItem(const TOwnOffer& own, TOwnItemAnswer answer, uint32_t now);
// The answer to a change of the own gold: the gold put up and the player's gold as the server counts
// them; the lock ends.
void AnswerOwnGold(const TOwnOffer& own, int32_t goldUp, int32_t playerGold, uint32_t now);
// The deal or wager cancelled: the lock ends (the next one's first change goes out), the offered items,
// then the waiting one, go back into the bag, and gold still put up is added back to the player's. The
// waiting record stays, empty, until its answer, until it is let go or until the next one opens.
void CancelOwnOffer(const TOwnOffer& own, uint32_t now);
// The deal or wager done: the server gave the offered items and gold away, so they leave the offer;
// the lock ends. A change still waiting is read with no deal open, as on a cancel.
void EndOwnOffer(const TOwnOffer& own, uint32_t now);

}  // namespace vq

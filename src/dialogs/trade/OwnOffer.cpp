#include "dialogs/trade/OwnOffer.h"

#include <algorithm>
#include <optional>

#include "actors/Actor.h"
#include "core/HUtil32.h"
#include "dialogs/TickGuard.h"
#include "dialogs/trade/DealAmount.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"

namespace vq {

namespace {

// The deal or wager ended with a change unanswered: the server reads it with none open, so an added
// item is still the player's and shows in the bag again, while one taken back went the offer's way (back
// into the bag, or away with the offer given). Its record waits on, empty, for that late answer, which
// gives nothing back, nor settles the next.
void EndWaitingChange(const TOwnOffer& own, bool given) {
    if (own.Change.Item.IsEmpty()) return;
    const TClientItem item = own.Change.Item;
    if (given && own.Change.TakingBack) {
        RemoveBagItem(item.Std.Name(), item.Serial());
        ForgetCarriedItem(item);
    } else {
        // Not where it shows already: a bag list may have shown it in the bag, where the player picked it up.
        GiveBackToBag(item);
    }
    HollowWaitingItem(own.Change.Item, own.Change.Taken, item);
}

}  // namespace

void AnswerOwnItem(const TOwnOffer& own, TOwnItemAnswer answer, uint32_t now) {
    own.GuardTick.Release(now);
    const bool takingBack = answer == TOwnItemAnswer::Withdrawn || answer == TOwnItemAnswer::WithdrawRefused;
    const bool refusal = answer == TOwnItemAnswer::AddRefused || answer == TOwnItemAnswer::WithdrawRefused;
    if (LetGoChangeAnswered(own.Change, takingBack, refusal, now)) return;
    const std::optional<TClientItem> item = TakeWaitingItem(own.Change.Item, own.Change.Taken);
    if (!item) return;
    switch (answer) {
        // A full offer shows no more: the accepted item stays in the bag, in view. A bag list since the
        // request may have shown it in the bag, where the player may have picked it up: the one copy moves.
        case TOwnItemAnswer::Added:
            ForgetBagCopy(*item);
            ForgetCarriedItem(*item);
            if (!PutFirstFree(own.Items, *item)) PutBagItemFrom(*item, -1);
            break;
        // Given back; where a bag list showed it (or the player picked it up from there) it stays.
        case TOwnItemAnswer::AddRefused:
            GiveBackToBag(*item);
            break;
        // Where the player laid it (the bag, the mouse), or back into the bag when a bag list sent before the
        // server read the withdrawal left it out.
        case TOwnItemAnswer::Withdrawn: GiveBackToBag(*item); break;
        // Out of the bag (or off the mouse, where the player picked it up again) only when the offer
        // takes it back.
        case TOwnItemAnswer::WithdrawRefused:
            if (!PutFirstFree(own.Items, *item)) break;
            RemoveBagItem(item->Std.Name(), item->Serial());
            ForgetCarriedItem(*item);
            break;
    }
}

void AnswerOwnGold(const TOwnOffer& own, int32_t goldUp, int32_t playerGold, uint32_t now) {
    own.Gold = goldUp;
    if (Actors.PlayerActor) Actors.PlayerActor->Gold = playerGold;
    own.GuardTick.Release(now);
}

void CancelOwnOffer(const TOwnOffer& own, uint32_t now) {
    own.GuardTick.Release(now);
    ReturnToBag(own.Items);
    EndWaitingChange(own, false);
    if (own.Gold > 0 && Actors.PlayerActor) {
        Actors.PlayerActor->Gold = ClampToInt32(int64_t{Actors.PlayerActor->Gold} + own.Gold);
        own.Gold = 0;
    }
}

void EndOwnOffer(const TOwnOffer& own, uint32_t now) {
    own.GuardTick.Release(now);
    std::fill(own.Items.begin(), own.Items.end(), TClientItem{});
    EndWaitingChange(own, true);
    own.Gold = 0;
}

}  // namespace vq

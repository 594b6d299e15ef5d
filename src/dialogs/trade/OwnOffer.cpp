#include "dialogs/trade/OwnOffer.h"

#include <algorithm>
#include <optional>

#include "actors/Actor.h"
#include "dialogs/TickGuard.h"
#include "dialogs/trade/DealAmount.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"

namespace vq {

void AnswerOwnItem(const TOwnOffer& own, TOwnItemAnswer answer, uint32_t now) {
    own.GuardTick.Release(now);
    const std::optional<TClientItem> item = TakeWaitingItem(own.WaitItem, own.WaitTaken);
    if (!item) return;
    switch (answer) {
        // A full offer shows no more: the accepted item stays in the bag, in view. A bag list since the
        // request may have shown it in the bag, where the player may have picked it up: the one copy moves.
        case TOwnItemAnswer::Added:
            ForgetBagCopy(*item);
            ForgetCarriedItem(*item);
            if (!PutFirstFree(own.Items, *item)) PutBagItemFrom(*item, -1);
            break;
        // Replacing itself should the server have put it back already; on the mouse it stays there.
        case TOwnItemAnswer::AddRefused:
            if (!CarriedShows(*item)) PutBagItemFrom(*item, -1);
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
    // The waiting item shows in the bag again. Its record waits on, empty, for the answer, which comes
    // from a server that read the change with no deal open: it gives nothing back, nor settles the next.
    if (!own.WaitItem.IsEmpty()) {
        const TClientItem item = own.WaitItem;
        PutBagItemFrom(item, -1);
        HollowWaitingItem(own.WaitItem, own.WaitTaken, item);
    }
    if (own.Gold > 0 && Actors.PlayerActor) {
        Actors.PlayerActor->Gold += own.Gold;
        own.Gold = 0;
    }
}

void EndOwnOffer(const TOwnOffer& own, uint32_t now) {
    own.GuardTick.Release(now);
    std::fill(own.Items.begin(), own.Items.end(), TClientItem{});
    own.Gold = 0;
}

}  // namespace vq

#pragma once
// Shared state of a deal between two players. Written by the deal messages (core/ClMainDeal.cpp; the
// own offer's answers through dialogs/trade/OwnOffer) and by the deal windows and the try-deal notice
// (dialogs/trade/Deal*); read by them and by the bag, which takes back an offered item. The offers
// themselves are Slots.DealOfferSlots and Slots.DealPeerSlots (world/MShareTables.h). Reset by
// ResetGameState.
#include <cstdint>
#include <string>

#include "dialogs/TickGuard.h"
#include "world/MShareItems.h"

namespace vq {

struct TDealState {
    // The player who asked to trade (message 6045) and when; the try-deal notice shows them until the
    // notice runs out (also named DealRequesterName and DealRequestTick).
    std::string DealNoticeName;
    uint32_t DealNoticeTick = 0;
    // The other player of the open deal (also named DealPeerName).
    std::string DealRemoteName;
    // The own item whose addition or withdrawal waits for the server's answer (DealPendingItem).
    TClientItem DealWaitItem;
    // The server took that item meanwhile, or the deal ended: the record waits on, and its answer gives
    // nothing back.
    bool DealWaitTaken = false;
    // The waiting change is a taking back (1027); when it went out and the changes let go before it.
    bool DealWaitBack = false;
    TChangeAnswers DealChangeAnswers;
    // Gold on the table: the own (answers 684, 685) and the other player's (686; DealPeerGold).
    int32_t DealOwnGold = 0;
    int32_t DealRemoteGold = 0;
    // The player pressed OK; the own offer takes no more changes until the next deal.
    bool DealConfirmed = false;
    // The lock of the own offer changes (DealActionTick).
    TickGuard DealGuardTick;

    void Reset() { *this = TDealState{}; }
};
inline TDealState DealState;

}  // namespace vq

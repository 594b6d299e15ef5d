#pragma once
// Shared state of the wager (a challenge duel): the other player's name, the four amounts at stake,
// the stake taken back to the bag or put up and waiting for the server's answer, whether the own side
// has confirmed, the guard tick of the wager's requests and the wager invitation. Written by the wager
// messages (core/ClMainChallenge.cpp; the own stake's answers through dialogs/trade/OwnOffer), the
// wager window and its notice (dialogs/trade/Challenge*) and the bag (the withdrawal); the stakes
// themselves are Slots.ChallengeStakeSlots and Slots.ChallengePeerStakeSlots (world/MShareTables.h).
// Reset by ResetGameState.
#include <cstdint>
#include <string>

#include "dialogs/TickGuard.h"
#include "world/MShareItems.h"

namespace vq {

struct TChallengeState {
    // The stake whose addition (20116) or withdrawal (20120) waits for the answer
    // (ChallengePendingItem).
    TClientItem ChallengeWaitItem;
    // The server took that item meanwhile, or the wager ended: the record waits on, and its answer gives
    // nothing back.
    bool ChallengeWaitTaken = false;
    // The waiting change is a withdrawal (20120); when it went out and the changes let go before it.
    bool ChallengeWaitBack = false;
    TChangeAnswers ChallengeChangeAnswers;
    bool ChallengeConfirmed = false;
    // The lock of the wager clicks (ChallengeGuardTime).
    TickGuard ChallengeGuardTick;
    // The opponent (ChallengePeerName) and the amounts at stake, own and the opponent's.
    std::string ChallengeRemoteName;
    int32_t ChallengeOwnGold = 0;
    int32_t ChallengeOwnDiamonds = 0;
    int32_t ChallengeRemoteGold = 0;
    int32_t ChallengeRemoteDiamonds = 0;
    // Who asks for a wager (message 6046) and when (ChallengeRequesterName, ChallengeRequestTick).
    std::string ChallengeNoticeName;
    uint32_t ChallengeNoticeTick = 0;

    void Reset() { *this = TChallengeState{}; }
};
inline TChallengeState ChallengeState;

}  // namespace vq

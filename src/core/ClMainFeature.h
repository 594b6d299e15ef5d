#pragma once
// The message area of the player's small features: secondary values, the door and game notices, the
// gem-socket window's answers, marks over creatures, the server's cell effects, the item effect list,
// the countdown, a few player values, the notebook, the bar's attack-mode text, the glory level, the
// game-password window and the server's order to end the client; and the ranking boards with their
// page request.
#include <cstdint>
#include <functional>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
struct TActorRefs;
struct TBarState;
struct TCharacterState;
struct TFeatureState;
struct TMerchantState;

class TFeatureArea : public TMessageArea {
public:
    TFeatureArea(const AreaContext& context, TFeatureState& feature, TCharacterState& character, TBarState& bar,
                 TMerchantState& merchant, TActorRefs& actors);

    void ClientFeatureMessage(const TMessageHeader& msg, const std::string& body);
    // Leaving play: the countdown and the attack mode's text go; the server sends them again for the
    // next character.
    void ResetForPlay();
    // Message 2500: a page of a ranking board (ClMainRanking.cpp).
    void ClientRankingMessage(const TMessageHeader& msg, const std::string& body);
    // Request 3500: a page of a ranking board (Recog the page, -1 the player's own; Param the group,
    // Tag the kind).
    void SendRankingQuery(int32_t page, int32_t group, int32_t kind);

    // Message 6072: the server ends the client; the form's orderly stop. Tests replace it.
    std::function<void()> StopClient;

private:
    // Message 716: the server's one-off effect of a kind on a cell (each kind with its guard interval)
    // (ClMainFeatureEffects.cpp).
    void ShowCellEffect(int32_t kind, int32_t cellX, int32_t cellY);

    TFeatureState& feature_;
    TCharacterState& character_;
    TBarState& bar_;
    TMerchantState& merchant_;
    TActorRefs& actors_;
};

}  // namespace vq

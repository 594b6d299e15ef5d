#pragma once
// The requests of the bottom bar's buttons: trade, guild, the own stall and the notice icon's answer.
#include <cstdint>
#include <string>

#include "core/MessageArea.h"

namespace vq {

class TBarRequestsArea : public TMessageArea {
public:
    explicit TBarRequestsArea(const AreaContext& context) : TMessageArea(context) {}

    // Requests 1025 (trade with the player in front) and 1035 (open the guild window), no numbers.
    void SendDealRequest();
    void SendGuildOpen();
    // Request 5064 with the series (1 opens the own stall), no body.
    void SendStallSetup(int32_t series);
    // Request 20165 with the notice icon's text as body.
    void SendSighIconMsg(const std::string& text);
};

}  // namespace vq

#pragma once
// The requests of the bottom bar's buttons: trade, guild, the own stall, the notice icon's answer, the
// quest notice read and the hero called or dismissed.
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
    // Request of the quest notice read, no numbers.
    void SendQuestNoticeRead();
    // The hero called or dismissed; the deputy hero called (Param 8).
    void SendCallHero(bool call);
    void SendCallDeputyHero();
};

}  // namespace vq

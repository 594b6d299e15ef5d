/*
 * Turns each action of the bar into one outgoing request and keeps no state of its own.
 */
#include "core/ClMainBarRequests.h"

#include "core/ProtocolIds.h"

namespace vq {

void TBarRequestsArea::SendDealRequest() { link_.SendRequest(reqid::kDealRequest, 0, 0, 0, 0); }

void TBarRequestsArea::SendGuildOpen() { link_.SendRequest(reqid::kGuildOpen, 0, 0, 0, 0); }

void TBarRequestsArea::SendStallSetup(int32_t series) { link_.SendRequest(reqid::kStall, 0, 0, 0, series); }

// The text travels as a body, so it needs a whole frame instead of the plain numbers of
// SendRequest.
void TBarRequestsArea::SendSighIconMsg(const std::string& text) {
    link_.SendFrame(TextRequest(reqid::kSighIcon, text), 1);
}

void TBarRequestsArea::SendQuestNoticeRead() { link_.SendRequest(reqid::kQuestNoticeRead, 0, 0, 0, 0); }

void TBarRequestsArea::SendCallHero(bool call) {
    link_.SendRequest(call ? reqid::kCallHero : reqid::kDismissHero, 0, 0, 0, 0);
}

// Shares its request with SendCallHero(true); only Param, 8 instead of 0, sets the two apart.
void TBarRequestsArea::SendCallDeputyHero() {
    constexpr int32_t kDeputyHero = 8;
    link_.SendRequest(reqid::kCallHero, 0, kDeputyHero, 0, 0);
}

}  // namespace vq

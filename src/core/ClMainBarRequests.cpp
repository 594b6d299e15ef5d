#include "core/ClMainBarRequests.h"

#include "core/ProtocolIds.h"

namespace vq {

void TBarRequestsArea::SendDealRequest() { link_.SendRequest(reqid::kDealRequest, 0, 0, 0, 0); }

void TBarRequestsArea::SendGuildOpen() { link_.SendRequest(reqid::kGuildOpen, 0, 0, 0, 0); }

void TBarRequestsArea::SendStallSetup(int32_t series) { link_.SendRequest(reqid::kStall, 0, 0, 0, series); }

void TBarRequestsArea::SendSighIconMsg(const std::string& text) {
    link_.SendFrame(TextRequest(reqid::kSighIcon, text), 1);
}

}  // namespace vq

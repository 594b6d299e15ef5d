// The requests of the bottom bar's buttons: trade, guild, the own stall and the notice icon's answer.
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"

namespace vq {

void TfrmMain::SendDealRequest() { SendRequest(reqid::kDealRequest, 0, 0, 0, 0); }

void TfrmMain::SendGuildOpen() { SendRequest(reqid::kGuildOpen, 0, 0, 0, 0); }

void TfrmMain::SendStallSetup(int32_t series) { SendRequest(reqid::kStall, 0, 0, 0, series); }

void TfrmMain::SendSighIconMsg(const std::string& text) {
    SendFrame(EncodeHeader(BuildHeader(reqid::kSighIcon, 0, 0, 0, 0, Session)) + EncodeBodyText(text), 1);
}

}  // namespace vq

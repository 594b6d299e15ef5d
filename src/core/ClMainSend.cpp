// Framing of requests.
#include <string>

#include "core/ClMain.h"
#include "core/HeaderCodec.h"

namespace vq {

// While disconnected nothing is sent and the counter stands still. Mode 2 writes only the last
// digit, so 105 goes out as "5"; after 109 comes 101.
void TfrmMain::SendFrame(const std::string& payload, int counterMode) {
    if (!SocketConnected()) return;
    std::string counter = counterMode == 2 ? std::to_string(frameCounter_ % 10) : std::to_string(frameCounter_);
    SocketWriteText("#" + counter + payload + "!");
    if (++frameCounter_ >= 110) frameCounter_ = 101;
}

// Header alone, without a body, under the full counter.
void TfrmMain::SendRequest(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series) {
    SendFrame(EncodeHeader(BuildHeader(ident, recog, param, tag, series, Session)), 1);
}

}  // namespace vq

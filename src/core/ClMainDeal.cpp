// The message area of trade between two players: its arm, its per-message helpers and its senders.
// Until the area is built, its arm logs each message as one without an arm.
#include <string>

#include "core/ClMain.h"
#include "core/HeaderCodec.h"

namespace vq {

void TfrmMain::ClientDealMessage(const TMessageHeader& msg, const std::string&) { LogUnhandledMessage(msg); }

}  // namespace vq

// The message area of wagers between two players: its arm, its per-message helpers and its senders.
// Until the area is built, its arm logs each message as one without an arm.
#include <string>

#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "world/MShareItems.h"

namespace vq {

void TfrmMain::ClientChallengeMessage(const TMessageHeader& msg, const std::string&) { LogUnhandledMessage(msg); }

void TfrmMain::SendDelChallengeItem(const TClientItem& item) {
    SendItemRequest(reqid::kDelChallengeItem, item.Serial(), 0, item.Std.Name());
}

}  // namespace vq

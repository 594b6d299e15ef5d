// The message area of stalls and the item shop: its arm, its per-message helpers and its senders.
// Until the area is built, its arm logs each message as one without an arm.
#include <string>

#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "world/MShareItems.h"

namespace vq {

void TfrmMain::ClientStallShopMessage(const TMessageHeader& msg, const std::string&) { LogUnhandledMessage(msg); }

void TfrmMain::SendSellOffRemoveItem(const TClientItem& item) {
    SendItemRequest(reqid::kSellOffRemoveItem, item.Serial(), 0, item.Std.Name());
}

}  // namespace vq

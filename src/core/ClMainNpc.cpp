// The message area of NPC talk, goods, shops and storage: its arm, its per-message helpers and its
// senders. The trade messages have a file of their own (ClMainNpcTrade.cpp); the arm logs the others as
// messages without an arm.
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "world/MShareItems.h"

namespace vq {

void TfrmMain::ClientNpcMessage(const TMessageHeader& msg, const std::string& body) {
    if (!ClientNpcTradeMessage(msg, body)) LogUnhandledMessage(msg);
}

// NPC trade requests carry the NPC in Recog, the item's serial split into Param (low half) and Tag
// (high half), and the item's name as the body.
void TfrmMain::SendNpcItemRequest(uint16_t ident, int32_t npcId, const TClientItem& item) {
    const uint32_t serial = static_cast<uint32_t>(item.Serial());
    SendFrame(EncodeHeader(BuildHeader(ident, npcId, static_cast<int32_t>(serial & 0xFFFF),
                                       static_cast<int32_t>(serial >> 16), 0, Session)) +
                  EncodeBodyText(item.Std.Name()),
              1);
}

void TfrmMain::SendSellPriceQuery(int32_t npcId, const TClientItem& item) {
    SendNpcItemRequest(reqid::kSellPriceQuery, npcId, item);
}

void TfrmMain::SendRepairCostQuery(int32_t npcId, const TClientItem& item) {
    SendNpcItemRequest(reqid::kRepairCostQuery, npcId, item);
}

void TfrmMain::SendItemSell(int32_t npcId, const TClientItem& item) { SendNpcItemRequest(reqid::kItemSell, npcId, item); }
void TfrmMain::SendItemStore(int32_t npcId, const TClientItem& item) { SendNpcItemRequest(reqid::kItemStore, npcId, item); }
void TfrmMain::SendItemTakeBack(int32_t npcId, const TClientItem& item) {
    SendNpcItemRequest(reqid::kItemTakeBack, npcId, item);
}
void TfrmMain::SendItemSubmit(int32_t npcId, const TClientItem& item) {
    SendNpcItemRequest(reqid::kItemSubmit, npcId, item);
}

}  // namespace vq

// The item requests: drop, pick up, put on, take off, use, gold, stacks and refining.
#include <string>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "world/MShareItems.h"

namespace vq {

void TfrmMain::SendItemRequest(uint16_t ident, int32_t recog, int32_t param, const std::string& name) {
    SendFrame(EncodeHeader(BuildHeader(ident, recog, param, 0, 0, Session)) + EncodeBodyText(name), 1);
}

void TfrmMain::SendItemDrop(const std::string& name, int32_t serial) { SendItemRequest(reqid::kItemDrop, serial, 0, name); }
void TfrmMain::SendPickUp(int32_t x, int32_t y) {
    SendFrame(EncodeHeader(BuildHeader(reqid::kPickUp, 0, x, y, 0, Session)), 1);
}
void TfrmMain::SendEquipItem(int32_t slot, const std::string& name, int32_t serial) {
    SendItemRequest(reqid::kEquipItem, serial, slot, name);
}
void TfrmMain::SendUnequipItem(int32_t slot, const std::string& name, int32_t serial) {
    SendItemRequest(reqid::kUnequipItem, serial, slot, name);
}
void TfrmMain::SendItemUse(const std::string& name, int32_t serial) { SendItemRequest(reqid::kItemUse, serial, 0, name); }
void TfrmMain::SendHeroItemUse(const std::string& name, int32_t serial) {
    SendItemRequest(reqid::kHeroItemUse, serial, 0, name);
}
void TfrmMain::SendHeroItemDrop(const std::string& name, int32_t serial) {
    SendItemRequest(reqid::kHeroItemDrop, serial, 0, name);
}
void TfrmMain::SendHeroEquip(int32_t slot, int32_t serial, const std::string& name) {
    SendItemRequest(reqid::kHeroEquip, serial, slot & 0xFF, name);
}
void TfrmMain::SendHeroUnequip(int32_t slot, int32_t serial, const std::string& name) {
    SendItemRequest(reqid::kHeroUnequip, serial, slot & 0xFF, name);
}
void TfrmMain::SendHeroItemToBag(int32_t slot, int32_t serial, const std::string& name) {
    SendItemRequest(reqid::kHeroItemToBag, serial, slot & 0xFF, name);
}
void TfrmMain::SendBagItemToHero(int32_t slot, int32_t serial, const std::string& name) {
    SendItemRequest(reqid::kBagItemToHero, serial, slot & 0xFF, name);
}
void TfrmMain::SendHeroTalismanCharm(int32_t serial, const std::string& name) {
    constexpr int32_t kTalismanSlot = 4;
    SendItemRequest(reqid::kHeroTalismanCharm, serial, kTalismanSlot, name);
}
void TfrmMain::SendGoldDrop(int32_t amount) { SendFrame(EncodeHeader(BuildHeader(reqid::kGoldDrop, amount, 0, 0, 0, Session)), 1); }
void TfrmMain::SendItemStackMerge(int32_t carriedSerial, int32_t targetSerial) {
    SendFrame(EncodeHeader(BuildHeader(reqid::kItemStackMerge, carriedSerial, targetSerial, 0, 0, Session)), 1);
}
void TfrmMain::SendItemStackSplit(int32_t serial, int32_t count) {
    SendFrame(EncodeHeader(BuildHeader(reqid::kItemStackSplit, serial, count, 0, 0, Session)), 1);
}

// The serials of the three refine slots, joined by "/".
void TfrmMain::SendItemRefine() {
    const auto& slots = ItemExtras.RefineSlots;
    std::string body;
    for (size_t i = 0; i < slots.size(); ++i) body += (i ? "/" : "") + std::to_string(slots[i].Serial());
    SendFrame(EncodeHeader(BuildHeader(reqid::kItemRefine, 0, 0, 0, 0, Session)) + EncodeBodyText(body), 1);
}

}  // namespace vq

// The item requests: drop, pick up, put on, take off, use, gold, stacks and refining.
#include <string>

#include "core/ClMainItems.h"
#include "core/ProtocolIds.h"
#include "world/MShareItems.h"

namespace vq {

// Shared path of the requests that name an item: the wrappers below put the item's serial in
// recog, the slot (or 0 where there is none) in param and the name in the text.
void TItemsArea::SendItemRequest(uint16_t ident, int32_t recog, int32_t param, const std::string& name) {
    link_.SendFrame(TextRequest(ident, recog, param, name), 1);
}

void TItemsArea::SendItemDrop(const std::string& name, int32_t serial) {
    SendItemRequest(reqid::kItemDrop, serial, 0, name);
}
void TItemsArea::SendPickUp(int32_t x, int32_t y) { link_.SendRequest(reqid::kPickUp, 0, x, y, 0); }
void TItemsArea::SendEquipItem(int32_t slot, const std::string& name, int32_t serial) {
    SendItemRequest(reqid::kEquipItem, serial, slot, name);
}
void TItemsArea::SendUnequipItem(int32_t slot, const std::string& name, int32_t serial) {
    SendItemRequest(reqid::kUnequipItem, serial, slot, name);
}
void TItemsArea::SendItemUse(const std::string& name, int32_t serial) {
    SendItemRequest(reqid::kItemUse, serial, 0, name);
}
void TItemsArea::SendHeroItemUse(const std::string& name, int32_t serial) {
    SendItemRequest(reqid::kHeroItemUse, serial, 0, name);
}
void TItemsArea::SendHeroItemDrop(const std::string& name, int32_t serial) {
    SendItemRequest(reqid::kHeroItemDrop, serial, 0, name);
}
// The hero calls take the serial before the name, the reverse of SendEquipItem. Only the slot's
// low byte goes out, so 4 stays 4 but -1 would be sent as 255.
void TItemsArea::SendHeroEquip(int32_t slot, int32_t serial, const std::string& name) {
    SendItemRequest(reqid::kHeroEquip, serial, slot & 0xFF, name);
}
void TItemsArea::SendHeroUnequip(int32_t slot, int32_t serial, const std::string& name) {
    SendItemRequest(reqid::kHeroUnequip, serial, slot & 0xFF, name);
}
void TItemsArea::SendHeroItemToBag(int32_t slot, int32_t serial, const std::string& name) {
    SendItemRequest(reqid::kHeroItemToBag, serial, slot & 0xFF, name);
}
void TItemsArea::SendBagItemToHero(int32_t slot, int32_t serial, const std::string& name) {
    SendItemRequest(reqid::kBagItemToHero, serial, slot & 0xFF, name);
}
void TItemsArea::SendHeroTalismanCharm(int32_t serial, const std::string& name) {
    constexpr int32_t kTalismanSlot = 4;
    SendItemRequest(reqid::kHeroTalismanCharm, serial, kTalismanSlot, name);
}
void TItemsArea::SendGoldDrop(int32_t amount) { link_.SendRequest(reqid::kGoldDrop, amount, 0, 0, 0); }
void TItemsArea::SendItemStackMerge(const TClientItem& carried, const TClientItem& target) {
    // The record goes in before the request leaves. Appending keeps the records in sending order,
    // which SettleStackMerge relies on when it gives an answer to the first merge it fits, and the
    // copies keep both counts as they were at sending.
    waits_.StackMerges.push_back({carried, target});
    link_.SendRequest(reqid::kItemStackMerge, carried.Serial(), target.Serial(), 0, 0);
}
void TItemsArea::SendItemStackSplit(int32_t serial, int32_t count) {
    link_.SendRequest(reqid::kItemStackSplit, serial, count, 0, 0);
}

// The serials of the three refine slots, joined by "/"; the items are kept until the answer.
void TItemsArea::SendItemRefine() {
    const auto& slots = extras_.RefineSlots;
    std::string body;
    // No slot is skipped, so a serial's place in the text is its slot's place: serials 11, 12 and
    // 13 give "11/12/13".
    for (size_t i = 0; i < slots.size(); ++i) body += (i ? "/" : "") + std::to_string(slots[i].Serial());
    // WaitsForAnswer and RefreshWaitingCopies find these items through RefineSent, so it must be
    // filled for every request sent.
    extras_.RefineSent.Sent({slots.begin(), slots.end()});
    link_.SendFrame(TextRequest(reqid::kItemRefine, body), 1);
}

}  // namespace vq

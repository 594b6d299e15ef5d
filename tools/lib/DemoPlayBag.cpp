// The demo player's bag: three potions, a sword, a ring and a stack of ore; stacks split and merged,
// and the ring or the sword put on.
#include <algorithm>

#include "core/ProtocolIds.h"
#include "lib/DemoPlay.h"
#include "lib/DemoWorldLayout.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr int kStartingPotions = 3;
constexpr size_t kStackLimitColumn = 24;  // of the standard item's numbers

int32_t StackLimit(int stdIndex) { return DemoItems()[size_t(stdIndex) - 1].columns[kStackLimitColumn]; }

std::string ItemName(int stdIndex) { return text::GbkToUtf8(GbkText(DemoItems()[size_t(stdIndex) - 1].name)); }

}  // namespace

std::string DemoPlay::StartingBag() {
    for (int i = 0; i < kStartingPotions; ++i) bag_.push_back({nextSerial_++, kDemoPotionItem});
    bag_.push_back({nextSerial_++, kDemoSwordItem});
    bag_.push_back({nextSerial_++, kDemoRingItem});
    bag_.push_back({nextSerial_++, kDemoOreItem, kDemoOreCount});
    std::vector<std::vector<uint8_t>> records;
    for (const BagItem& item : bag_) records.push_back(DemoItemRecord(item.serial, item.stdIndex, item.count));
    return DemoListFrame(DemoHeader(msgid::kBagItems), records);
}

std::vector<DemoPlay::BagItem>::iterator DemoPlay::FindBagItem(int32_t serial) {
    return std::find_if(bag_.begin(), bag_.end(), [serial](const BagItem& item) { return item.serial == serial; });
}

std::string DemoPlay::IntoBag(const BagItem& item) {
    bag_.push_back(item);
    return ItemFrame(msgid::kAddItem, item);
}

std::string DemoPlay::ItemFrame(uint16_t ident, const BagItem& item) {
    return DemoItemFrame(ident, item.serial, item.stdIndex, item.count);
}

// The stack keeps what is left; the part split off is a new stack.
std::string DemoPlay::SplitStack(int32_t serial, int32_t count) {
    const auto stack = FindBagItem(serial);
    if (stack == bag_.end() || count < 1 || count >= stack->count) {
        Say("a stack split is refused");
        return {};
    }
    stack->count -= count;
    const BagItem part{nextSerial_++, stack->stdIndex, count};
    const BagItem rest = *stack;
    bag_.push_back(part);
    Say("splits " + std::to_string(count) + " " + ItemName(part.stdIndex) + " off, " + std::to_string(rest.count) +
        " left");
    return ItemFrame(msgid::kUpdateItem, rest) + ItemFrame(msgid::kAddItem, part);
}

// The carried stack goes into the target; the client shows the merged stack when it comes.
std::string DemoPlay::MergeStacks(int32_t carriedSerial, int32_t targetSerial) {
    const auto carried = FindBagItem(carriedSerial);
    const auto target = FindBagItem(targetSerial);
    if (carried == bag_.end() || target == bag_.end() || carried == target || carried->stdIndex != target->stdIndex ||
        carried->count + target->count > StackLimit(target->stdIndex)) {
        // Both stacks leave the client until the answer: refused, each the bag holds comes back.
        Say("a stack merge is refused");
        const auto back = [](const BagItem& stack) { return ItemFrame(msgid::kAddItem, stack); };
        return (carried != bag_.end() ? back(*carried) : std::string()) +
               (target != bag_.end() && target != carried ? back(*target) : std::string());
    }
    target->count += carried->count;
    const BagItem merged = *target;
    bag_.erase(carried);
    Say("merges " + ItemName(merged.stdIndex) + " into one stack of " + std::to_string(merged.count));
    return ItemFrame(msgid::kAddItem, merged);
}

std::string DemoPlay::PutOn(int32_t serial, int32_t slot) {
    const auto item = FindBagItem(serial);
    if (item == bag_.end() || (item->stdIndex != kDemoRingItem && item->stdIndex != kDemoSwordItem)) {
        Say("putting an item on is refused");
        return DemoTextFrame(DemoHeader(msgid::kEquipRefused), {});
    }
    if (slot < 0 || static_cast<size_t>(slot) >= worn_.size()) {
        Say("putting an item on is refused");
        return DemoTextFrame(DemoHeader(msgid::kEquipRefused), {});
    }
    Say("puts on " + ItemName(item->stdIndex) + " in slot " + std::to_string(slot));
    const BagItem putOn = *item;
    bag_.erase(item);
    // What was worn there comes into the bag, as the client shows it.
    if (worn_[size_t(slot)].serial != 0) bag_.push_back(worn_[size_t(slot)]);
    worn_[size_t(slot)] = putOn;
    return DemoTextFrame(DemoHeader(msgid::kEquipAccepted, player_.feature), {});
}

// A worn item taken off goes into the bag: the bag's item first, then the answer, as a server sends
// them.
std::string DemoPlay::TakeOff(int32_t serial, int32_t slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= worn_.size() || serial == 0 || worn_[size_t(slot)].serial != serial) {
        Say("taking an item off is refused");
        return DemoTextFrame(DemoHeader(msgid::kTakeOffRefused), {});
    }
    Say("takes off " + ItemName(worn_[size_t(slot)].stdIndex) + " from slot " + std::to_string(slot));
    const BagItem item = worn_[size_t(slot)];
    worn_[size_t(slot)] = {};
    return IntoBag(item) + DemoTextFrame(DemoHeader(msgid::kTakeOffAccepted, player_.feature), {});
}

}  // namespace vq::tools

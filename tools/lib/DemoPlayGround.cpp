// The demo world's ground: a monster's drop and the items the player and the hero drop lie where they
// fell until the player, standing on one, picks it up into the bag.
#include <algorithm>

#include "core/ProtocolIds.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr int32_t kFirstGroundId = 400001;
constexpr int32_t kGroundNameColour = 216;  // white

std::string GroundName(int stdIndex) { return GbkText(DemoItems()[size_t(stdIndex) - 1].name); }

std::string GroundCell(DemoCell cell) { return std::to_string(cell.x) + "," + std::to_string(cell.y); }

}  // namespace

std::string DemoPlay::LayOnGround(const BagItem& item, DemoCell cell) {
    const GroundItem lying{kFirstGroundId + nextSerial_++, cell, item};
    ground_.push_back(lying);
    return DemoTextFrame(DemoHeader(msgid::kGroundItemShow, lying.id, cell.x, cell.y, DemoItemLooks(item.stdIndex)),
                         GroundName(item.stdIndex) + "/" + std::to_string(kGroundNameColour));
}

std::string DemoPlay::PickUp(DemoCell cell) {
    auto it = std::find_if(ground_.begin(), ground_.end(), [&](const GroundItem& item) { return item.cell == cell; });
    if (it == ground_.end() || !(cell == player_.cell)) return {};
    const GroundItem lying = *it;
    ground_.erase(it);
    Say("picks up " + text::GbkToUtf8(GroundName(lying.item.stdIndex)) + " at " + GroundCell(cell));
    return DemoTextFrame(DemoHeader(msgid::kGroundItemHide, lying.id), {}) + IntoBag(lying.item);
}

// The carried item put down on the map, from the bag or the hero's bag: it leaves it and lies where the
// player stands. The answers carry the name the client sent, which is how it finds the item it keeps for
// the drop.
std::string DemoPlay::Drop(int32_t serial, const std::string& name) {
    return DropFrom(bag_, serial, name, {msgid::kDropAccepted, msgid::kDropRefused, "the bag"});
}

std::string DemoPlay::HeroDrop(int32_t serial, const std::string& name) {
    return DropFrom(heroBag_, serial, name, {msgid::kHeroDropAccepted, msgid::kHeroDropRefused, "the hero's bag"});
}

std::string DemoPlay::DropFrom(std::vector<BagItem>& items, int32_t serial, const std::string& name, const DropAnswers& answers) {
    const auto item = std::find_if(items.begin(), items.end(), [serial](const BagItem& i) { return i.serial == serial; });
    if (item == items.end()) {
        Say(std::string("a drop is refused: ") + answers.from + " holds no such item");
        return DemoTextFrame(DemoHeader(answers.refused, serial), name);
    }
    const BagItem dropped = *item;
    items.erase(item);
    Say("drops " + text::GbkToUtf8(GroundName(dropped.stdIndex)) + " from " + answers.from + " at " + GroundCell(player_.cell));
    return DemoTextFrame(DemoHeader(answers.accepted, serial), name) + LayOnGround(dropped, player_.cell);
}

// The demo keeps no gold on the ground: the gold stays in the bag, and the chat board says so.
std::string DemoPlay::GoldDrop(int32_t amount) {
    Say("a gold drop of " + std::to_string(amount) + " is refused");
    return Gold() + BoardLine(GbkText(u8"演示世界里金币不能丢在地上。"));
}

}  // namespace vq::tools

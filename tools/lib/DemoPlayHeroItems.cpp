// The demo hero's items: a player's bag item given to the hero's bag, put on the hero, taken off into
// the hero's bag and moved back into the player's bag.
#include <algorithm>

#include "core/ProtocolIds.h"
#include "lib/DemoPlay.h"

namespace vq::tools {
namespace {

// The frame has no body, so an answer's whole content is its ident and recog, which stays 0 unless
// the caller passes one.
std::string Answer(uint16_t ident, int32_t recog = 0) { return DemoTextFrame(DemoHeader(ident, recog), {}); }

// Gives the first item with the serial, or the container's end, which callers must test before
// they dereference or erase.
template <class Items>
auto FindSerial(Items& items, int32_t serial) {
    return std::find_if(items.begin(), items.end(), [serial](const auto& item) { return item.serial == serial; });
}

}  // namespace

// The hero's looks after a put-on or take-off: the demo hero keeps the looks it came with.
int32_t DemoPlay::HeroFeature() const { return hero_.feature; }

// Recog carries the item's serial and param the slot, which only the equip and unequip requests
// use. Any other ident falls to the move into the player's bag, so the caller must route only
// these four requests here.
std::string DemoPlay::HeroItemRequest(const GateHeader& request) {
    switch (request.ident) {
        case reqid::kBagItemToHero: return GiveToHero(request.recog);
        case reqid::kHeroEquip: return HeroPutOn(request.recog, request.param);
        case reqid::kHeroUnequip: return HeroTakeOff(request.recog, request.param);
        default: return HeroItemToPlayer(request.recog);
    }
}

std::string DemoPlay::GiveToHero(int32_t serial) {
    const auto item = FindBagItem(serial);
    if (item == bag_.end()) {
        Say("giving an item to the hero is refused");
        return Answer(msgid::kHeroBagMoveRefused);
    }
    Say("gives an item to the hero");
    // The copy comes before the erase, which invalidates the iterator.
    heroBag_.push_back(*item);
    bag_.erase(item);
    return Answer(msgid::kHeroBagMoveAccepted);
}

std::string DemoPlay::HeroPutOn(int32_t serial, int32_t slot) {
    const auto item = FindSerial(heroBag_, serial);
    // The range tests must precede the indexing. Serial 0 marks a free slot, and a worn item is
    // never swapped out: with the robe that came in slot 0, a put-on there is refused until the
    // robe is taken off.
    if (item == heroBag_.end() || slot < 0 || static_cast<size_t>(slot) >= heroWorn_.size() ||
        heroWorn_[size_t(slot)].serial != 0) {
        Say("putting an item on the hero is refused");
        return Answer(msgid::kHeroEquipRefused);
    }
    Say("the hero puts on an item in slot " + std::to_string(slot));
    heroWorn_[size_t(slot)] = *item;
    heroBag_.erase(item);
    return Answer(msgid::kHeroEquipAccepted, HeroFeature());
}

std::string DemoPlay::HeroTakeOff(int32_t serial, int32_t slot) {
    // The serial must match what the slot holds. Serial 0 is refused separately because it would
    // match an empty slot and put a blank item into the bag.
    if (slot < 0 || static_cast<size_t>(slot) >= heroWorn_.size() || heroWorn_[size_t(slot)].serial != serial ||
        serial == 0) {
        Say("taking an item off the hero is refused");
        return Answer(msgid::kHeroTakeOffRefused);
    }
    Say("the hero takes off the item of slot " + std::to_string(slot));
    const BagItem item = heroWorn_[size_t(slot)];
    heroWorn_[size_t(slot)] = {};
    heroBag_.push_back(item);
    // The accepted answer carries only the looks, so the item itself follows in a second frame.
    const std::vector<uint8_t> record = DemoHeroItemRecord(item.serial, item.stdIndex, item.count);
    return Answer(msgid::kHeroTakeOffAccepted, HeroFeature()) +
           DemoTextFrame(DemoHeader(msgid::kHeroAddItem), std::string(record.begin(), record.end()));
}

std::string DemoPlay::HeroItemToPlayer(int32_t serial) {
    const auto item = FindSerial(heroBag_, serial);
    if (item == heroBag_.end()) {
        Say("moving a hero item to the bag is refused");
        // A refusal has the same ident as a success; the difference is that no item follows it.
        return Answer(msgid::kHeroItemToBagDone);
    }
    Say("moves a hero item into the bag");
    // Copied because the erase ends the item's life in the hero's bag before IntoBag takes it.
    const BagItem moved = *item;
    heroBag_.erase(item);
    return Answer(msgid::kHeroItemToBagDone) + IntoBag(moved);
}

// The hero drinks a potion of its bag; anything else it keeps.
std::string DemoPlay::HeroUse(int32_t serial) {
    const auto item = FindSerial(heroBag_, serial);
    if (item == heroBag_.end() || item->stdIndex != kDemoPotionItem) {
        Say("the hero's use of an item is refused");
        return Answer(msgid::kHeroItemUseRefused);
    }
    Say("the hero drinks a potion");
    heroBag_.erase(item);
    return Answer(msgid::kHeroItemUseAccepted);
}

}  // namespace vq::tools

// The demo player's companion hero. The first call finds no hero at hand: the gate offers the one
// stored hero for retrieval. Once retrieved, a call brings the hero beside the player with its looks,
// abilities, equipment, bag and magics; sending it away takes it off the map.
#include <string>
#include <vector>

#include "core/ProtocolIds.h"
#include "lib/ByteWriter.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr int32_t kHeroId = 500001;
constexpr uint8_t kHeroSelector = 3;
constexpr int kHeroLevel = 22, kHeroJob = 0, kHeroSex = 0;
constexpr int kHeroHp = 180, kHeroMp = 45;
constexpr int32_t kHeroLoyalty = 9950;  // hundredths of a percent
constexpr int32_t kHeroBagSlots = 20;

// The stored hero as the retrieval list carries it: name, level, sex, job, selector.
std::vector<uint8_t> StoredHero() {
    const std::string name = GbkText(u8"英雄小白");
    ByteWriter entry;
    entry.U8(static_cast<uint8_t>(name.size()));
    entry.Bytes(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
    entry.Zeros(15 - entry.Size());
    entry.U16(kHeroLevel);
    entry.U8(kHeroSex);
    entry.U8(kHeroJob);
    entry.U8(kHeroSelector);
    return entry.Take();
}

// The hero's 68-byte ability block: level, five ranges, health, magic, experience, weights.
std::vector<uint8_t> HeroAbility() {
    ByteWriter block;
    block.U16(kHeroLevel);
    for (auto [low, high] : {std::pair{3, 8}, {1, 4}, {6, 14}, {0, 2}, {0, 3}}) {
        block.U16(static_cast<uint16_t>(low));
        block.U16(static_cast<uint16_t>(high));
    }
    block.I32(kHeroHp);
    block.I32(kHeroMp);
    block.I32(kHeroHp);
    block.I32(kHeroMp);
    block.I32(3400);  // experience and the next level's
    block.I32(12000);
    for (uint16_t weight : {18, 150, 12, 60, 9, 40}) block.U16(weight);
    block.U16(20);  // liquor progress and capacity
    block.U16(80);
    block.Zeros(6);
    return block.Take();
}

// A magic record of the hero: level, id, name and icon number (the name field ends before the
// effect kind and the icon).
std::vector<uint8_t> HeroMagic(const DemoHeroMagic& magic) {
    constexpr size_t kNameMax = 12;
    const std::string gbk = text::GbkSafeCut(GbkText(magic.name), kNameMax);
    ByteWriter record;
    record.U8(0);
    record.U8(magic.level);
    record.Zeros(6);
    record.U16(magic.id);
    record.U8(static_cast<uint8_t>(gbk.size()));
    record.Bytes(std::span(reinterpret_cast<const uint8_t*>(gbk.data()), gbk.size()));
    record.Zeros(kNameMax - gbk.size());
    record.U8(0);
    record.U8(magic.icon);
    record.Zeros(88 - record.Size());
    return record.Take();
}

}  // namespace

std::string DemoPlay::HeroRequest(const GateHeader& request, const std::string& body) {
    switch (request.ident) {
        case reqid::kHeroCall:
            if (heroPresent_) return {};
            if (!heroRetrieved_) {
                Say("the stored hero is offered");
                return DemoListFrame(DemoHeader(msgid::kRetrievableHeroes), {StoredHero()});
            }
            return HeroArrives();
        case reqid::kRetrieveHero:
            if (request.recog != kHeroSelector) return {};
            heroRetrieved_ = true;
            Say("the hero " + text::GbkToUtf8(body) + " is retrieved");
            return SystemLine(GbkText(u8"英雄已取回，可以召唤了。"));
        case reqid::kHeroDismiss:
            if (!heroPresent_) return {};
            heroPresent_ = false;
            Say("the hero leaves the player");
            return DemoTextFrame(DemoHeader(msgid::kHeroGone), "") +
                   DemoActionFrame(msgid::kDisappear, hero_);
        default:  // the hero's acknowledgements
            return {};
    }
}

// Everything the hero brings when it comes: its creature, looks, values, equipment, bag and magics.
std::string DemoPlay::HeroArrives() {
    heroPresent_ = true;
    // One cell right of the player.
    hero_ = {kHeroId, {player_.cell.x + 1, player_.cell.y}, player_.dir, player_.feature, {}, 255, kHeroHp, kHeroHp};
    Say("the hero stands beside the player");
    // The hero's cell and direction; its looks and abilities follow.
    std::string out = DemoTextFrame(DemoHeader(msgid::kHeroAppear, hero_.id, hero_.cell.x, hero_.cell.y, hero_.dir), "");
    out += DemoCreatureFrame(msgid::kHeroLook, hero_, false);
    const std::vector<uint8_t> ability = HeroAbility();
    out += DemoTextFrame(DemoHeader(msgid::kHeroAbility, kHeroSex, 0, kHeroJob, kHeroLoyalty),
                         std::string(ability.begin(), ability.end()));
    out += DemoTextFrame(DemoHeader(msgid::kHeroSubAbility, 2, 15 | 18 << 8, 1 | 2 << 8, 1 | 1 << 8), "");
    out += DemoTextFrame(DemoHeader(msgid::kHeroBagCount, kHeroBagSlots), "");
    // What it wears and carries, kept for the answers to the hero item requests.
    heroWorn_ = {};
    heroWorn_[0] = {nextSerial_++, kDemoRobeItem};
    heroWorn_[1] = {nextSerial_++, kDemoSwordItem};
    heroBag_ = {{nextSerial_++, kDemoPotionItem}, {nextSerial_++, kDemoRingItem}};
    out += DemoSlotListFrame(DemoHeader(msgid::kHeroEquipment),
                             {{0, DemoHeroItemRecord(heroWorn_[0].serial, heroWorn_[0].stdIndex, heroWorn_[0].count)},
                              {1, DemoHeroItemRecord(heroWorn_[1].serial, heroWorn_[1].stdIndex, heroWorn_[1].count)}});
    std::vector<std::vector<uint8_t>> bag;
    for (const BagItem& item : heroBag_) bag.push_back(DemoHeroItemRecord(item.serial, item.stdIndex, item.count));
    out += DemoListFrame(DemoHeader(msgid::kHeroBagItems), bag);
    std::vector<std::vector<uint8_t>> magics;
    for (const DemoHeroMagic& magic : kDemoHeroMagics) magics.push_back(HeroMagic(magic));
    out += DemoListFrame(DemoHeader(msgid::kHeroMagicList), magics);
    return out + HeroMeridiansOnArrival();
}

}  // namespace vq::tools

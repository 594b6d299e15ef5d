// The demo player's spells, potions and attack mode: the spell list sent on entering, a cast answered
// with its effect (a bolt that hurts the monster it hits, a heal, a wall of fire that hurts the
// monsters on and beside its cell), a potion from the bag or the belt that restores health, and the
// attack mode, sent on entering and moved on by Ctrl+H.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "core/ProtocolIds.h"
#include "lib/ByteWriter.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr int kSpellLevel = 3;
constexpr int kMagicRecordBytes = 88;
constexpr size_t kMagicNameMax = 12;
constexpr int kTrainingMaxima[] = {100, 200, 300, 400, 500};
constexpr uint32_t kSpellDelayMs = 800;

constexpr const char8_t* kAttackModes[] = {u8"全体攻击模式", u8"和平攻击模式", u8"编组攻击模式", u8"行会攻击模式",
                                           u8"红名攻击模式"};

// The 88-byte magic record: hot key, level, training, id, name, effect kind and number, mana,
// training maxima, delay, class.
std::vector<uint8_t> MagicRecord(const DemoSpell& spell) {
    const std::string name = text::GbkSafeCut(GbkText(spell.name), kMagicNameMax);
    ByteWriter record;
    record.U8(static_cast<uint8_t>(spell.key));
    record.U8(kSpellLevel);
    record.Zeros(2);
    record.I32(0);  // training
    record.U16(spell.id);
    record.U8(static_cast<uint8_t>(name.size()));
    record.Bytes({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
    record.Zeros(kMagicNameMax - name.size());
    record.U8(spell.kind);
    record.U8(spell.effect);
    record.Zeros(1);
    record.U16(static_cast<uint16_t>(spell.cost));
    record.Zeros(8);
    for (int maximum : kTrainingMaxima) record.I32(maximum);
    record.I32(static_cast<int32_t>(kSpellDelayMs));
    std::vector<uint8_t> bytes = record.Take();
    bytes.resize(kMagicRecordBytes);
    return bytes;
}

const DemoSpell* SpellById(int32_t id) {
    const auto found = std::find_if(std::begin(kDemoSpells), std::end(kDemoSpells),
                                    [id](const DemoSpell& spell) { return spell.id == id; });
    return found == std::end(kDemoSpells) ? nullptr : found;
}

std::string CellText(DemoCell cell) { return std::to_string(cell.x) + "," + std::to_string(cell.y); }

}  // namespace

std::string DemoPlay::SpellList() const {
    std::vector<std::vector<uint8_t>> records;
    for (const DemoSpell& spell : kDemoSpells) records.push_back(MagicRecord(spell));
    return DemoListFrame(DemoHeader(msgid::kMagicList), records);
}

std::string DemoPlay::Vitals() const {
    return DemoTextFrame(DemoHeader(msgid::kHealthSpell, player_.id, player_.hp, mp_, player_.maxHp), {});
}

std::string DemoPlay::Cast(const GateHeader& request) {
    const DemoSpell* spell = SpellById(request.tag);
    if (!spell || mp_ < spell->cost) {
        Say("a spell is refused");
        return DemoActionReply(false);
    }
    mp_ -= spell->cost;
    // A spell without a target names the caster's direction where the cell would be: it lands on the
    // caster.
    const bool onCaster = spell->kind == kDemoSelfKind;
    const DemoCell target =
        onCaster ? player_.cell
                 : DemoCell{request.recog & 0xFFFF, static_cast<int32_t>(static_cast<uint32_t>(request.recog) >> 16)};
    const int32_t targetId = static_cast<int32_t>((request.param & 0xFFFF) | (request.series & 0xFFFF) << 16);
    Say("casts " + text::GbkToUtf8(GbkText(spell->name)) + " at " + CellText(target));

    std::string out = DemoActionReply(true);
    if (onCaster) {
        // The caster's own spell action, which the fire message below sets off.
        out += DemoTextFrame(DemoHeader(msgid::kSpell, player_.id, target.x, target.y, spell->effect),
                             std::to_string(spell->id | kSpellLevel << 16));
    }
    ByteWriter fired;
    fired.I32(onCaster ? player_.id : targetId);
    const std::vector<uint8_t> firedBytes = fired.Take();
    out += DemoTextFrame(DemoHeader(msgid::kMagicFire, player_.id, target.x, target.y, spell->kind | spell->effect << 8),
                         std::string(firedBytes.begin(), firedBytes.end()));

    if (onCaster) {
        player_.hp = std::min(player_.maxHp, player_.hp + spell->power);
        Say("heals to " + std::to_string(player_.hp));
        return out + Vitals();
    }
    // A bolt hurts the monster on its cell; the wall of fire every monster on or beside its cell.
    const int reach = spell->kind == kDemoGroundKind ? 1 : 0;
    for (size_t i = 0; i < monsters_.size(); ++i) {
        const DemoCell cell = monsters_[i].cell;
        if (clocks_[i].dead || std::abs(cell.x - target.x) > reach || std::abs(cell.y - target.y) > reach) continue;
        out += Damage(i, spell->power, "burns ");
    }
    return out + Vitals();
}

std::string DemoPlay::UseItem(int32_t serial) {
    const auto found = std::find_if(bag_.begin(), bag_.end(), [serial](const BagItem& item) { return item.serial == serial; });
    if (found == bag_.end() || found->stdIndex != kDemoPotionItem) {
        Say("an item use is refused");
        return DemoTextFrame(DemoHeader(msgid::kItemUseRefused), {});
    }
    bag_.erase(found);
    player_.hp = std::min(player_.maxHp, player_.hp + kDemoPotionHealth);
    Say("drinks a potion, the player has " + std::to_string(player_.hp));
    return DemoTextFrame(DemoHeader(msgid::kItemUseAccepted), {}) + Vitals();
}

std::string DemoPlay::AttackMode() const {
    // The bar shows what follows the first ":" after a "[".
    return DemoTextFrame(DemoHeader(msgid::kBottomBarText),
                         GbkText(u8"攻击模式:") + GbkText(kAttackModes[attackMode_]) + "]");
}

std::string DemoPlay::NextAttackMode() {
    attackMode_ = (attackMode_ + 1) % std::size(kAttackModes);
    const std::string mode = GbkText(kAttackModes[attackMode_]);
    Say("the attack mode is now " + text::GbkToUtf8(mode));
    // The system line has 150 px up to the screen's right edge.
    return AttackMode() + SystemLine(GbkText(u8"已改为") + mode);
}

}  // namespace vq::tools

// Casting the player's magics: a magic hot key waits for the next frame and is cast at the mouse. A
// magic without a target goes out at once; one with a target is predicted like every own action.
// Before a poison or amulet magic the right supply is put on.
#include <random>

#include "actors/Actor.h"
#include "actors/ActorKinds.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/ClMainInput.h"
#include "core/ProtocolIds.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareMagic.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// Tested against the player's State in CastMagic, only on the path that queues a spell. Magics
// sent at once have left the method before that test.
constexpr int32_t kActionForbiddenBit = 1 << 26;
constexpr uint32_t kFireHitMagicWaitMs = 10000;
// The player's body on the screen: magics aim from here.
constexpr int32_t kBodyScreenX = 390;
constexpr int32_t kBodyScreenY = 175;
constexpr uint8_t kSupplyKind = 25;
constexpr size_t kAmuletSlot = 5;
constexpr size_t kSupplySlot = 9;
// The supply search begins at this bag slot, so supplies lying in slots 0 to 5 are not picked.
constexpr size_t kFirstBagSlot = 6;

// The fields of the magic record a cast reads.
struct MagicFields {
    uint16_t id;
    uint8_t level;
    bool needsTarget;
    int32_t effect;
    int32_t cost;
    uint32_t delay;
};

// Reads the raw record at fixed byte offsets, which must follow the record's layout. The cost is
// the sum of two fields: 20 at offset 26 and 5 at offset 60 make 25.
MagicFields Fields(const TClientMagic& magic) {
    bytes::ByteReader r(magic.Bytes());
    return {magic.MagicId(), magic.Level(), r.U8(23) != 0, r.U8(24), r.U16(26) + r.U8(60), r.U32(56)};
}

// CastMagic stamps these as cast and then stops, so nothing is sent for them.
bool PassiveMagic(uint16_t id) { return InList(id, {3, 4, 7, 67}); }
// These two go out directly even when marked as needing a target, without the cell, pause and
// action checks.
bool CastAtOnce(uint16_t id) { return InList(id, {69, 96}); }
// Magics that do not count as an attack for the recent-combat state.
bool PeacefulMagic(uint16_t id) {
    return InList(id, {2, 12, 14, 15, 16, 17, 18, 19, 21, 25, 26, 28, 29, 30, 31});
}

// The magic's record in the list, to stamp its last cast.
TClientMagic* OwnRecord(const TClientMagic* magic) {
    // Compares addresses, not ids: the caller holds a const pointer and needs the writable record
    // behind it. A record from outside this list gives null and is not stamped.
    for (TClientMagic& m : MagicLists.MagicList) {
        if (&m == magic) return &m;
    }
    return nullptr;
}

bool NameHas(const TClientItem& item, const std::string& part) {
    return !item.IsEmpty() && item.Std.Kind() == kSupplyKind && item.Std.Name().find(part) != std::string::npos;
}

}  // namespace

// Expects a key from F1 on; F1 maps to '1'. Without a magic on the key it returns false and leaves
// the key alone. Otherwise the key is used up, even when the waits below keep the cast from being
// stored.
bool TPlayerInput::MagicKeyDown(uint16_t& key, bool ctrl) {
    const TClientMagic* magic = form_.ItemsArea().GetMagicByKey(static_cast<char>('1' + (key - window::kVkF1)));
    if (!magic) return false;
    const uint32_t now = sys::TickMs();
    // With a base interval of 500 and a delay of 300, more than 1000 ms must have passed since
    // this magic's last cast. The last spell of any kind sent by CastMagic must also be over 1000
    // ms old.
    const uint32_t wait = static_cast<uint32_t>(Input.SpellBaseInterval) + Fields(*magic).delay + 200;
    if (magic->LastCast().Since(now) > wait && Guards.LastSpellTick.Since(now) > 1000) {
        // Subtracting 100 marks Ctrl within the same field: F1 to F8 are 112 to 119, and with Ctrl
        // 12 to 19, so the ranges cannot meet. CastPendingMagicKey undoes this.
        PendingMagicKey = ctrl ? static_cast<uint16_t>(key - 100) : key;
    }
    key = 0;
    return true;
}

// Turns the stored key back into a hot key character: F3 (114) gives '3', Ctrl+F3 (14) gives 'G'.
// Zero, the idle value, fits neither range and ends the method.
void TPlayerInput::CastPendingMagicKey() {
    const uint16_t key = PendingMagicKey;
    char hotKey = 0;
    if (key >= window::kVkF1 && key < window::kVkF1 + 8) hotKey = static_cast<char>('1' + (key - window::kVkF1));
    if (key >= window::kVkF1 - 100 && key < window::kVkF1 - 100 + 8) {
        hotKey = static_cast<char>('E' + (key - (window::kVkF1 - 100)));
    }
    if (hotKey == 0) return;
    CastMagic(Input.MouseX, Input.MouseY, form_.ItemsArea().GetMagicByKey(hotKey));
    // Cleared whatever CastMagic did, so a refused cast is not tried again in the next frame.
    PendingMagicKey = 0;
    Walk.WalkTargetX = -1;
}

void TPlayerInput::CastMagic(int32_t x, int32_t y, const TClientMagic* magic) {
    TActor* player = Actors.PlayerActor;
    if (!player || !magic || player->MountCode != 0) return;
    const MagicFields f = Fields(*magic);
    // Only magics with a target, other than 69, are held back here for lack of MP; the others go
    // on to the server without this check.
    if (player->Abil.MP < f.cost && f.needsTarget && f.id != 69) {
        form_.DrawScreen().AddSystemLine(GbkText(u8"魔法值不够！！！"));
        return;
    }
    const uint32_t now = sys::TickMs();
    // Stamped before the later checks, so a cast that one of them stops still starts this magic's
    // wait in MagicKeyDown.
    if (TClientMagic* own = OwnRecord(magic)) own->MarkCast(now);
    if (PassiveMagic(f.id)) return;

    if (!f.needsTarget) {
        // Magic 26 has a wait of its own, counted from FireHitTick.
        if (f.id == 26 && HitFlags.FireHitTick.Since(now) < kFireHitMagicWaitMs) return;
        if (Guards.LastSpellTick.Since(now) <= static_cast<uint32_t>(Input.SpellBaseInterval)) return;
        Guards.LastSpellTick.Mark(now);
        SendSpellMsg(reqid::kActSpell, player->Dir, 0, f.id, 0);
        return;
    }
    const int32_t dir = AngleDirection8(kBodyScreenX, kBodyScreenY, x, y);
    // Runs before the spell is sent or queued, so the equip request goes ahead of the cast that
    // needs the supply.
    EnsureSpellSupply(*magic);
    TActor* target = Actors.FocusedActor;
    Actors.MagicTargetActor = target;
    if (CastAtOnce(f.id)) {
        SendSpellMsg(reqid::kActSpell, player->Dir, 0, f.id, 0);
        return;
    }
    // A dead target, or one no longer in the scene, is dropped in both places; the cast then aims
    // at the cell under the mouse with target id 0.
    if (target && (target->Dead || !Scene()->IsActorInList(target))) target = Actors.MagicTargetActor = nullptr;
    int32_t targetX = target ? target->CellX : 0;
    int32_t targetY = target ? target->CellY : 0;
    if (!target) Scene()->ScreenToCell(x, y, targetX, targetY);
    const int32_t targetId = target ? static_cast<int32_t>(target->RecogId) : 0;
    if ((player->State & kActionForbiddenBit) != 0) return;
    if (now - Guards.ActionPauseStart <= Guards.ActionPauseTime || !CanSendAction()) return;

    Guards.LastSpellTick.Mark(now);
    auto spell = std::make_unique<TSpellInfo>();
    spell->EffectNum = f.effect;
    // At level 4 these two magics replace the effect number from their record.
    if (f.level == 4 && f.id == 13) spell->EffectNum = 100;
    if (f.level == 4 && f.id == 45) spell->EffectNum = 101;
    spell->MagicId = f.id;
    if (!PeacefulMagic(f.id)) Input.LastAttackSpellTick.Mark(now);
    static std::minstd_rand random{std::random_device{}()};
    const bool human = target && (target->Race == 0 || target->Race == 1 || target->Race == 150);
    // Against races 0, 1 and 150 the delay is random, from 300 to 1399 ms; otherwise it is zero.
    Guards.SpellWalkDelay = human ? 300 + static_cast<uint32_t>(random() % 1100) : 0;
    player->QueueMsg(reqid::kActSpell, targetX, targetY, dir, 0, targetId, {}, 0, std::move(spell));
}

// Does nothing while an equip request is unanswered, since the records of waiting items would be
// overwritten.
void TPlayerInput::EnsureSpellSupply(const TClientMagic& magic) {
    const uint16_t id = magic.MagicId();
    const bool poison = InList(id, {6, 93});
    const bool amulet = InList(id, {13, 14, 15, 17, 18, 19, 30});
    if (ItemWaits.EquipRequestWaits() || !(poison || amulet)) return;
    std::string itemClass;
    std::string wanted;
    if (poison) {
        itemClass = GbkText(u8"药");
        wanted = GbkText(poisonGreyNext_ ? u8"灰" : u8"黄");
        // Flips on each poison cast that gets this far, whether or not the wanted colour is found,
        // so the two colours alternate.
        poisonGreyNext_ = !poisonGreyNext_;
    } else {
        itemClass = GbkText(u8"符");
        wanted = GbkText(u8"护身符");
    }
    if (NameHas(ItemTables.EquipSlots[kSupplySlot], wanted)) return;

    TClientItem& amuletSlot = ItemTables.EquipSlots[kAmuletSlot];
    // Any item of the same class is taken off, not just the wanted one. The name and serial are
    // sent and the item is copied to SupplyTakeOff before the slot is cleared. Slot 5 is recorded
    // there as -6.
    if (NameHas(amuletSlot, itemClass)) {
        // The take-off waits in a record of its own: the put-on below waits in PendingEquipItem.
        form_.ItemsArea().SendUnequipItem(static_cast<int32_t>(kAmuletSlot), amuletSlot.Std.Name(), amuletSlot.Serial());
        ItemWaits.SupplyTakeOff = {-1 - static_cast<int32_t>(kAmuletSlot), amuletSlot};
        amuletSlot = {};
        ItemWaits.EquipPendingFlag = 1;
        TidyBag();
    }
    for (size_t slot = kFirstBagSlot; slot < kBagSlotCount; ++slot) {
        TClientItem& item = ItemTables.BagSlots[slot];
        // Nor one a waiting request sent (a bag list may show it again).
        if (!NameHas(item, itemClass) || !NameHas(item, wanted) || TItemsArea::WaitsForAnswer(item)) continue;
        form_.ItemsArea().SendEquipItem(static_cast<int32_t>(kSupplySlot), item.Std.Name(), item.Serial());
        ItemWaits.EquipPendingFlag = 1;
        // The item must be copied here before the bag slot is emptied, or nothing would be left to
        // put on or give back when the answer comes.
        ItemWaits.PendingEquipItem = {static_cast<int32_t>(kSupplySlot), item};
        item = {};
        TidyBag();
        break;
    }
}

}  // namespace vq

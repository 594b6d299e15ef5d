// The hero's equipment and bag messages and the answers to the hero item requests. Every item comes
// as a whole 396-byte item record; the item waiting for an answer is parked in Hero.HeroPendingItem.
#include "core/ClMainHero.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/MessageRecords.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr int32_t kHeroEquipSlots = 16;
constexpr int32_t kHeroBagAckBase = 15;

TClientItem HeroItemOf(std::string_view code) { return TClientItem::FromBytes(ReadBodyRecord<kClientItemSize>(code)); }

bool EquipSlotInRange(int32_t slot) { return slot >= 0 && slot < kHeroEquipSlots; }

void ClearPending(THeroState& hero) {
    hero.HeroPendingItem = TMovingItem{};
    hero.HeroPendingItemTaken = false;
}

// Whether a hero request waiting for its answer holds the item (a hero list showed it again meanwhile,
// and the player sent it on), or the hero wears it.
bool HeroRequestHolds(const TClientItem& item) {
    const auto same = [&](const TClientItem& held) { return !held.IsEmpty() && SameItem(held, item); };
    const auto& uses = ItemWaits.HeroUses;
    return same(Hero.HeroPendingItem.Item) || FindDroppingItem(item.Std.Name(), item.Serial()) ||
           std::any_of(uses.begin(), uses.end(), [&](const TItemWaits::THeroUse& u) { return same(u.Item); }) ||
           std::any_of(Slots.HeroEquipSlots.begin(), Slots.HeroEquipSlots.end(), same);
}

// Hero equipment slots holding the same item are emptied, or take the new state of the item.
void ClearHeroEquipped(const TClientItem& item) {
    for (TClientItem& slot : Slots.HeroEquipSlots)
        if (!slot.IsEmpty() && SameItem(slot, item)) slot = TClientItem{};
}
void RefreshHeroEquipped(const TClientItem& item) {
    for (TClientItem& slot : Slots.HeroEquipSlots)
        if (!slot.IsEmpty() && SameItem(slot, item)) slot = item;
}

void HeroFeatureChanged(int32_t feature) {
    TActor* hero = Actors.CompanionActor;
    if (!hero) return;
    hero->Feature = feature;
    hero->DecodeFeature();
}

// A refused take-off puts the item back into the equipment slot it came from (index -1..-16); a
// parked player item (any other index) goes back into the player's bag, unless it shows there or on
// the mouse already.
void ReturnRefusedTakeOff(const TMovingItem& pending) {
    if (pending.Item.IsEmpty()) return;
    const int32_t slot = -(pending.Index + 1);
    if (EquipSlotInRange(slot)) Slots.HeroEquipSlots[static_cast<size_t>(slot)] = pending.Item;
    else GiveBackToBag(pending.Item);
}

// The pairs of slot and item of the whole equipment; a pair whose slot is not 0..15 is skipped.
void FillHeroEquipment(const std::string& body) {
    Slots.HeroEquipSlots.fill(TClientItem{});
    const std::vector<std::string> fields = SplitAllFields(body, "/");
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        const int32_t slot = TextToIntDef(fields[i], -1);
        if (EquipSlotInRange(slot)) Slots.HeroEquipSlots[static_cast<size_t>(slot)] = HeroItemOf(fields[i + 1]);
    }
}

// Several items removed: pairs of name and serial, up to the first pair with an empty field.
void RemoveNamedHeroItems(const std::string& text, const std::function<void(const TClientItem&)>& taken) {
    const std::vector<std::string> fields = SplitAllFields(text, "/");
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].empty() || fields[i + 1].empty()) return;
        TClientItem named;
        named.Std.SetName(fields[i]);
        named.SetSerial(TextToIntDef(fields[i + 1], 0));
        taken(named);
    }
}

}  // namespace

void THeroArea::HeroItemMessage(const TMessageHeader& msg, const std::string& body) {
    TMovingItem& pending = hero_.HeroPendingItem;
    switch (msg.Ident) {
        case msgid::kHeroEquipAccepted:
            // Worn now: out of the hero bag a hero list showed it in meanwhile, or off the mouse.
            HeroFeatureChanged(msg.Recog);
            ForgetHeroCopies(pending.Item);
            if (!pending.Item.IsEmpty() && EquipSlotInRange(pending.Index))
                Slots.HeroEquipSlots[static_cast<size_t>(pending.Index)] = pending.Item;
            ClearPending(hero_);
            return;
        case msgid::kHeroEquipRefused:
            ReturnHeroItem(pending.Item);
            ClearPending(hero_);
            return;
        case msgid::kHeroBagMoveAccepted:
        case msgid::kHeroBagMoveAcceptedSecond: {
            // The player's item is the hero's: out of the player's bag a bag list showed it in meanwhile, and
            // off the mouse that picked that copy up.
            const TClientItem given = pending.Item;
            ClearPending(hero_);
            if (!given.IsEmpty()) {
                RemoveBagItem(given.Std.Name(), given.Serial());
                ForgetCarriedItem(given);
            }
            PutHeroBagItem(given);
            return;
        }
        case msgid::kHeroTakeOffAccepted:
            // Off now: out of the slot an equipment list showed it in meanwhile (the hero bag has it).
            HeroFeatureChanged(msg.Recog);
            if (!pending.Item.IsEmpty()) ClearHeroEquipped(pending.Item);
            ClearPending(hero_);
            return;
        case msgid::kHeroTakeOffRefused:
            ReturnRefusedTakeOff(pending);
            ClearPending(hero_);
            return;
        case msgid::kHeroBagMoveRefused:
            // The player's item would vanish: it goes back into the player's bag, unless it shows there or
            // on the mouse (a bag list showed it meanwhile and the player picked it up).
            if (!pending.Item.IsEmpty()) GiveBackToBag(pending.Item);
            ClearPending(hero_);
            return;
        case msgid::kHeroItemToBagDone:
        case msgid::kHeroPendingClearedA:
        case msgid::kHeroPendingClearedB: {
            // The answers of the quick move and of the item laid on the worn amulet (5061) act alike. A
            // quick move's, refused or accepted alike: unless the player's bag has named the item already,
            // it shows in the hero bag again (once) until the bag names it.
            if (form_.ItemsArea().CombinationAnswered()) return;
            const TClientItem moved = ItemWaits.PendingEquipItem.Item;
            ItemWaits.PendingEquipItem = TMovingItem{};
            if (moved.IsEmpty() || !SameItem(moved, hero_.QuickMovedItem)) return;
            hero_.QuickMoveAnswerTick.Mark(sys::TickMs());
            if (!HeroRequestHolds(moved)) ReturnHeroItem(moved);
            return;
        }
        case msgid::kHeroBagCount:
            Slots.HeroBagCount = std::clamp<int32_t>(msg.Recog, 0, static_cast<int32_t>(Slots.HeroBagSlots.size()));
            return;
        case msgid::kHeroEquipment:
            FillHeroEquipment(body);
            return;
        case msgid::kHeroBagItems:
            ClientGetHeroBagItems(msg, body);
            return;
        default:
            HeroBagChangeMessage(msg, body);
            return;
    }
}

void THeroArea::HeroBagChangeMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kHeroAddItem: {
            if (body.empty()) return;
            const TClientItem item = HeroItemOf(body);
            PutHeroBagItem(item);
            form_.DrawScreen().AddSystemLine(GbkText(u8"英雄 ") + item.Std.Name() + GbkText(u8" 被发现."));
            return;
        }
        case msgid::kHeroDeleteItem:
            if (!body.empty()) HeroItemTaken(HeroItemOf(body));
            return;
        case msgid::kHeroUpdateItem: {
            if (body.empty()) return;
            const TClientItem item = HeroItemOf(body);
            RefreshHeroBagItem(item);
            RefreshHeroEquipped(item);
            // The hero's mouse and a copy a waiting request keeps show the new values too.
            TMovingItem& carried = ItemExtras.HeroCarriedItem;
            if (ItemExtras.HeroCarriedActive && SameItem(carried.Item, item)) carried.Item = item;
            TItemsArea::RefreshWaitingCopies(item);
            return;
        }
        case msgid::kHeroDeleteItems:
            if (!body.empty())
                RemoveNamedHeroItems(DecodeBodyText(body), [this](const TClientItem& item) { HeroItemTaken(item); });
            return;
        case msgid::kHeroItemUseAccepted:
        case msgid::kHeroItemUseRefused: {
            // The oldest use's answer: spent wherever it shows, or shown again.
            auto& uses = ItemWaits.HeroUses;
            if (uses.empty()) return;
            const TClientItem used = uses.front().Item;
            uses.pop_front();
            if (msg.Ident == msgid::kHeroItemUseAccepted) HeroItemTaken(used);
            else ReturnHeroItem(used);
            TidyHeroBag();
            return;
        }
        case msgid::kHeroEquipDurability: {
            if (!EquipSlotInRange(msg.Param)) return;
            TClientItem& slot = Slots.HeroEquipSlots[static_cast<size_t>(msg.Param)];
            if (slot.IsEmpty()) return;
            slot.SetDurability(static_cast<uint16_t>(msg.Recog));
            slot.SetMaxDurability(static_cast<uint16_t>(msg.Tag));
            return;
        }
        case msgid::kHeroDropAccepted: {
            // On the ground: also out of the hero bag a hero list showed it in meanwhile.
            const std::string name = DecodeBodyText(body);
            ForgetDroppingItem(name, msg.Recog);
            TClientItem dropped;
            dropped.Std.SetName(name);
            dropped.SetSerial(msg.Recog);
            ForgetHeroCopies(dropped);
            return;
        }
        case msgid::kHeroDropRefused: {
            const std::string name = DecodeBodyText(body);
            if (const TClientItem* kept = FindDroppingItem(name, msg.Recog)) {
                ReturnHeroItem(*kept);
                ForgetDroppingItem(name, msg.Recog);
            }
            return;
        }
        case msgid::kHeroCarriedDropped:
        case msgid::kHeroCarriedBack:
            CharmAnswered(msg.Ident == msgid::kHeroCarriedDropped);
            return;
        default:
            form_.LogUnhandledMessage(msg);
            return;
    }
}

// The answer to a charm laid on the talisman (5058): spent (5059) or kept (5060). It names no item: the
// charm sent leaves the mouse or the hero bag where the player laid it meanwhile, or goes from the mouse
// into the hero bag; the mouse's other item stays. With no charm waiting the answer changes nothing.
void THeroArea::CharmAnswered(bool spent) {
    const TClientItem charm = hero_.HeroPendingItem.Item;
    ClearPending(hero_);
    if (charm.IsEmpty()) return;
    if (spent) {
        ForgetHeroCopies(charm);
        return;
    }
    TMovingItem& carried = ItemExtras.HeroCarriedItem;
    if (!ItemExtras.HeroCarriedActive || !SameItem(carried.Item, charm)) return;
    ItemExtras.HeroCarriedActive = false;
    carried = TMovingItem{};
    PutHeroBagItem(charm);
}

// The server took the hero's item (5035, 5051, a use's acceptance): every copy and every hold of it ends. A waiting
// request that named it still waits for its answer, which then gives nothing back.
void THeroArea::HeroItemTaken(const TClientItem& item) {
    if (item.IsEmpty()) return;
    if (SameItem(hero_.QuickMovedItem, item)) hero_.ForgetQuickMove();
    // The quick move waits in the player's put-on record.
    TMovingItem& moving = ItemWaits.PendingEquipItem;
    if (!moving.Item.IsEmpty() && SameItem(moving.Item, item)) moving = {TItemWaits::kWaitItemTaken, TClientItem{}};
    ForgetHeroCopies(item);
    ForgetDroppingItem(item.Std.Name(), item.Serial());
    if (SameItem(hero_.HeroPendingItem.Item, item)) {
        hero_.HeroPendingItem = TMovingItem{};
        hero_.HeroPendingItemTaken = true;
    }
    for (TItemWaits::THeroUse& use : ItemWaits.HeroUses)
        if (SameItem(use.Item, item)) use = {TClientItem{}, use.Sent, true};
}

bool THeroArea::QuickMoveRead() {
    if (hero_.QuickMovedItem.IsEmpty()) return false;
    const TickStamp& answered = hero_.QuickMoveAnswerTick;
    if (!answered.Marked() || answered.Since(sys::TickMs()) <= TItemWaits::kHeroAnswerMs) return true;
    hero_.ForgetQuickMove();
    return false;
}

void THeroArea::BagNamed(const TClientItem& item, bool fresh) {
    if (item.IsEmpty() || !QuickMoveRead()) return;
    const TClientItem moved = hero_.QuickMovedItem;
    if (SameItem(moved, item)) return HeroItemTaken(item);
    // The rest of a merge in part comes as new stacks after the stack it filled; a new stack of the name
    // before that (the player's own split or merge) is not the move's.
    if (fresh && hero_.QuickMoveStackFilled && item.Std.Name() == moved.Std.Name())
        QuickMovedCountBack(static_cast<uint16_t>(item.ItemValue(1)));
}

void THeroArea::BagStackGrew(const TClientItem& stack, uint16_t by) {
    if (stack.IsEmpty() || by == 0 || !QuickMoveRead()) return;
    const TClientItem moved = hero_.QuickMovedItem;
    if (stack.Std.Name() != moved.Std.Name()) return;
    if (by == static_cast<uint16_t>(moved.ItemValue(1))) return HeroItemTaken(moved);
    if (static_cast<uint16_t>(stack.ItemValue(1)) + by != stack.Std.StackLimit()) return;
    // The filled stack starts the count that comes back.
    hero_.QuickMoveStackFilled = true;
    hero_.QuickMoveCountBack = 0;
    QuickMovedCountBack(by);
}

void THeroArea::QuickMovedCountBack(uint16_t by) {
    const TClientItem moved = hero_.QuickMovedItem;
    const auto count = static_cast<uint16_t>(moved.ItemValue(1));
    // A part larger than what is still out is another stack's.
    if (by == 0 || by > count - hero_.QuickMoveCountBack) return;
    hero_.QuickMoveCountBack = static_cast<uint16_t>(hero_.QuickMoveCountBack + by);
    if (hero_.QuickMoveCountBack == count) HeroItemTaken(moved);
}

void THeroArea::WholeListCame() {
    if (!SameItem(ItemWaits.PendingEquipItem.Item, hero_.QuickMovedItem)) hero_.ForgetQuickMove();
}

// The whole hero bag: a carried hero item goes back first; flag 0 empties the bag; every item is put
// in; the server hears flag + 15 and the bag is tidied. A listed item is the hero's: the player's bag
// and mouse let go of a copy a bag list showed before the server carried out the gift to the hero. A
// whole bag without the quick-moved item says it left the hero (into the player's bag or a stack
// there): its copies end; with it, after the quick move's answer, it stays the hero's.
void THeroArea::ClientGetHeroBagItems(const TMessageHeader& msg, const std::string& body) {
    if (TFrmDlg* dialogs = Dialogs(); ItemExtras.HeroCarriedActive && dialogs) dialogs->ReturnCarriedHeroItem();
    const int32_t flag = msg.Series & 0xFF;
    if (flag == 0) Slots.HeroBagSlots.fill(TClientItem{});
    const TClientItem moved = QuickMoveRead() ? hero_.QuickMovedItem : TClientItem{};
    bool movedListed = false;
    for (const std::string& field : SplitAllFields(body, "/")) {
        const TClientItem item = HeroItemOf(field);
        movedListed = movedListed || (!moved.IsEmpty() && SameItem(item, moved));
        PutHeroBagItem(item);
        if (!item.IsEmpty()) ForgetCarriedItem(item);
        ForgetBagCopy(item);
        // A use still waiting shows its item here now; its answer settles it. A whole list showing the used
        // stack at a smaller count lists what the server's use left: the answer ends the record only.
        for (TItemWaits::THeroUse& use : ItemWaits.HeroUses) {
            if (use.Item.IsEmpty() || !SameItem(use.Item, item)) continue;
            use.Shown = true;
            if (flag == 0 && static_cast<uint16_t>(item.ItemValue(1)) < static_cast<uint16_t>(use.Item.ItemValue(1)))
                use.Item = TClientItem{};
        }
    }
    if (flag == 0 && !moved.IsEmpty() && !movedListed) HeroItemTaken(moved);
    if (flag == 0) WholeListCame();
    link_.SendRequest(reqid::kHeroAcknowledge, flag + kHeroBagAckBase, 0, 0, 0);
    TidyHeroBag();
}

}  // namespace vq

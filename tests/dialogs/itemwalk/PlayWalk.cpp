#include "dialogs/itemwalk/PlayWalk.h"

#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <stdexcept>
#include <sstream>

#include "core/BodyCodec.h"
#include "core/ClMainInput.h"
#include "core/ClMainItems.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "actors/Actor.h"
#include "dialogs/NpcBound.h"
#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/craft/ItemOptWindow.h"
#include "dialogs/hero/HeroBagWindow.h"
#include "dialogs/hero/HeroEquipPage.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/npc/LostItemWindow.h"
#include "dialogs/state/StateWindow.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/social/GuildWindow.h"
#include "lib/GateCodec.h"
#include "platform/window/WindowEvent.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "support/DialogFormScope.h"
#include "world/Directions.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareMagic.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq::test::itemwalk {
namespace {

using In = StartItem::In;
constexpr uint8_t kAxeKind = 5, kHelmetKind = 15, kPotionKind = 0, kHerbKind = 14, kBottleKind = 12, kCharmKind = 42,
                  kLightKind = 30, kPlainKind = 40, kRageShape = 9;
// The amulet slot's combinations: a charm stone laid on the amulet that holds stones, and a herb laid on
// the worn powder (a kind-2 item marked to be worn as the amulet, whose shape names the kind it takes).
constexpr uint8_t kCharmStoneKind = 43, kCharmStoneShape = 1, kStoneHolderShape = 10, kCombiningKind = 2,
                  kCombiningMark = 21;
constexpr const char* kDraught = "Draught";
constexpr const char* kSeparator = " | ";
// The bag items the server takes at once to free slots in a full bag.
constexpr size_t kFreedSlots = 4;
// The hero's actor as the model's 5001 names it, and the hero's stack of arrows.
constexpr int32_t kHeroActor = 77, kHeroArrows = 740;
// The guild storage's temporary store and its contribution category (their pages' request codes), and
// the items the guild keeps in that category: one in each cell of a grid the walk clicks.
constexpr int32_t kGuildTempStore = 6, kGuildContribution = 1, kGuildContributionItems = 8;

// The player's items: potions on the belt, weapons, two wines, herbs, a bottle, a chest and its key, a
// relic used by a double click, an amulet, two stacks of arrows, a token the NPC takes, a charm stone and
// a powder in the bag; a weapon, the amulet that holds stones and a light worn; and one item in each
// storage.
std::vector<StartItem> PlayItems() {
    const std::string amulet = GbkText(u8"护身符");
    return {{In::Bag, 0, "Potion", kPotionKind, 101},
            {In::Bag, 1, "Elixir", kPotionKind, 102},
            {In::Bag, 6, "Blade", kStaffKind, 201},
            {In::Bag, 7, "Sabre", kStaffKind, 202},
            {In::Bag, 8, "Wine", kWineKind, 301},
            {In::Bag, 9, "Herb", kGrainKind, 401},
            {In::Bag, 10, "Chest", kChestKind, 501},
            {In::Bag, 11, "Key", kStaffKind, 601},
            {In::Bag, 12, "Relic", kDoubleClickUseKind, 701},
            {In::Bag, 13, amulet + "B", kAmuletKind, 602},
            {In::Bag, 14, "Root", kHerbKind, 402},
            {In::Bag, 15, "Ale", kWineKind, 302},
            {In::Bag, 16, "Bottle", kBottleKind, 403},
            {In::Bag, 17, "Arrow", kPlainKind, 404, 0, 20},
            {In::Bag, 18, "Arrow", kPlainKind, 405, 0, 5},
            {In::Bag, 19, "Token", kPlainKind, 406, 0, 0, 1},
            {In::Bag, 20, "Stone", kCharmStoneKind, 407, kCharmStoneShape},
            {In::Bag, 21, "Powder", kCombiningKind, 408, kHerbKind, 0, 0, kCombiningMark},
            {In::Equipment, 1, "Sword", kStaffKind, 801},
            {In::Equipment, 9, amulet + "A", kAmuletKind, 603, kStoneHolderShape},
            {In::Equipment, kSlotLight, "Torch", kLightKind, 802},
            {In::NpcStorage, 0, "Stored", kStaffKind, 901},
            {In::GuildStorage, 0, "Cloak", kStaffKind, 902},
            {In::GuildStorage, 1, "Charm", kDoubleClickUseKind, 903}};
}

// A standard item both the server and the client know.
void KnownItem(LedgerWorld& w, const std::string& name, uint8_t kind, uint8_t shape = 0) {
    TStandardItem std;
    std.SetName(name);
    std.SetKind(kind);
    std.SetShape(shape);
    ItemTables.StdItemTable.push_back(std);
    w.Model().AddStdItem({name, kind, shape});
}

// An item the server holds that the client learns of later: the hero's when the hero comes, the
// guild's temporary store's and its categories' from their pages.
void ServerHolds(LedgerWorld& w, const std::string& name, uint8_t kind, int32_t serial, ServerPlace place, int32_t slot,
                 uint8_t shape = 0) {
    KnownItem(w, name, kind, shape);
    w.Model().Add({serial, name, place, slot});
}

void OpenPlay(LedgerWorld& w) {
    ServerHolds(w, "Axe", kAxeKind, 711, ServerPlace::HeroBag, -1);
    ServerHolds(w, "Helm", kHelmetKind, 712, ServerPlace::HeroBag, -1);
    ServerHolds(w, "Mace", kStaffKind, 713, ServerPlace::HeroEquipment, 1);
    ServerHolds(w, "Tonic", kPotionKind, 714, ServerPlace::HeroBag, -1);
    ServerHolds(w, "Ward", kCharmKind, 715, ServerPlace::HeroBag, -1);
    ServerHolds(w, "Talisman", kAmuletKind, 716, ServerPlace::HeroEquipment, kSlotAmulet, kRageShape);
    // A stack of the name of the player's arrows, which the server may merge into one of theirs.
    w.Model().Add({kHeroArrows, "Arrow", ServerPlace::HeroBag, -1, 0, 3});
    // The hero wears something in each other slot of its equipment page: each slot's button takes it off.
    const struct {
        const char* name;
        uint8_t kind;
        int32_t slot;
    } heroWorn[] = {{"Robe", 10, 0},   {"Lamp", 30, 2},   {"Beads", 19, 3}, {"Cap", 15, 4},
                    {"Bangle", 24, 5}, {"Cuff", 24, 6},   {"Band", 22, 7},  {"Loop", 22, 8},
                    {"Sash", 54, 10},  {"Shoes", 52, 11}, {"Seal", 7, 12}};
    int32_t serial = 720;
    for (const auto& worn : heroWorn) ServerHolds(w, worn.name, worn.kind, serial++, ServerPlace::HeroEquipment, worn.slot);
    ServerHolds(w, "Banner", kStaffKind, 904, ServerPlace::GuildStorage, kGuildTempStore);
    // A page of the contribution category: its first cells show an item each.
    for (int32_t serial = 905; serial < 905 + kGuildContributionItems; ++serial)
        ServerHolds(w, "Pennant", kStaffKind, serial, ServerPlace::GuildStorage, kGuildContribution);
    // What the server gives later: the hero's potions, and the wine desk's yeast, water and grain.
    KnownItem(w, kDraught, kPotionKind);
    KnownItem(w, kYeastName, kDeskYeastKind);
    KnownItem(w, kWaterName, kDeskWaterKind);
    KnownItem(w, kGrainName, kGrainKind);
    GroupGuild.GuildManager = true;
}

Action Server(std::string name, void (*run)(LedgerWorld&)) { return {std::move(name), run}; }
// Whether a star OK (20174 code 20) waits for its answer: the client reads the star window's 6036 with
// any slot's code, 6038 and 6039 as that answer.
bool StarOkWaits(const ItemServerModel& m) {
    return std::any_of(m.Unanswered().begin(), m.Unanswered().end(),
                       [](const ModelRequest& r) { return r.ident == 20174 && r.param == 20; });
}

// Whether the oldest request is a star OK the server applied and holds the answer of.
bool StarOkApplied(const ItemServerModel& m) {
    return m.OldestApplied() && m.Unanswered().front().ident == 20174 && m.Unanswered().front().param == 20;
}

// An unasked change of values comes in a handling of its own, never between a request's effect and its
// answer, which carries the values the effect left (a repair's durability, a refined item, the item the
// hero took off).
bool BetweenHandlings(LedgerWorld& w) { return !w.Model().OldestApplied(); }

Action ServerWhen(std::string name, void (*run)(LedgerWorld&), bool (*can)(LedgerWorld&)) {
    return {std::move(name), run, false, can};
}

bool HeroRequestWaits(const ItemServerModel& m) {
    const auto& hero = HeroRules();
    return std::any_of(m.Unanswered().begin(), m.Unanswered().end(), [&](const ModelRequest& r) {
        return r.rule >= hero.data() && r.rule < hero.data() + hero.size();
    });
}
bool DealRequestWaits(const ItemServerModel& m) {
    return std::any_of(m.Unanswered().begin(), m.Unanswered().end(),
                       [](const ModelRequest& r) { return r.rule->changes == &ItemServerModel::dealOpen; });
}
bool Waits(const ItemServerModel& m, uint16_t ident) {
    return std::any_of(m.Unanswered().begin(), m.Unanswered().end(), [&](const ModelRequest& r) { return r.ident == ident; });
}
bool OwnStallSetUp() { return Input.StallSetUp || Input.StallOpen; }

// Another player's stall with one item of theirs at a price.
std::string OtherStallBody() {
    std::string record(kItemRecordSize, '\0');
    record[0] = char(0x31);
    record[1] = char(0x75);  // serial 30001, no item of the player's
    record[4] = 1;           // the server's first standard item
    return tools::GateSixBitEncode(record) + "/";
}

// The server's messages that open the item windows, as the server sends them.
std::vector<Action> WindowOpenings() {
    return {
        Server("the consignment opens (23001)", [](LedgerWorld& w) { w.Msg(23001, kNpc); }),
        // The stall set up in a handling of its own: never between a request's effect (a stall's close)
        // and its answer.
        ServerWhen("the own stall opens (5065)", [](LedgerWorld& w) { w.Send(w.Model().SetUpStall()); },
                   [](LedgerWorld& w) {
                       return !OwnStallSetUp() && !w.Model().stallOpen && !w.Model().OldestApplied();
                   }),
        ServerWhen("another player's stall shows (5067)", [](LedgerWorld& w) { w.Plain(5067, 0, 0, 0, 0, OtherStallBody()); },
                   [](LedgerWorld&) { return !OwnStallSetUp(); }),
        Server("the guild window opens on its storage", [](LedgerWorld& w) {
            w.Dlg().Guild().OpenGuildDialog();
            w.Dlg().GuildStorage().DGDStroageClick();
            GroupGuild.GuildStorageCategory = 1;
        }),
        // The goods: one item that does not stack, bought one at a time, and one that does, whose count
        // the player types.
        Server("the goods menu opens (645)", [](LedgerWorld& w) {
            TStandardItem goods, stacked;
            goods.SetName("Blade");
            stacked.SetName("Gift");
            stacked.SetStackLimit(20);
            w.Msg(645, kNpc, 0, 1, 0, EncodeBodyBytes(goods.Bytes()) + "/" + EncodeBodyBytes(stacked.Bytes()) + "/");
        }),
        Server("the menu of what the NPC makes opens (712)", [](LedgerWorld& w) { w.Msg(712, kNpc, 0, 0, 0, "Gift/1/2/3/"); }),
        Server("the lost items show (688)", [](LedgerWorld& w) {
            std::string record(kLostItemRecordSize, '\0');
            record[0] = 1;  // the server's record 1
            record[4] = 1;  // of the server's first standard item
            w.Msg(688, kNpc, 1, 1, 0, tools::GateSixBitEncode(record) + "/");
        }),
        Server("the sell window opens (646)", [](LedgerWorld& w) { w.Msg(646, kNpc); }),
        Server("the repair window opens (668)", [](LedgerWorld& w) { w.Msg(668, kNpc); }),
        Server("the NPC asks for a wine (20071)", [](LedgerWorld& w) { w.Msg(20071, kNpc); }),
        Server("the storage opens (700)", [](LedgerWorld& w) { w.Msg(700, kNpc); }),
        // Another player's deal is a handling of its own: it never comes between a request's effect and its
        // answer (a deal's cancel given back, and its 681). A request of an ended deal still waiting was
        // read with no deal open, before the request that opens the next one, so its answer goes out
        // before that deal's 673: a server never answers the old deal's cancel inside the new deal.
        ServerWhen("the deal opens (673)", [](LedgerWorld& w) { w.Send(w.Model().OpenDeal()); },
                   [](LedgerWorld& w) {
                       return !w.Model().dealOpen && BetweenHandlings(w) && !DealRequestWaits(w.Model());
                   }),
        ServerWhen("the wager opens (20114)", [](LedgerWorld& w) { w.Send(w.Model().OpenWager()); },
                   [](LedgerWorld& w) { return !w.Model().wagerOpen && w.Model().Unanswered().empty(); }),
        ServerWhen("the hero comes (5001, 5030, 5033, 5032)",
                   [](LedgerWorld& w) {
                       w.Send(w.Model().CallHero());
                       w.Dlg().DStateHero->SetVisible(true);
                       w.Dlg().DHeroItemBag->SetVisible(true);
                   },
                   [](LedgerWorld& w) { return !w.Model().heroPresent && !HeroRequestWaits(w.Model()); }),
        // Another player's consignment: its listing, or the offer made to the player; none of it is the
        // player's.
        Server("a consignment listing shows (23021)",
               [](LedgerWorld& w) { w.Msg(23021, 0, 0, 0, 0, std::string(kDealOffInfoSize, '\0')); }),
        Server("a consignment is offered to the player (23023)",
               [](LedgerWorld& w) { w.Msg(23023, 0, 0, 0, 0, std::string(kDealOffInfoSize, '\0')); }),
        Server("the drinking contest opens (20079)", [](LedgerWorld& w) { w.Plain(20079, 0, 0, 1, 1, "Brewer"); }),
        Server("the refine window opens (20057)", [](LedgerWorld& w) { w.Msg(20057); }),
        Server("the invitation opens (20079)", [](LedgerWorld& w) { w.Plain(20079, 0, 0, 2, 1, "Brewer"); }),
        Server("the desk opens for wine (20103)", [](LedgerWorld& w) { w.Plain(20103, 0, 0, 0, 0, "Desk"); }),
        Server("the desk opens for medicinal wine (20103)", [](LedgerWorld& w) { w.Plain(20103, 0, 1, 0, 0, "Desk"); }),
        Server("the item window opens (6075)", [](LedgerWorld& w) { w.Msg(6075, 1, 100, 100, 0, "Title/Text"); }),
        Server("the star window opens (6035)", [](LedgerWorld& w) { w.Msg(6035); }),
        Server("the attribute window opens (6040)", [](LedgerWorld& w) { w.Msg(6040); }),
    };
}

// The server takes the first worn item it can.
void TakeWorn(LedgerWorld& w, bool asList) {
    for (int32_t serial : w.Model().In(ServerPlace::Equipment))
        if (const Outbox taken = w.Model().Take(serial, asList); !taken.empty()) return w.Send(taken);
}

// The first item in one of these places that a waiting request the server has not applied names: the
// server takes it before it reads the request, which then finds it gone.
std::optional<int32_t> NamedByAWaitingRequest(const ItemServerModel& m, std::initializer_list<ServerPlace> places) {
    for (const ModelRequest& r : m.Unanswered())
        for (int32_t serial : r.serials)
            if (!r.applied && std::any_of(places.begin(), places.end(), [&](ServerPlace p) { return m.Holds(serial, p); }))
                return serial;
    return std::nullopt;
}
constexpr std::initializer_list<ServerPlace> kPlayersOwn = {ServerPlace::Bag, ServerPlace::Equipment},
                                             kHerosOwn = {ServerPlace::HeroBag, ServerPlace::HeroEquipment};
// From the bag or the equipment by 202, or by the list 709.
void TakeNamed(LedgerWorld& w, bool asList) {
    if (const std::optional<int32_t> serial = NamedByAWaitingRequest(w.Model(), kPlayersOwn))
        w.Send(w.Model().Take(*serial, asList));
}
bool SomeRequestNamesAnItem(LedgerWorld& w) { return NamedByAWaitingRequest(w.Model(), kPlayersOwn).has_value(); }
// From the hero's bag or equipment by 5035, or by the list 5051.
void TakeNamedFromHero(LedgerWorld& w, bool several) {
    if (const std::optional<int32_t> serial = NamedByAWaitingRequest(w.Model(), kHerosOwn))
        w.Send(w.Model().TakeFromHero(*serial, several, true));
}
bool SomeRequestNamesAHeroItem(LedgerWorld& w) { return NamedByAWaitingRequest(w.Model(), kHerosOwn).has_value(); }

// The server changes the values of the first item worn (203).
void WornValuesChange(LedgerWorld& w) {
    for (int32_t serial : w.Model().In(ServerPlace::Equipment)) return w.Send(w.Model().NewValues(serial));
}

// The server changes the durability of the first item it holds in a place: a worn slot's by its values
// and durability (6057, then 642 with a hint number), the light's (655), the hero's worn item's (5047)
// or a hero bag item's by the whole item (5036). A slot's message names the slot, not the item: a copy
// the mouse carries or a waiting request keeps cannot be told from the slot's, so the server changes
// only a worn item the slot shows.
ModelItem* Wears(LedgerWorld& w, ServerPlace place, std::span<const TClientItem> slots, int32_t slot = -1) {
    for (int32_t serial : w.Model().In(place)) {
        ModelItem* item = w.Model().Find(serial);
        if ((slot < 0 || item->slot == slot) && item->slot >= 0 && size_t(item->slot) < slots.size() &&
            !slots[size_t(item->slot)].IsEmpty() && slots[size_t(item->slot)].Serial() == serial &&
            w.Model().Naming(serial).empty()) {
            item->durability = uint16_t(item->durability + 100);
            return item;
        }
    }
    return nullptr;
}
void WornDurabilityChanges(LedgerWorld& w) {
    if (const ModelItem* item = Wears(w, ServerPlace::Equipment, ItemTables.EquipSlots)) {
        w.Msg(6057, item->slot, 7);
        w.Msg(642, item->durability, item->slot, item->durability, 0, "3");
    }
}
void LightDurabilityChanges(LedgerWorld& w) {
    if (const ModelItem* item = Wears(w, ServerPlace::Equipment, ItemTables.EquipSlots, kSlotLight))
        w.Msg(655, item->durability);
}
void HeroWornDurabilityChanges(LedgerWorld& w) {
    if (const ModelItem* item = Wears(w, ServerPlace::HeroEquipment, Slots.HeroEquipSlots))
        w.Msg(5047, item->durability, item->slot, item->durability);
}
void HeroBagItemChanges(LedgerWorld& w) {
    for (int32_t serial : w.Model().In(ServerPlace::HeroBag)) {
        ModelItem* item = w.Model().Find(serial);
        item->durability = uint16_t(item->durability + 100);
        return w.Msg(5036, 0, 0, 0, 0, w.Model().ClientItemRecord(serial));
    }
}
// A bag item's value of its standard part (20052) and its durability (203).
void BagValueChanges(LedgerWorld& w) {
    for (int32_t serial : w.Model().In(ServerPlace::Bag)) {
        w.Msg(20052, serial, 0, 9);
        return w.Send(w.Model().NewValues(serial));
    }
}

// The server takes the first item of the hero's bag or equipment that no request names.
void TakeFromHero(LedgerWorld& w, bool several) {
    for (ServerPlace place : {ServerPlace::HeroBag, ServerPlace::HeroEquipment})
        for (int32_t serial : w.Model().In(place))
            if (const Outbox taken = w.Model().TakeFromHero(serial, several); !taken.empty()) return w.Send(taken);
}

// The wheel opens on the chest the player uses; while a key waits (20027), the wheel's opening is its
// answer: it comes in its turn.
Action WheelOpens() {
    return ServerWhen("the wheel opens (5064, 20048)", ChestWheelOpens, [](LedgerWorld& w) {
        return ItemWaits.ItemInUse.Item.Std.Kind() == kChestKind && !Waits(w.Model(), 20027);
    });
}

// A spun wheel runs its laps frame by frame (each prize button's painter steps it), a frame a little
// longer than its step: slow on its first and last lap, fast between. It stops on the ring prize the
// server named, whose double click then takes it.
Action WheelTurnsToItsStop() {
    return {"the wheel turns to its stop",
            [](LedgerWorld& w) {
                constexpr int32_t kLaps = 9;
                constexpr uint32_t kSlowFrameMs = 401, kFastFrameMs = 51;
                constexpr int kMostFrames = 200;
                TChestWindow& chest = w.Dlg().Chest();
                for (int frame = 0; frame < kMostFrames && chest.BoxSpinning; ++frame) {
                    w.Pass(chest.BoxSpinLaps > 0 && chest.BoxSpinLaps < kLaps ? kFastFrameMs : kSlowFrameMs);
                    chest.BoxsRunning(sys::TickMs());
                }
            },
            false, [](LedgerWorld& w) { return w.Dlg().Chest().Shown() && w.Dlg().Chest().BoxSpinning; }};
}

// Potions in the hero bag's cells up to its eighth, each used by its double click; given between handlings,
// as the gift is.
constexpr size_t kPotionCells = 8;
Action HeroPotionsGiven() {
    return ServerWhen("the server gives the hero potions up to its bag's eighth item (5034)",
                      [](LedgerWorld& w) {
                          while (w.Model().In(ServerPlace::HeroBag).size() < kPotionCells)
                              w.Send(w.Model().GiveToHeroBag(kDraught));
                      },
                      [](LedgerWorld& w) {
                          return w.Model().heroPresent && BetweenHandlings(w) &&
                                 w.Model().In(ServerPlace::HeroBag).size() < kPotionCells;
                      });
}

// The server takes a hero item a waiting hero request names, before it reads the request.
std::vector<Action> HeroItemsTakenWhileNamed() {
    return {ServerWhen("the server takes a hero item a waiting request names (5035)",
                       [](LedgerWorld& w) { TakeNamedFromHero(w, false); }, SomeRequestNamesAHeroItem),
            ServerWhen("the server takes a hero item a waiting request names by its list (5051)",
                       [](LedgerWorld& w) { TakeNamedFromHero(w, true); }, SomeRequestNamesAHeroItem)};
}

// The server grows a bag stack of the quick-moved hero stack's name by its count for a reason of its own
// (a pick-up, a merge), once the quick move was refused or accepted: by its value (6031), or by the bag
// list (201); or fills one with less room to its limit and gives the rest as a new stack (6031 and 200,
// or the list). Between handlings, and while no quick move waits. So that a merge can fill a stack in
// part, the server also grows a bag stack of arrows (the hero's stack's name) to one short of its limit
// while no quick move is read.
constexpr const char* kGrowsByValue = "the server grows a bag stack by the quick-moved hero stack's count (6031)";
constexpr const char* kGrowsByList =
    "the server grows a bag stack by the quick-moved hero stack's count and sends the bag (201)";
constexpr const char* kFillsByValue =
    "the server fills a bag stack to its limit by a part of the quick-moved hero stack's count and gives the rest "
    "as a new stack (6031, 200)";
constexpr const char* kFillsByList =
    "the server fills a bag stack to its limit by a part of the quick-moved hero stack's count, gives the rest as "
    "a new stack and sends the bag (201)";
constexpr const char* kFillsNearLimit = "the server grows a bag stack of arrows to one short of its limit (6031)";
std::vector<Action> QuickMovedNameGrowths() {
    const auto can = [](bool split) {
        return [split](LedgerWorld& w) {
            return w.Model().CanGrowQuickMovedName(split) && BetweenHandlings(w) && !Waits(w.Model(), 5013);
        };
    };
    const auto grow = [](bool byList, bool split) {
        return [byList, split](LedgerWorld& w) { w.Send(w.Model().GrowQuickMovedName(byList, split)); };
    };
    return {{kGrowsByValue, grow(false, false), false, can(false)},
            {kGrowsByList, grow(true, false), false, can(false)},
            {kFillsByValue, grow(false, true), false, can(true)},
            {kFillsByList, grow(true, true), false, can(true)},
            ServerWhen(kFillsNearLimit, [](LedgerWorld& w) { w.Send(w.Model().FillNearLimit("Arrow")); },
                       [](LedgerWorld& w) { return w.Model().CanFillNearLimit("Arrow") && BetweenHandlings(w); })};
}
// Those growths once the quick move's reading ended (a whole list came, or the answer's time passed)
// while the hero, with the player, still holds the stack (a refusal): the client must leave it there.
// The wait that ends the answer's time, while the refused stack is read. The moves toward a merge in part:
// a stack grown to one short of its limit while the hero is out, and the growths where a stack has room
// for the count or less than it.
std::vector<ReadyClick> QuickMoveReadingClicks() {
    const auto refused = [](const ItemServerModel& m) {
        return m.heroPresent && m.quickMovedStack && m.Holds(m.quickMovedStack->serial, ServerPlace::HeroBag);
    };
    const auto ready = [refused](LedgerWorld& w) { return refused(w.Model()) && !w.Model().QuickMoveRead(); };
    const auto whole = [](LedgerWorld& w) { return w.Model().CanGrowQuickMovedName(false); };
    const auto split = [](LedgerWorld& w) { return w.Model().CanGrowQuickMovedName(true); };
    return {{kGrowsByValue, ready},
            {kGrowsByList, ready},
            {kFillsByValue, ready},
            {kFillsByList, ready},
            {kGrowsByValue, whole},
            {kGrowsByList, whole},
            {kFillsByValue, split},
            {kFillsByList, split},
            {"wait 6000 ms", [refused](LedgerWorld& w) { return refused(w.Model()) && w.Model().QuickMoveRead(); }},
            {kFillsNearLimit, [](LedgerWorld& w) { return w.Model().heroPresent && w.Model().CanFillNearLimit("Arrow"); }}};
}
// The quick move of a hero bag stack while the hero is out with the player, and every answer of it while
// it is the oldest request.
std::vector<ReadyClick> QuickMoveAnswerClicks() {
    const auto moveOldest = [](LedgerWorld& w) {
        const auto& waiting = w.Model().Unanswered();
        return !waiting.empty() && waiting.front().ident == 5013;
    };
    std::vector<ReadyClick> out = {
        {"move a hero bag stack into the player's bag (5013)", [](LedgerWorld& w) { return w.Model().heroPresent; }},
        {"the server accepts its oldest request", moveOldest},
        {"the server refuses its oldest request", moveOldest}};
    const RequestRule& move = *std::find_if(HeroRules().begin(), HeroRules().end(), [](const RequestRule& r) { return r.ident == 5013; });
    for (const OtherAnswer& answer : move.otherAnswers)
        out.push_back({"the server answers its oldest request, " + std::string(move.name) + ", by " + answer.name, moveOldest});
    return out;
}

// What the model sends unasked.
// The server takes a star slot's item out of its slot on its own (6036 with the slot's code); the item
// stays in the bag. Sent only once the server has read the slot's placements and removals. Kept out
// where the client reads the code as an answer (the protocol names no request): while a placement of
// that slot has had no later star answer (its refusal), and while a star OK waits (its refusal). Kept out too between a star OK's effect and its answer: the client cannot tell
// such a 6036 from one sent before the server read the OK (which then finds the slot empty and spends
// nothing of it), and takes that reading, which loses nothing: the slot's item goes back to the bag.
Action StarSlotEmptied(int32_t code) {
    return {"the server empties star slot " + std::to_string(code) + " (6036)",
            [code](LedgerWorld& w) {
                w.Model().starSlots[size_t(code - 1)] = 0;
                w.Msg(6036, code);
            },
            false, [code](LedgerWorld& w) {
                const auto& waiting = w.Model().Unanswered();
                const bool slotWaits = std::any_of(waiting.begin(), waiting.end(), [&](const ModelRequest& r) {
                    return r.ident == 20174 && (r.param == code || r.param == code + 10);
                });
                return !slotWaits && !ItemExtras.StarRequests.PlacedAgain(size_t(code - 1)) &&
                       !StarOkWaits(w.Model()) && !StarOkApplied(w.Model());
            }};
}

// A new item may come whenever (200), and the server's bag may hold more than the client's slots: potions
// onto each free belt slot, the bag filled, then potions until one waits beyond the full belt and bag.
void PotionsBeyondTheSlots(LedgerWorld& w) {
    const auto& bag = ItemTables.BagSlots;
    auto beltFree = [&] {
        return std::any_of(bag.begin(), bag.begin() + kFirstBagGridSlot, [](const TClientItem& s) { return s.IsEmpty(); });
    };
    for (int32_t given = 0; beltFree() && given < kFirstBagGridSlot; ++given) w.Send(w.Model().GiveToBag(kDraught));
    w.Send(w.Model().FillBag("Gift"));
    for (size_t given = 0; !BeltItemKeptBeyond() && given < kBagSlotCount; ++given)
        w.Send(w.Model().GiveToBag(kDraught));
}

std::vector<Action> UnaskedMessages() {
    return {
        ServerBag(),
        ServerEquipment(),
        ServerGives("Gift"),
        // A wine beside the two the bag starts with: the invitation's table sees more than two.
        ServerGives("Wine"),
        ServerWhen("the server fills the bag (200)", [](LedgerWorld& w) { w.Send(w.Model().FillBag("Gift")); },
                   [](LedgerWorld& w) { return !w.Model().BagFull(); }),
        ServerWhen("the server gives potions beyond the full belt and bag (200)", PotionsBeyondTheSlots,
                   [](LedgerWorld&) { return !BeltItemKeptBeyond(); }),
        ServerWhen("the server takes the newest bag items (202)",
                   [](LedgerWorld& w) { w.Send(w.Model().TakeNewestFromBag(kFreedSlots)); },
                   [](LedgerWorld& w) { return !w.Model().In(ServerPlace::Bag).empty(); }),
        Server("the server takes a bag item (202)",
               [](LedgerWorld& w) {
                   for (int32_t serial : w.Model().In(ServerPlace::Bag))
                       if (const Outbox taken = w.Model().TakeFromBag(serial); !taken.empty()) return w.Send(taken);
               }),
        ServerWhen("the server changes a bag item's values (203)",
                   [](LedgerWorld& w) {
                       for (int32_t serial : w.Model().In(ServerPlace::Bag)) return w.Send(w.Model().NewValues(serial));
                   },
                   BetweenHandlings),
        ServerWhen("the server changes a bag item's value (20052, 203)", BagValueChanges, BetweenHandlings),
        ServerWhen("the server changes a worn item's values (203)", WornValuesChange, BetweenHandlings),
        ServerWhen("the server changes a worn item's durability (6057, 642)", WornDurabilityChanges, BetweenHandlings),
        ServerWhen("the server changes the light's durability (655)", LightDurabilityChanges, BetweenHandlings),
        ServerWhen("the server changes a hero's worn item's durability (5047)", HeroWornDurabilityChanges,
                   [](LedgerWorld& w) { return w.Model().heroPresent && BetweenHandlings(w); }),
        ServerWhen("the server changes a hero bag item (5036)", HeroBagItemChanges,
                   [](LedgerWorld& w) { return w.Model().heroPresent && BetweenHandlings(w); }),
        ServerWhen("the server takes an item a waiting request names (202)", [](LedgerWorld& w) { TakeNamed(w, false); },
                   SomeRequestNamesAnItem),
        ServerWhen("the server takes an item a waiting request names by its list (709)",
                   [](LedgerWorld& w) { TakeNamed(w, true); }, SomeRequestNamesAnItem),
        Server("the server takes a worn item (202)", [](LedgerWorld& w) { TakeWorn(w, false); }),
        Server("the server takes a worn item by its list (709)", [](LedgerWorld& w) { TakeWorn(w, true); }),
        Server("the NPC's windows close (644)", [](LedgerWorld& w) { w.Msg(644, kNpc); }),
        Server("another NPC speaks (643)", [](LedgerWorld& w) { w.Plain(643, kNpc + 1, 0, 0, 0, "Title/Text"); }),
        Server("the guild contribution changes (6080)", [](LedgerWorld& w) { w.Msg(6080, 5); }),
        // A gift to the hero is a handling of its own: it never comes between a request's effect and its
        // answer (a charm spent on the talisman whose 5059 still lets go of the copy the player laid back
        // into the hero bag, so the bag would show one item more than it holds).
        ServerWhen("the server gives the hero an item (5034)", [](LedgerWorld& w) { w.Send(w.Model().GiveToHeroBag("Gift")); },
                   [](LedgerWorld& w) { return w.Model().heroPresent && BetweenHandlings(w); }),
        ServerWhen("the server takes a hero item (5035)", [](LedgerWorld& w) { TakeFromHero(w, false); },
                   [](LedgerWorld& w) { return w.Model().heroPresent; }),
        ServerWhen("the server takes a hero item by its list (5051)", [](LedgerWorld& w) { TakeFromHero(w, true); },
                   [](LedgerWorld& w) { return w.Model().heroPresent; }),
        Server("the server sends the storage (704)", [](LedgerWorld& w) { w.Send(w.Model().StorageList(kNpc)); }),
        // The other side's moves come between the server's requests, never inside one: not while the
        // server has applied a request and holds its answer back.
        ServerWhen("the other side cancels the deal (681)", [](LedgerWorld& w) { w.Send(w.Model().CancelDeal()); },
                   [](LedgerWorld& w) { return w.Model().dealOpen && !w.Model().OldestApplied(); }),
        ServerWhen("the deal is done (687)", [](LedgerWorld& w) { w.Send(w.Model().DealDone()); },
                   [](LedgerWorld& w) { return w.Model().dealOpen && !w.Model().OldestApplied(); }),
        ServerWhen("the wager ends (20125)", [](LedgerWorld& w) { w.Send(w.Model().EndWager()); },
                   [](LedgerWorld& w) { return w.Model().wagerOpen && !w.Model().OldestApplied(); }),
        ServerWhen("the server hides the wager's window (20135)", [](LedgerWorld& w) { w.Send(w.Model().HideWager()); },
                   [](LedgerWorld& w) { return w.Model().wagerOpen && w.Dlg().DWChallenge->Visible; }),
        ServerWhen("the server sends the hero's lists (5033, 5032)",
                   [](LedgerWorld& w) {
                       for (const ServerMessage& m : w.Model().CallHero())
                           if (m.ident == 5033 || m.ident == 5032) w.Send({m});
                   },
                   [](LedgerWorld& w) { return w.Model().heroPresent && !HeroRequestWaits(w.Model()); }),
        Server("the hero leaves (5005)", [](LedgerWorld& w) {
            w.Model().heroPresent = false;
            w.Msg(5005);
        }),
        // The hero's creature removed: its equipment and bag go from view with it.
        ServerWhen("the hero is removed (20021)",
                   [](LedgerWorld& w) {
                       w.Model().heroPresent = false;
                       w.Msg(20021, kHeroActor);
                   },
                   [](LedgerWorld& w) { return w.Model().heroPresent; }),
        ServerWhen("the server closes the star window (6038)", [](LedgerWorld& w) { w.Msg(6038); },
                   [](LedgerWorld& w) { return w.Dlg().Addstar().Shown() && !StarOkWaits(w.Model()); }),
        ServerWhen("the server cuts the star value (6039)", [](LedgerWorld& w) { w.Msg(6039); },
                   [](LedgerWorld& w) { return w.Dlg().Addstar().Shown() && !StarOkWaits(w.Model()); }),
        StarSlotEmptied(1), StarSlotEmptied(2), StarSlotEmptied(3),
        // While a key (20027) or a prize (20031) waits, 20050 is its answer (it names no item), which the
        // client takes it for: it comes in its turn.
        ServerWhen("the server ends the wheel (20050)", [](LedgerWorld& w) { w.Msg(20050); },
                   [](LedgerWorld& w) { return !Waits(w.Model(), 20027) && !Waits(w.Model(), 20031); }),
        Server("the drinking ends (20087)", [](LedgerWorld& w) { w.Msg(20087); }),
    };
}

// The magic that wants an amulet worn in equipment slot 9.
TClientMagic AmuletMagic() {
    std::array<uint8_t, TClientMagic::kSize> bytes{};
    bytes[0] = '1';
    bytes[8] = 13;
    return TClientMagic::FromBytes(bytes);
}

// The first bag cell whose item passes the test, when the bag's grid shows it.
std::optional<std::pair<int, int>> BagCell(LedgerWorld& w, const std::function<bool(const TClientItem&)>& test) {
    const int columns = w.Dlg().DItemGrid->ColCount;
    for (int cell = 0; cell < kBagGridCells; ++cell)
        if (const TClientItem& item = ItemTables.BagSlots[size_t(cell + kFirstBagGridSlot)]; !item.IsEmpty() && test(item))
            return std::pair{cell % columns, cell / columns};
    return std::nullopt;
}

// ---- The bag's stacks and the item handed in ----

// The first bag cell whose item fits, and that no request waits for.
std::optional<int> BagCellWhere(const std::function<bool(const TClientItem&)>& fits) {
    for (int cell = 0; cell < kBagGridCells; ++cell) {
        const TClientItem& item = ItemTables.BagSlots[size_t(cell + kFirstBagGridSlot)];
        if (!item.IsEmpty() && !TItemsArea::WaitsForAnswer(item) && fits(item)) return cell;
    }
    return std::nullopt;
}
// The first stack another stack of the same name can be laid on.
std::optional<int> MergingStack() {
    return BagCellWhere([](const TClientItem& item) {
        return item.Std.StackLimit() >= 2 && BagCellWhere([&](const TClientItem& other) {
                   return other.Serial() != item.Serial() && other.Std.Name() == item.Std.Name();
               });
    });
}
std::optional<int> SplittingStack() {
    return BagCellWhere([](const TClientItem& item) { return item.ItemValue(1) > 1; });
}
std::optional<int> BoundItem() {
    return BagCellWhere([](const TClientItem& item) { return item.BindFlags() == 1; });
}
// Opens the window by its button of the bottom bar, unless it shows.
void Open(engine::TEngDConTrol* window, engine::TEngDButton* button) {
    if (!window->Visible) button->OnClick(button, 0, 0);
}
// The bag's cell clicked, the bag opened first.
void InTheBag(LedgerWorld& w, int cell, engine::ShiftState shift = 0) {
    Open(w.Dlg().DItemBag, w.Dlg().DMyBag);
    w.Cell(cell, shift);
}

// A stack laid on another of its name (the merge), and a stack split by a right click and the typed count.
std::vector<Action> BagStackMoves() {
    return {{"lay a bag stack on another of its name (1055)",
             [](LedgerWorld& w) {
                 const int carried = *MergingStack();
                 const std::string name = ItemTables.BagSlots[size_t(carried + kFirstBagGridSlot)].Std.Name();
                 InTheBag(w, carried);
                 if (const auto target = BagCellWhere([&](const TClientItem& item) { return item.Std.Name() == name; }))
                     w.Cell(*target);
             },
             false, [](LedgerWorld&) { return !ItemTables.CarriedItemActive && MergingStack(); }},
            {"split a bag stack (1056)", [](LedgerWorld& w) { InTheBag(w, *SplittingStack(), window::kRightButton); },
             false, [](LedgerWorld&) { return !ItemTables.CarriedItemActive && SplittingStack(); }}};
}

// A bound item handed in by a right click while the lost items' window shows, after its question: a group
// of its own, as that window shows seldom.
Action HandIn() {
    return {"hand in the bound bag item (1067)", [](LedgerWorld& w) { InTheBag(w, *BoundItem(), window::kRightButton); },
            false, [](LedgerWorld& w) { return !ItemTables.CarriedItemActive && w.Dlg().LostItems().Shown() && BoundItem(); }};
}

// ---- The amulet slot's combinations ----

// The bag item the worn amulet takes: a charm stone on the amulet that holds stones, or an item of the
// kind the worn powder names.
std::optional<int> CombiningItem() {
    const TStandardItem& worn = ItemTables.EquipSlots[kSlotAmulet].Std;
    if (ItemTables.EquipSlots[kSlotAmulet].IsEmpty()) return std::nullopt;
    return BagCellWhere([&](const TClientItem& item) {
        const uint8_t kind = item.Std.Kind();
        return worn.Kind() == kCombiningKind ? kind == worn.Shape() : kind == kCharmStoneKind;
    });
}
std::optional<int> Powder() {
    return BagCellWhere([](const TClientItem& item) { return item.Std.Kind() == kCombiningKind; });
}
bool AmuletSlotFree() { return !ItemTables.CarriedItemActive && !ItemWaits.EquipRequestWaits(); }
// Carries the bag cell's item onto the amulet slot, the bag and the character window opened first.
void OntoTheAmuletSlot(LedgerWorld& w, int cell) {
    Open(w.Dlg().DStateWin, w.Dlg().DMyState);
    InTheBag(w, cell);
    if (ItemTables.CarriedItemActive && w.Dlg().DSWBujuk->Visible)
        w.Dlg().StateWindow().DSWWeaponClick(w.Dlg().DSWBujuk);
}

std::vector<Action> AmuletSlotMoves() {
    return {{"wear the powder on the amulet slot (1003)", [](LedgerWorld& w) { OntoTheAmuletSlot(w, *Powder()); }, false,
             [](LedgerWorld&) { return AmuletSlotFree() && Powder(); }},
            {"lay a bag item on the worn amulet (5061, 20060)",
             [](LedgerWorld& w) { OntoTheAmuletSlot(w, *CombiningItem()); }, false,
             [](LedgerWorld&) { return AmuletSlotFree() && CombiningItem(); }}};
}

// The bag cell of the chest, when the bag's grid shows it.
std::optional<std::pair<int, int>> ChestCell(LedgerWorld& w) {
    return BagCell(w, [](const TClientItem& item) { return item.Std.Kind() == kChestKind; });
}

// The bag cell of an item a request still waiting names: a list showed it in the bag before the answer.
std::optional<std::pair<int, int>> WaitingItemCell(LedgerWorld& w) {
    return BagCell(w, [&](const TClientItem& item) {
        const auto& waiting = w.Model().Unanswered();
        return std::any_of(waiting.begin(), waiting.end(), [&](const ModelRequest& r) {
            return std::find(r.serials.begin(), r.serials.end(), item.Serial()) != r.serials.end();
        });
    });
}

// That item picked up: the player may carry it anywhere while its request waits.
Action PickUpWaitingItem() {
    return {"pick up a bag item a waiting request names",
            [](LedgerWorld& w) {
                const auto cell = WaitingItemCell(w);
                if (!cell) return;
                w.Dlg().DItemGrid->OnGridSelect(w.Dlg().DItemGrid, cell->first, cell->second, 0);
            },
            false,
            [](LedgerWorld& w) {
                return w.Dlg().DItemGrid->Visible && w.Dlg().DItemBag->Visible && !ItemTables.CarriedItemActive &&
                       WaitingItemCell(w);
            }};
}

// The chest picked up and double-clicked in its cell: the chest window opens, so the wheel can.
Action OpenChest() {
    return {"pick up the chest and double-click it",
            [](LedgerWorld& w) {
                const auto cell = ChestCell(w);
                if (!cell) return;
                engine::TEngDGrid* grid = w.Dlg().DItemGrid;
                grid->OnGridSelect(grid, cell->first, cell->second, 0);
                grid->SelectedCol = cell->first;
                grid->SelectedRow = cell->second;
                grid->OnDblClick(grid);
            },
            false, [](LedgerWorld& w) { return w.Dlg().DItemGrid->Visible && w.Dlg().DItemBag->Visible && ChestCell(w); }};
}

// The key carried from the bag onto the closed chest beside the bag (20027).
std::optional<int> KeyCell() {
    return BagCellWhere([](const TClientItem& item) { return item.Std.Name() == "Key"; });
}
Action LayKeyOnChest() {
    return {"lay the key on the chest (20027)",
            [](LedgerWorld& w) {
                InTheBag(w, *KeyCell());
                if (ItemTables.CarriedItemActive) w.Dlg().Chest().DBoxsClick();
            },
            false, [](LedgerWorld& w) {
                return w.Dlg().Chest().Shown() && !w.Dlg().DBoxsTautology->Visible && !ItemTables.CarriedItemActive &&
                       KeyCell();
            }};
}

// The bag's first three items laid in the star window's slots (the equipment, the diamond, the
// material), each by its pick-up and its slot's click: the window's OK can then be pressed.
Action FillStarSlots() {
    return {"lay three bag items in the star window",
            [](LedgerWorld& w) {
                TAddstarWindow& star = w.Dlg().Addstar();
                w.Cell(0);
                star.DbtAddStarItemClick();
                w.Cell(1);
                star.DbtAddstarDiamondClick();
                w.Cell(2);
                star.DbtAddstarClClick();
            },
            false, [](LedgerWorld& w) { return w.Dlg().Addstar().Shown() && !ItemTables.CarriedItemActive; }};
}

// The star window's slots filled and its OK pressed at once, in one step, so that walks reach the
// OK's answers: the OK goes out once the placements are settled.
Action StarSlotsAndOk() {
    Action fill = FillStarSlots();
    return {"lay three bag items in the star window and press its OK",
            [run = fill.run](LedgerWorld& w) {
                run(w);
                w.Dlg().Addstar().DbtAddStarOKClick();
                w.ReadRequests();
                w.Pass(TStarRequests::kSettleMs);
            },
            false, fill.can};
}

// The star window's slots filled and left until their placements are settled without a refusal: its
// OK can then be pressed.
Action FillStarSlotsAndSettle() {
    Action fill = FillStarSlots();
    return {"lay three bag items in the star window, then wait 3 s",
            [run = fill.run](LedgerWorld& w) {
                run(w);
                w.ReadRequests();
                w.Pass(TStarRequests::kSettleMs);
            },
            false, fill.can};
}

// The bag's first item laid in the attribute window's slot: its OK can then be pressed.
Action LayAttributeItem() {
    return {"lay a bag item in the attribute window",
            [](LedgerWorld& w) {
                w.Cell(0);
                if (ItemTables.CarriedItemActive) w.Dlg().ItemOpt().DbtItemOptItemClick();
            },
            false, [](LedgerWorld& w) {
                return w.Dlg().DwinItemOpt->Visible && ItemExtras.OptionItem.IsEmpty() && !ItemTables.CarriedItemActive;
            }};
}

// ---- The hero's requests, each sent by the player's clicks in one step ----

// The hero is with the player, nothing is carried and no hero request waits.
bool HeroHandsFree(LedgerWorld& w) {
    return w.Model().heroPresent && !ItemExtras.HeroCarriedActive && !ItemTables.CarriedItemActive &&
           !Hero.HeroRequestWaits();
}

// The first hero bag slot of the grid whose item fits.
std::optional<int> HeroBagSlot(LedgerWorld& w, bool (*fits)(const TClientItem&)) {
    const engine::TEngDGrid* grid = w.Dlg().DHeroItemGrid;
    for (int slot = 0; slot < grid->ColCount * grid->RowCount && size_t(slot) < Slots.HeroBagSlots.size(); ++slot)
        if (!Slots.HeroBagSlots[size_t(slot)].IsEmpty() && fits(Slots.HeroBagSlots[size_t(slot)])) return slot;
    return std::nullopt;
}
void ClickHeroSlot(LedgerWorld& w, int slot) {
    const int columns = w.Dlg().DHeroItemGrid->ColCount;
    w.Dlg().HeroBag().DHeroItemGridGridSelect(slot % columns, slot / columns);
}
bool Wearable(const TClientItem& item) {
    const int32_t slot = EquipSlotForKind(item.Std.Kind());
    return slot >= 0 && slot < int32_t(THeroEquipPage::kSlotButtons) && item.Std.Kind() != kCharmKind;
}
bool Anything(const TClientItem&) { return true; }

// The player opens the hero's windows where they are closed, then clicks.
Action HeroRequest(std::string name, void (*clicks)(LedgerWorld&)) {
    return {std::move(name),
            [clicks](LedgerWorld& w) {
                w.Dlg().DStateHero->SetVisible(true);
                w.Dlg().DHeroItemBag->SetVisible(true);
                clicks(w);
            },
            false, HeroHandsFree};
}

std::vector<Action> HeroRequestMoves() {
    return {
        HeroRequest("put a hero bag item on the hero (5009)",
                    [](LedgerWorld& w) {
                        const std::optional<int> slot = HeroBagSlot(w, Wearable);
                        if (!slot) return;
                        const uint8_t kind = Slots.HeroBagSlots[size_t(*slot)].Std.Kind();
                        ClickHeroSlot(w, *slot);
                        w.Dlg().HeroEquipPage().DSHWeaponClick(
                            w.Dlg().HeroEquipPage().SlotButtons()[size_t(EquipSlotForKind(kind))]);
                    }),
        HeroRequest("take the hero's worn item off into its bag (5010)",
                    [](LedgerWorld& w) {
                        const auto buttons = w.Dlg().HeroEquipPage().SlotButtons();
                        for (size_t slot = 0; slot < buttons.size(); ++slot)
                            if (!Slots.HeroEquipSlots[slot].IsEmpty()) {
                                w.Dlg().HeroEquipPage().DSHWeaponClick(buttons[slot]);
                                return ClickHeroSlot(w, 0);
                            }
                    }),
        HeroRequest("move a hero bag item into the player's bag (5013)",
                    [](LedgerWorld& w) {
                        const int columns = w.Dlg().DHeroItemGrid->ColCount;
                        if (const std::optional<int> slot = HeroBagSlot(w, Anything))
                            w.Dlg().HeroBag().QuickMoveHeroItem(*slot % columns, *slot / columns);
                    }),
        HeroRequest("move a hero bag stack into the player's bag (5013)",
                    [](LedgerWorld& w) {
                        const int columns = w.Dlg().DHeroItemGrid->ColCount;
                        const std::optional<int> slot =
                            HeroBagSlot(w, [](const TClientItem& item) { return item.ItemValue(1) > 0; });
                        if (slot) w.Dlg().HeroBag().QuickMoveHeroItem(*slot % columns, *slot / columns);
                    }),
        HeroRequest("use a hero bag item (5043)",
                    [](LedgerWorld& w) {
                        const std::optional<int> slot =
                            HeroBagSlot(w, [](const TClientItem& item) { return item.Std.Kind() == kPotionKind; });
                        if (!slot) return;
                        engine::TEngDGrid* grid = w.Dlg().DHeroItemGrid;
                        grid->SelectedCol = *slot % grid->ColCount;
                        grid->SelectedRow = *slot / grid->ColCount;
                        w.Dlg().HeroBag().DHeroItemGridDblClick();
                    }),
        HeroRequest("drop a hero bag item on the ground (5052)",
                    [](LedgerWorld& w) {
                        const std::optional<int> slot = HeroBagSlot(w, Anything);
                        if (!slot) return;
                        ClickHeroSlot(w, *slot);
                        w.Dlg().DBackgroundBackgroundClick(w.Dlg().DBackground);
                    }),
        HeroRequest("lay the hero's charm on its talisman (5058)",
                    [](LedgerWorld& w) {
                        const std::optional<int> slot =
                            HeroBagSlot(w, [](const TClientItem& item) { return item.Std.Kind() == kCharmKind; });
                        if (!slot) return;
                        ClickHeroSlot(w, *slot);
                        w.Dlg().HeroEquipPage().DSHWeaponClick(w.Dlg().DSHBujuk);
                    }),
    };
}

// ---- The guild storage ----

bool GuildPageIsOldest(LedgerWorld& w) { return !w.Model().Unanswered().empty() && w.Model().Unanswered().front().ident == 1070; }

// The server answers the guild storage's pages (1070) that are its oldest requests, one after the other:
// in a group of its own, so that the three pages an opening asks for do not hold back the requests after
// them.
Action GuildPagesAnswered() {
    const Action accept = Accept();
    return {"the server answers its oldest requests, the guild storage's pages (1070)",
            [accept](LedgerWorld& w) {
                while (GuildPageIsOldest(w)) {
                    accept.run(w);
                    w.ReadRequests();
                }
            },
            false, GuildPageIsOldest};
}

// The server allots the guild a temporary store and shows its tab (213 of the temporary store's code):
// the tab a manager clicks for its page.
std::vector<Action> GuildStorageMessages() {
    return {ServerWhen("the server shows the guild's temporary store (213)",
                       [](LedgerWorld& w) { w.Send(GuildStoragePage(w.Model(), kGuildTempStore)); },
                       [](LedgerWorld& w) {
                           const auto& items = w.Model().Items();
                           const bool held = std::any_of(items.begin(), items.end(), [](const auto& item) {
                               return item.second.place == ServerPlace::GuildStorage && item.second.slot == kGuildTempStore;
                           });
                           return held && GroupGuild.GuildManager && w.Dlg().DGuildDlg->Visible &&
                                  w.Dlg().DGDStroage1->Visible && !w.Dlg().GuildStorage().TempTabShown();
                       })};
}

// The player's moves beside the windows: keys, clicks on the play area, waits, a gate move.
std::vector<Action> PlayerMoves() {
    std::vector<Action> moves = PlayActions();
    moves.push_back(LeaveWithAnAnswerAfterReentry());
    for (char key = '1'; key <= '6'; ++key)
        moves.push_back({std::string("press ") + key, [key](LedgerWorld& w) {
                             char pressed = key;
                             w.Form().PlayerInput().FormKeyPress(pressed);
                         }});
    moves.push_back(OpenChest());
    moves.push_back(FillStarSlots());
    moves.push_back(FillStarSlotsAndSettle());
    moves.push_back(LayAttributeItem());
    moves.push_back(RightClickPlay());
    moves.push_back(LeftClickPlay());
    // The server moves the player 8 cells from where the NPC's windows (or another player's stall) were
    // shown; the frame's step sees it.
    moves.push_back({"the player stands 8 cells from the NPC",
                     [](LedgerWorld& w) {
                         Actors.PlayerActor->CellX = Merchant.NpcCellX + kNpcReach;
                         w.Form().PlayerInput().StepTowardTarget();
                     },
                     false, [](LedgerWorld&) { return Actors.PlayerActor && Merchant.NpcCellX != -1; }});
    moves.push_back({"cast a spell that wants an amulet",
                     [](LedgerWorld& w) { w.Form().PlayerInput().EnsureSpellSupply(AmuletMagic()); }});
    // The server sends the move in its turn, after the answers to what it was asked.
    moves.push_back({"the player moves to another gate (802)", [](LedgerWorld& w) { w.MoveGate(); }, false,
                     [](LedgerWorld& w) { return w.Model().Unanswered().empty(); }});
    moves.push_back(Wait(1000));
    moves.push_back(Wait(6000));
    return moves;
}

// The actions of the windows a walk shows seldom and briefly (the chest's wheel, the guild's list button,
// the drinking contest's fist, the wager, an offer on the consignment): a group of their own, taken
// often enough while they can be.
bool SeldomShown(const std::string& name) {
    for (const char* action : {" DBoxs", " DGDLs", " DPlayFist", " DChallenge", "carry an offered item back onto the bag"})
        if (name.find(action) != std::string::npos) return true;
    return false;
}

// The guild storage's grids and category tabs: a group of their own while the storage shows, so that
// items go across its panes often enough.
bool OnGuildStorage(const std::string& name) {
    for (const char* action : {" DStroage1Grid", " DStroage2Grid", " DGDGx", " DGDCh", " DGDZb", " DGDGr"})
        if (name.find(action) != std::string::npos) return true;
    return false;
}

// The other answers of the guild storage's requests: a group of their own, so that the few walks that
// reach such a request often answer it by each of them.
bool AnswersTheGuildStorage(const std::string& name) { return name.find(", the guild ") != std::string::npos; }

// Whether the guild storage's pages wait behind another request.
bool GuildPagesWaitBehind(LedgerWorld& w) { return Waits(w.Model(), 1070) && !GuildPageIsOldest(w); }

// The actions, each taken only while no guild storage page waits behind another request: until the
// requests before an opening's pages are answered, a walk that opened the storage picks much as it
// would without them.
std::vector<Action> OncePagesAnswered(std::vector<Action> actions) {
    for (Action& action : actions)
        action.can = [can = std::move(action.can)](LedgerWorld& w) { return !GuildPagesWaitBehind(w) && (!can || can(w)); };
    return actions;
}

// The actions but those `picks` chooses, which go to `out`.
std::vector<Action> TakeOut(std::vector<Action> actions, bool (*picks)(const std::string&), std::vector<Action>& out) {
    const auto from = std::stable_partition(actions.begin(), actions.end(), [picks](const Action& a) { return !picks(a.name); });
    out.insert(out.end(), std::make_move_iterator(from), std::make_move_iterator(actions.end()));
    actions.erase(from, actions.end());
    return actions;
}

// The moves of an item on the mouse, in a group of their own so a carried item often goes to the
// ground: a bag item a waiting request names picked up, and whatever the mouse carries dropped.
std::vector<Action> CarriedMoves() {
    return {PickUpWaitingItem(),
            {"drop on the ground", [](LedgerWorld& w) { w.Dlg().DBackgroundBackgroundClick(w.Dlg().DBackground); },
             false, [](LedgerWorld&) { return ItemTables.CarriedItemActive || ItemExtras.HeroCarriedActive; }}};
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t next; (next = text.find(separator, at)) != std::string::npos; at = next + separator.size())
        out.push_back(text.substr(at, next - at));
    out.push_back(text.substr(at));
    return out;
}

}  // namespace

uint32_t WalkStart(uint64_t seed) { return kSequenceStarts[seed % std::size(kSequenceStarts)]; }

bool BeltItemKeptBeyond() {
    const auto& kept = ItemTables.BagBeyondSlots;
    return std::any_of(kept.begin(), kept.end(), [](const TClientItem& item) { return IsBeltItem(item); });
}

PlayWalk::PlayWalk() : world_{"Play", PlayItems(), OpenPlay, {}, 0, true, true} {
    auto add = [this](std::vector<Action> actions, unsigned weight) {
        Group group{{}, weight};
        for (Action& a : actions) {
            group.members.push_back({world_.actions.size(), nullptr});
            world_.actions.push_back(std::move(a));
        }
        groups_.push_back(std::move(group));
    };
    std::vector<Action> seldom, guildStorage, guildAnswers;
    {
        DialogFormScope form;
        add(TakeOut(TakeOut(WindowActions(form.dlg), SeldomShown, seldom), OnGuildStorage, guildStorage), 50);
    }
    add(WindowOpenings(), 8);
    add({Accept(), Refuse(), RefuseOtherwise(), AnswerTwice(true), AnswerTwice(false)}, 20);
    // Its own group, likelier than the acceptance and the refusal together: only the oldest request's
    // rule's answers can be taken, so each rule's other answers get their share however rare the rule.
    add(TakeOut(OtherAnswers(), AnswersTheGuildStorage, guildAnswers), 45);
    add(ListsBeforeAnAnswer(), 3);
    // Its own group: the server opens the wheel soon after the chest is used, as it answers.
    add({WheelOpens()}, 8);
    add(UnaskedMessages(), 13);
    add(PlayerMoves(), 10);
    add(CarriedMoves(), 4);
    add(TakeOut(HandOverAndCraftMoves(), SeldomShown, seldom), 8);
    add(std::move(seldom), 29);
    // Its own group: takeable only while a deal, a wager or the own stall is open, so that their requests
    // and answers come often enough.
    add(OtherPlayerMoves(), 6);
    add(ShopMoves(), 4);
    add(HeroRequestMoves(), 16);
    // Its own group: takeable only while a hero request waits with its item.
    add(HeroItemsTakenWhileNamed(), 4);
    // Its own group: takeable only once a quick move was answered (the near-limit growth whenever); weighed
    // more while its refused stack stays with the hero past the reading, and toward a merge in part; the
    // quick move's answers weighed while it is the oldest request.
    add(QuickMovedNameGrowths(), 4);
    groups_.push_back({{}, 12});
    AddReady(QuickMoveReadingClicks(), groups_.back());
    groups_.push_back({{}, 12});
    AddReady(QuickMoveAnswerClicks(), groups_.back());
    add({HeroPotionsGiven()}, 3);
    add({StarSlotsAndOk()}, 6);
    // The star OK, and its other answers weighed while it is the oldest request.
    groups_.push_back({{}, 12});
    AddReady(StarOkAnswerClicks(), groups_.back());
    add(ContestMoves(), 6);
    add(GuildStorageMessages(), 2);
    add(BagStackMoves(), 3);
    add(AmuletSlotMoves(), 4);
    add({LayKeyOnChest()}, 4);
    add({HandIn()}, 6);
    // Leaving play while a request that changes the money is the oldest, weighed while it is: its answer
    // after the next entry carries what the server counts then.
    groups_.push_back({{}, 12});
    AddReady({{LeaveWithAnAnswerAfterReentry().name,
               [](LedgerWorld& w) {
                   const auto& waiting = w.Model().Unanswered();
                   return !waiting.empty() && waiting.front().rule->changesMoney;
               }}},
             groups_.back());
    // Leaving play while any other request is the oldest, weighed a little: the answers of requests a walk
    // sends seldom come after the next entry often enough.
    groups_.push_back({{}, 2});
    AddReady({{LeaveWithAnAnswerAfterReentry().name,
               [](LedgerWorld& w) { return !w.Model().Unanswered().empty(); }}},
             groups_.back());
    // The guild storage's groups come last and can be taken only while its panes show or its requests
    // wait: a walk that never opens it picks as it would without them. The few walks that open it
    // reach each of its requests and answers often.
    add(OncePagesAnswered(std::move(guildStorage)), 40);
    add({GuildPagesAnswered()}, 30);
    add(OncePagesAnswered(GuildStorageMoves()), 30);
    add(std::move(guildAnswers), 40);
    // The window clicks that act only in a state seldom held when they are picked, weighed while it holds;
    // those whose state lasts a few steps in a group of more weight, with the wheel's turn: the wheel's
    // spin, its turn and the prize taken there come soon after it opens, before the chest closes.
    add({WheelTurnsToItsStop()}, 41);
    AddReady(BriefClicks(), groups_.back());
    groups_.push_back({{}, 24});
    AddReady(ReadyClicks(), groups_.back());
    // The answer forms of requests seldom the oldest or the only one waiting, and the steps of the deal's
    // and the wager's silence chains: each ready only in a state a walk seldom holds, weighed more so that
    // a walk in it goes on to the form.
    groups_.push_back({{}, 40});
    AddReady(AnswerFormClicks(), groups_.back());
    groups_.push_back({{}, 80});
    AddReady(SilentChangeClicks(), groups_.back());
}

void PlayWalk::AddReady(std::vector<ReadyClick> clicks, Group& group) {
    for (ReadyClick& click : clicks) {
        const auto it = std::find_if(world_.actions.begin(), world_.actions.end(),
                                     [&](const Action& a) { return a.name == click.action; });
        if (it == world_.actions.end()) throw std::logic_error("no action named " + click.action);
        group.members.push_back({size_t(it - world_.actions.begin()), std::move(click.ready)});
    }
}

std::string PlayWalk::Line(const Failure& failure) const {
    std::ostringstream out;
    out << "@" << failure.start << ": ";
    for (size_t i = 0; i < failure.steps.size(); ++i) out << (i ? kSeparator : "") << failure.steps[i]->name;
    return out.str();
}

std::optional<SceneRunner::Finding> PlayWalk::Run(uint32_t start, const std::vector<const Action*>& steps) {
    return runner_.RunSequence(world_, steps, start);
}

std::optional<SceneRunner::Finding> PlayWalk::Replay(const std::string& line) {
    const size_t colon = line.find(": ");
    if (line.empty() || line[0] != '@' || colon == std::string::npos)
        return SceneRunner::Finding{"reading the line", {"not a replay line: " + line}};
    const uint32_t start = uint32_t(std::stoul(line.substr(1, colon - 1)));
    std::vector<const Action*> steps;
    for (const std::string& name : Split(line.substr(colon + 2), kSeparator)) {
        const auto it = std::find_if(world_.actions.begin(), world_.actions.end(), [&](const Action& a) { return a.name == name; });
        if (it == world_.actions.end()) return SceneRunner::Finding{"reading the line", {"no action named: " + name}};
        steps.push_back(&*it);
    }
    return Run(start, steps);
}

std::optional<PlayWalk::Failure> PlayWalk::Walk(uint64_t seed, size_t length) {
    std::mt19937_64 random(seed);
    const uint32_t start = WalkStart(seed);
    std::vector<const Action*> taken;
    const std::optional<SceneRunner::Finding> found =
        runner_.Run(world_, start, [&](LedgerWorld& w, size_t i) -> const Action* {
            if (i >= length) return nullptr;
            // A group by weight among those with an action that can be taken, then one of its actions.
            std::vector<std::vector<const Action*>> open(groups_.size());
            std::vector<unsigned> weights;
            for (size_t g = 0; g < groups_.size(); ++g) {
                for (const Member& m : groups_[g].members)
                    if (const Action& a = world_.actions[m.action];
                        (!m.ready || m.ready(w)) && !unanswerable_.count(&a) && CanTake(a, w))
                        open[g].push_back(&a);
                weights.push_back(open[g].empty() ? 0 : groups_[g].weight);
            }
            std::vector<const Action*>& group = open[std::discrete_distribution<size_t>(weights.begin(), weights.end())(random)];
            taken.push_back(group[std::uniform_int_distribution<size_t>(0, group.size() - 1)(random)]);
            return taken.back();
        });
    if (runner_.endedAtUnreadRequest && *runner_.endedAtUnreadRequest < taken.size())
        unanswerable_.insert(taken[*runner_.endedAtUnreadRequest]);
    if (!found) return std::nullopt;
    return Failure{start, taken, *found};
}

// Delta debugging: drop chunks of the sequence, halving them down to single steps, and keep each
// shorter sequence that still fails with the same kind of fault. A walk whose replay does not fail
// again comes back as it was.
PlayWalk::Failure PlayWalk::Shrunk(const Failure& failure) {
    const std::string key = FaultKey(failure.finding);
    std::optional<SceneRunner::Finding> last;
    auto fails = [&](const std::vector<const Action*>& candidate) {
        std::optional<SceneRunner::Finding> found = Run(failure.start, candidate);
        if (!found || FaultKey(*found) != key) return false;
        last = std::move(found);
        return true;
    };
    std::vector<const Action*> steps = failure.steps;
    if (!fails(steps)) return failure;
    for (size_t chunk = std::max<size_t>(steps.size() / 2, 1);; chunk = std::max<size_t>(chunk / 2, 1)) {
        bool dropped = false;
        for (size_t at = 0; at < steps.size();) {
            std::vector<const Action*> candidate(steps.begin(), steps.begin() + std::ptrdiff_t(at));
            candidate.insert(candidate.end(), steps.begin() + std::ptrdiff_t(std::min(at + chunk, steps.size())), steps.end());
            if (fails(candidate)) {
                steps = std::move(candidate);
                dropped = true;
            } else {
                at += chunk;
            }
        }
        if (chunk == 1 && !dropped) return {failure.start, steps, *last};
    }
}

}  // namespace vq::test::itemwalk

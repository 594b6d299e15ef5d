// The server's rules for the hero's items: put on and taken off, given to the hero and taken back, used
// and dropped; the hero's coming with its bag and equipment. The hero's messages carry whole items.
#include <algorithm>
#include <optional>
#include <string>

#include "lib/GateCodec.h"
#include "platform/sys/Clock.h"
#include "support/ItemServerModel.h"
#include "world/MShareItems.h"

namespace vq::test {
namespace {

constexpr int32_t kHeroActor = 77, kHeroBagCount = 10;
// The server answers a hero's use within this time or never, well inside the client's 5000 ms time-out.
constexpr uint32_t kHeroUseAnswerWithinMs = 4000;

// The hero's bag gains an item (5034).
void HeroBagGains(ItemServerModel& m, int32_t serial, Outbox& out) {
    m.MoveTo(serial, ServerPlace::HeroBag);
    out.push_back({5034, 0, 0, 0, 0, m.ClientItemRecord(serial)});
}

// The server gives the hero's bag no item past its size (5030): a take-off or a gift into a full one is
// refused, and nothing new comes into it.
bool HeroBagFull(const ItemServerModel& m) { return m.In(ServerPlace::HeroBag).size() >= size_t(kHeroBagCount); }

std::string NameOf(ItemServerModel& m, int32_t serial) {
    const ModelItem* item = m.Find(serial);
    return item ? item->name : std::string();
}

// Whether the server holds the item the request names where the request says: one it no longer holds
// there (taken, moved by an earlier request) is refused.
bool Holds(ItemServerModel& m, int32_t serial, ServerPlace place) {
    const ModelItem* item = m.Find(serial);
    return item && item->place == place;
}

// An item laid on the worn amulet (5061, 20060): spent, or kept in the bag. The answers name no item
// and say alike that the request ended; the client shows the item in the bag again, so a server that
// spends it also takes it from the bag (202) after its answer: the model never spends it by the answer
// alone, which the client cannot tell from the item kept.
void SpendLaidOn(ItemServerModel& m, const ModelRequest& r, Outbox& out, uint16_t answer) {
    if (!Holds(m, r.recog, ServerPlace::Bag)) return out.push_back({answer});
    out.push_back({answer});
    out.push_back({202, 0, 0, 0, 0, m.ItemRecord(r.recog)});
    m.MoveTo(r.recog, ServerPlace::Gone);
}
void LayOnWorn(ItemServerModel& m, const ModelRequest& r, Outbox& out) { SpendLaidOn(m, r, out, 5062); }
template <uint16_t Answer>
void KeepLaidOn(ItemServerModel&, const ModelRequest&, Outbox& out) {
    out.push_back({Answer});
}

// The player's bag stack of the item's name the server merges a given stack into: one with room for its
// count (a stack's count, at most its standard item's limit); filling: one with room for a part of it
// only, which the merge fills to its limit; unnamed: one no request names.
std::optional<int32_t> MergingStack(const ItemServerModel& m, const ModelItem& given, bool unnamed = false,
                                    bool filling = false) {
    if (given.Stacked() <= 0) return std::nullopt;
    for (int32_t serial : m.In(ServerPlace::Bag)) {
        const ModelItem& stack = m.Items().at(serial);
        const int32_t room = m.StdOf(stack.name).stackLimit - stack.Stacked();
        const bool fits = filling ? room > 0 && room < given.Stacked() : room >= given.Stacked();
        if (stack.name == given.name && stack.Stacked() > 0 && fits && (!unnamed || m.Naming(serial).empty()))
            return serial;
    }
    return std::nullopt;
}

// `count` of the name comes into the bag stack: it grows by it, or fills to its limit with the rest
// under a new serial (6031, then 200 of the new stack).
void GrowBy(ItemServerModel& m, int32_t serial, const std::string& name, int32_t count, Outbox& out) {
    ModelItem& stack = *m.Find(serial);
    const int32_t added = std::min(count, m.StdOf(stack.name).stackLimit - stack.Stacked());
    stack.count += added;
    out.push_back({6031, stack.serial, stack.count});
    if (added == count) return;
    const int32_t rest = m.Make(name, ServerPlace::Bag);
    m.Find(rest)->count = count - added;
    out.push_back({200, 0, 0, 0, 0, m.ItemRecord(rest)});
}

// The quick move's answer went out: the stack it sent is read against what comes next, from the tick
// its answer reaches the client.
void QuickMoveAnswered(ItemServerModel& m, const ModelRequest& r) {
    const ModelItem* moved = m.Find(r.recog);
    m.quickMovedStack = moved ? std::optional<ModelItem>(*moved) : std::nullopt;
    m.quickMoveReadingOpen = true;
    m.quickMoveAnswerTick.reset();
}

// Where the hero's item taken into the player's bag goes: the bag's item (200), the bag's stack of its
// name that has room for it, or one that has room for a part of it, filled to its limit, the rest under
// a new serial.
enum class Into : uint8_t { Item, Stack, FilledStack };

// The hero's item into the player's bag (5013): into the bag as `into` says, where a stack for it is,
// else as the bag's item; and the answer (5025) after or first; the answer alone when the hero's bag no
// longer holds it or the player's bag is full.
void TakeIntoBag(ItemServerModel& m, const ModelRequest& r, Outbox& out, bool answerFirst, Into into) {
    if (!Holds(m, r.recog, ServerPlace::HeroBag) || m.BagFull()) return out.push_back({5025});
    if (answerFirst) out.push_back({5025});
    const ModelItem moved = *m.Find(r.recog);
    const std::optional<int32_t> merged =
        into == Into::Item ? std::nullopt : MergingStack(m, moved, false, into == Into::FilledStack);
    if (merged) {
        m.MoveTo(r.recog, ServerPlace::Gone);
        GrowBy(m, *merged, moved.name, moved.Stacked(), out);
    } else {
        m.MoveTo(r.recog, ServerPlace::Bag);
        out.push_back({200, 0, 0, 0, 0, m.ItemRecord(r.recog)});
    }
    if (!answerFirst) out.push_back({5025});
}

// The player's item into the hero's bag (5014), accepted by 5026 or 5027; refused (5028) when the
// player's bag no longer holds it or the hero's bag is full.
void GiveToHero(ItemServerModel& m, const ModelRequest& r, Outbox& out, uint16_t accepted) {
    if (!Holds(m, r.recog, ServerPlace::Bag) || HeroBagFull(m)) return out.push_back({5028});
    m.MoveTo(r.recog, ServerPlace::HeroBag);
    out.push_back({accepted});
}

}  // namespace

std::string ItemServerModel::ClientItemRecord(int32_t serial) const {
    TClientItem item;
    const auto it = items_.find(serial);
    if (it == items_.end()) return {};
    for (const StdItem& std : std_)
        if (std.name == it->second.name) {
            item.Std.SetName(std.name);
            item.Std.SetKind(std.kind);
            item.Std.SetShape(std.shape);
            item.Std.SetStackLimit(std.stackLimit);
        }
    item.SetSerial(serial);
    item.SetDurability(it->second.durability);
    item.SetMaxDurability(it->second.durability);
    item.SetItemValue(1, it->second.count);
    item.SetBindFlags(it->second.bind);
    const auto bytes = item.ToBytes();
    return std::string(bytes.begin(), bytes.end());
}

Outbox ItemServerModel::CallHero() {
    heroPresent = true;
    Outbox out = {{5001, kHeroActor}, {5030, kHeroBagCount}};
    for (const ServerMessage& list : HeroLists()) out.push_back(list);
    return out;
}

const std::vector<RequestRule>& HeroRules() {
    static const std::vector<RequestRule> rules = {
        // A put-on into hero equipment slot Param (5015); the item worn there before goes into the hero's
        // bag (5034). Refused, the item stays in the hero's bag (5016).
        {5009, "the hero's put-on (5009)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!Holds(m, r.recog, ServerPlace::HeroBag)) return out.push_back({5016});
             out.push_back({5015});
             for (int32_t worn : m.In(ServerPlace::HeroEquipment))
                 if (m.Find(worn)->slot == r.param) HeroBagGains(m, worn, out);
             m.MoveTo(r.recog, ServerPlace::HeroEquipment, r.param);
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({5016}); }},
        // A take-off: the item comes into the hero's bag (5034), then the answer (5017); refused, it stays
        // worn (5018), as it does when the hero's bag is full.
        {5010, "the hero's take-off (5010)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!Holds(m, r.recog, ServerPlace::HeroEquipment) || HeroBagFull(m)) return out.push_back({5018});
             HeroBagGains(m, r.recog, out);
             out.push_back({5017});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({5018}); }},
        // The player's item given to the hero: into the hero's bag (5026), or kept in the player's (5028),
        // as an item the server took from the bag meanwhile is.
        {.ident = 5014,
         .name = "the item given to the hero (5014)",
         .names = NamesRecog,
         .accept = [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { GiveToHero(m, r, out, 5026); },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({5028}); },
         .otherAnswers = {{"an acceptance by 5027", [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                               GiveToHero(m, r, out, 5027);
                           }}}},
        // A hero's item taken into the player's bag: the bag gains it (200), or a stack of its name there
        // grows by its count (6031), then the answer (5025), or the answer first. Refused for the
        // server's own reasons (weight, bag count), or no longer in the hero's bag, the answer comes
        // alone; 5062 and 5063 answer it alike.
        {.ident = 5013,
         .name = "the hero's item taken (5013)",
         .names = NamesRecog,
         .accept = [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { TakeIntoBag(m, r, out, false, Into::Stack); },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({5025}); },
         .otherAnswers = {{"the answer before the bag's item (5025, 200)",
                           [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { TakeIntoBag(m, r, out, true, Into::Item); }},
                          {"the answer before the stack it grew (5025, 6031)",
                           [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { TakeIntoBag(m, r, out, true, Into::Stack); }},
                          {"a stack filled to its limit and the rest as a new stack (6031, 200, 5025)",
                           [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                               TakeIntoBag(m, r, out, false, Into::FilledStack);
                           }},
                          {"the answer before a stack filled and the rest (5025, 6031, 200)",
                           [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                               TakeIntoBag(m, r, out, true, Into::FilledStack);
                           }},

                          {"a refusal by 5063", [](ItemServerModel&, const ModelRequest&, Outbox& out) {
                               out.push_back({5063});
                           }}},
         .answered = QuickMoveAnswered},
        // A hero's item used: spent (5044), or kept (5045); or its answer lost, the item kept. The server
        // answers within its time or never: the client gives up a use unanswered past its time-out when
        // the next goes out, and would read a later answer as that one's.
        {.ident = 5043,
         .name = "the hero's use (5043)",
         .names = NamesRecog,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 if (!Holds(m, r.recog, ServerPlace::HeroBag)) return out.push_back({5045});
                 m.MoveTo(r.recog, ServerPlace::Gone);
                 out.push_back({5044});
             },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({5045}); },
         .answersWithinMs = kHeroUseAnswerWithinMs,
         .silencedAtAnswerTime = true,
         .otherAnswers = {{"silence (its answer lost)", [](ItemServerModel&, const ModelRequest&, Outbox&) {}}}},
        // A charm laid on the hero's rage talisman (5058): spent on it (5059), or kept in the hero's bag
        // (5060). The charm stays on the mouse until then.
        {5058, "the hero's charm (5058)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!Holds(m, r.recog, ServerPlace::HeroBag)) return out.push_back({5060});
             m.MoveTo(r.recog, ServerPlace::Gone);
             out.push_back({5059});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({5060}); }},
        // A hero's item dropped: on the ground (5053), or back in the hero's bag (5054).
        {5052, "the hero's drop (5052)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!Holds(m, r.recog, ServerPlace::HeroBag)) return out.push_back({5054, r.recog, 0, 0, 0, NameOf(m, r.recog)});
             out.push_back({5053, r.recog, 0, 0, 0, NameOf(m, r.recog)});
             m.MoveTo(r.recog, ServerPlace::Gone);
         },
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             out.push_back({5054, r.recog, 0, 0, 0, NameOf(m, r.recog)});
         }},
        // An item laid on the worn amulet: one that combines with it (5061), or a charm stone on the
        // amulet that holds stones (20060): spent (5062), or kept (5063, or 5025 for 5061; 20061 or 20062
        // for 20060); the client waits with the item until any of them.
        {.ident = 5061,
         .name = "the player's charm (5061)",
         .names = NamesRecog,
         .accept = LayOnWorn,
         .refuse = KeepLaidOn<5063>,
         .otherAnswers = {{"kept, by 5025", KeepLaidOn<5025>}}},
        {.ident = 20060,
         .name = "the item laid on the worn one (20060)",
         .names = NamesRecog,
         .accept = LayOnWorn,
         .refuse = KeepLaidOn<5063>,
         .otherAnswers = {{"kept, by 20062", KeepLaidOn<20062>},
                          {"spent, by 20061",
                           [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { SpendLaidOn(m, r, out, 20061); }}}},
    };
    return rules;
}

// The hero's lists as the server holds them: the bag (5033, flag 0 replaces it) and the equipment (5032).
Outbox ItemServerModel::HeroLists() const {
    std::string bag, equipment;
    for (int32_t serial : In(ServerPlace::HeroBag)) bag += tools::GateSixBitEncode(ClientItemRecord(serial)) + "/";
    for (int32_t serial : In(ServerPlace::HeroEquipment))
        equipment += std::to_string(items_.at(serial).slot) + "/" + tools::GateSixBitEncode(ClientItemRecord(serial)) + "/";
    return {{5033, 0, 0, 0, 0, bag, true}, {5032, 0, 0, 0, 0, equipment, true}};
}

bool ItemServerModel::QuickMoveRead() const {
    return quickMoveReadingOpen && quickMoveAnswerTick && sys::TickMs() - *quickMoveAnswerTick <= TItemWaits::kHeroAnswerMs;
}

void ItemServerModel::Delivered(const ServerMessage& message) {
    const bool answer = message.ident == 5025 || message.ident == 5063;
    if (answer && quickMoveReadingOpen && !quickMoveAnswerTick) quickMoveAnswerTick = sys::TickMs();
    const bool wholeHeroBag = message.ident == 5033 && (message.series & 0xFF) == 0;
    if (wholeHeroBag || (message.ident == 201 && message.series == 0)) quickMoveReadingOpen = false;
    if (wholeHeroBag) heroStackMisread.clear();
}

bool ItemServerModel::CanGrowQuickMovedName(bool split) const {
    return quickMovedStack && MergingStack(*this, *quickMovedStack, true, split).has_value();
}

Outbox ItemServerModel::GrowQuickMovedName(bool byList, bool split) {
    const std::optional<int32_t> grown = quickMovedStack ? MergingStack(*this, *quickMovedStack, true, split) : std::nullopt;
    if (!grown) return {};
    Outbox out;
    GrowBy(*this, *grown, quickMovedStack->name, quickMovedStack->Stacked(), out);
    // The one reading no client can tell from the server's merge: the count come back beside the
    // answer of a quick move the server refused.
    if (QuickMoveRead() && Holds(quickMovedStack->serial, ServerPlace::HeroBag)) heroStackMisread.insert(quickMovedStack->serial);
    return byList ? BagList() : out;
}

bool ItemServerModel::CanFillNearLimit(const std::string& name) const {
    const bool moveWaits = std::any_of(unanswered_.begin(), unanswered_.end(), [](const ModelRequest& r) { return r.ident == 5013; });
    if (moveWaits || QuickMoveRead()) return false;
    const std::vector<int32_t> bag = In(ServerPlace::Bag);
    return std::any_of(bag.begin(), bag.end(), [&](int32_t serial) {
        const ModelItem& stack = items_.at(serial);
        return stack.name == name && stack.Stacked() > 0 && stack.Stacked() + 1 < StdOf(name).stackLimit && Naming(serial).empty();
    });
}

Outbox ItemServerModel::FillNearLimit(const std::string& name) {
    for (int32_t serial : In(ServerPlace::Bag)) {
        ModelItem& stack = items_.at(serial);
        const int32_t limit = StdOf(name).stackLimit;
        if (stack.name != name || stack.Stacked() <= 0 || stack.Stacked() + 1 >= limit || !Naming(serial).empty()) continue;
        stack.count = limit - 1;
        return {{6031, serial, stack.count}};
    }
    return {};
}

Outbox ItemServerModel::GiveToHeroBag(const std::string& name) {
    if (HeroBagFull(*this)) return {};
    const int32_t serial = Make(name, ServerPlace::HeroBag);
    return {{5034, 0, 0, 0, 0, ClientItemRecord(serial)}};
}

Outbox ItemServerModel::TakeFromHero(int32_t serial, bool several, bool whileNamed) {
    const ModelItem* item = Find(serial);
    const std::vector<const ModelRequest*> naming = Naming(serial);
    const bool applied = std::any_of(naming.begin(), naming.end(), [](const ModelRequest* r) { return r->applied.has_value(); });
    if (!item || (item->place != ServerPlace::HeroBag && item->place != ServerPlace::HeroEquipment) || applied ||
        (!whileNamed && !naming.empty()))
        return {};
    Outbox out = {several ? ServerMessage{5051, 0, 0, 0, 0, item->name + "/" + std::to_string(serial) + "/"}
                          : ServerMessage{5035, 0, 0, 0, 0, ClientItemRecord(serial)}};
    MoveTo(serial, ServerPlace::Gone);
    return out;
}

}  // namespace vq::test

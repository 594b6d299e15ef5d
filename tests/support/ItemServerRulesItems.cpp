// The server's rules for the requests on the bag, the belt, the equipment, the ground and the chest.
#include "support/ItemServerModel.h"

#include <algorithm>
#include <cstdlib>

namespace vq::test {
namespace {

// The item's name as the text body of an answer.
std::string ModelItemName(ItemServerModel& m, int32_t serial) {
    const ModelItem* item = m.Find(serial);
    return item ? item->name : std::string();
}

// A refused merge: the server sends both stacks back (200 each) where it still holds them.
void BothBack(ItemServerModel& m, const ModelRequest& r, Outbox& out) {
    for (int32_t serial : {r.recog, r.param})
        if (m.Holds(serial, ServerPlace::Bag)) out.push_back({200, 0, 0, 0, 0, m.ItemRecord(serial)});
}

}  // namespace

const std::vector<RequestRule>& ItemRules() {
    static const std::vector<RequestRule> rules = {
        // A drop: the item lies on the ground (600), or stays in the bag (601). An item the server took
        // from the bag meanwhile cannot be dropped: refused.
        {1000, "the drop (1000)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!m.Holds(r.recog, ServerPlace::Bag))
                 return out.push_back({601, r.recog, 0, 0, 0, ModelItemName(m, r.recog)});
             out.push_back({600, r.recog, 0, 0, 0, ModelItemName(m, r.recog)});
             m.MoveTo(r.recog, ServerPlace::Gone);
         },
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             out.push_back({601, r.recog, 0, 0, 0, ModelItemName(m, r.recog)});
         }},
        // A put-on into equipment slot Param: the item worn there before goes to the bag. An item the
        // bag no longer holds is refused.
        {.ident = 1003,
         .name = "the put-on (1003)",
         .names = NamesRecog,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 if (!m.Holds(r.recog, ServerPlace::Bag)) return out.push_back({616});
                 for (int32_t worn : m.In(ServerPlace::Equipment))
                     if (m.Find(worn)->slot == r.param) m.MoveTo(worn, ServerPlace::Bag);
                 m.MoveTo(r.recog, ServerPlace::Equipment, r.param);
                 out.push_back({615});
             },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({616}); },
         // The refusal of a server that had put the item on: the item worn there came off into the bag
         // (200), the equipment list (621) showed the new one on, then it went back into the bag (616).
         .otherAnswers = {{"616 after the equipment (621) showed it on",
                           [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                               if (!m.Holds(r.recog, ServerPlace::Bag)) return out.push_back({616});
                               for (int32_t worn : m.In(ServerPlace::Equipment)) {
                                   if (m.Find(worn)->slot != r.param) continue;
                                   m.MoveTo(worn, ServerPlace::Bag);
                                   out.push_back({200, 0, 0, 0, 0, m.ItemRecord(worn)});
                               }
                               m.MoveTo(r.recog, ServerPlace::Equipment, r.param);
                               const Outbox equipment = m.EquipmentList();
                               out.insert(out.end(), equipment.begin(), equipment.end());
                               m.MoveTo(r.recog, ServerPlace::Bag);
                               out.push_back({616});
                           }}}},
        // A take-off: the item comes into the bag (200, silent while the take-off waits), then the answer
        // (619); refused, it stays worn (620), as does an item no longer worn or one a full bag cannot take.
        {1004, "the take-off (1004)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!m.Holds(r.recog, ServerPlace::Equipment) || m.BagFull()) return out.push_back({620});
             m.MoveTo(r.recog, ServerPlace::Bag);
             out.push_back({200, 0, 0, 0, 0, m.ItemRecord(r.recog)});
             out.push_back({619});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({620}); }},
        // A use: the item is spent (635), or stays (636); an item the bag no longer holds is refused.
        {1006, "the use (1006)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!m.Holds(r.recog, ServerPlace::Bag)) return out.push_back({636});
             m.MoveTo(r.recog, ServerPlace::Gone);
             out.push_back({635});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({636}); }},
        // Gold dropped on the ground (Recog the amount): the gold the server counts goes down (653, which
        // carries the game gold too: low word in Param, high word in Tag); an amount the player does not
        // have is refused, silently.
        {1016, "the gold drop (1016)", NamesNone,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (r.recog <= 0 || r.recog > m.gold) return;
             m.gold -= r.recog;
             out.push_back(AmountAnswer(653, m.gold, m.gameGold));
         },
         nullptr, {}, false, true},
        // An item made by the NPC (Recog the NPC, the body the goods' name) comes into the bag (200), and
        // the answer says so with the gold left after the making (713). The NPC may say in its own text why
        // not (a full bag among its reasons) and answer nothing: the client holds nothing for the request,
        // so that silence is the request not answered yet, which every walk has.
        {.ident = 1034,
         .name = "the NPC's making (1034)",
         .names = NamesNone,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 if (m.BagFull()) return;  // the NPC says why in its own text
                 for (ServerMessage& message : m.GiveToBag(r.body)) out.push_back(std::move(message));
                 m.gold -= kRepairCost;
                 out.push_back({713, m.gold});
             },
         .refuse = nullptr,
         .changesMoney = true},
        // Two stacks merged (Recog the carried stack, Param the target): both leave the client until the
        // server sends the merged stack (200) with both counts; the carried one is spent. A target without
        // room for the whole carried count fills to its limit, and the rest comes under a new serial (200).
        // Refused (a full target among the reasons), both come back.
        {1055, "the stack merge (1055)",
         [](const ModelRequest& r) { return std::vector<int32_t>{r.recog, r.param}; },
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!m.Holds(r.recog, ServerPlace::Bag) || !m.Holds(r.param, ServerPlace::Bag)) return BothBack(m, r, out);
             ModelItem& target = *m.Find(r.param);
             const ModelItem carried = *m.Find(r.recog);
             const int32_t added = std::min(carried.Stacked(), m.StdOf(target.name).stackLimit - target.Stacked());
             if (added <= 0) return BothBack(m, r, out);
             target.count += added;
             m.MoveTo(r.recog, ServerPlace::Gone);
             out.push_back({200, 0, 0, 0, 0, m.ItemRecord(r.param)});
             if (added == carried.Stacked()) return;
             const int32_t rest = m.Make(carried.name, ServerPlace::Bag);
             m.Find(rest)->count = carried.Stacked() - added;
             out.push_back({200, 0, 0, 0, 0, m.ItemRecord(rest)});
         },
         BothBack, {}, false, false, ServerPlace::Gone, true},
        // A stack split (Recog the stack, Param the count): the old stack shows its new count (203) and
        // the new stack of the count split off comes into the bag (200). Refused (a full bag among the
        // reasons), nothing changes and nothing is said: the client holds nothing for the request, so that
        // silence is the request not answered yet, which every walk has.
        {.ident = 1056,
         .name = "the stack split (1056)",
         .names = NamesRecog,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 ModelItem* item = m.Find(r.recog);
                 if (!item || item->place != ServerPlace::Bag || r.param <= 0 || r.param >= item->Stacked() || m.BagFull())
                     return;
                 item->count -= r.param;
                 out.push_back({203, 0, 0, 0, 0, m.ItemRecord(r.recog)});
                 const int32_t split = m.Make(item->name, ServerPlace::Bag);
                 m.Find(split)->count = r.param;
                 out.push_back({200, 0, 0, 0, 0, m.ItemRecord(split)});
             },
         .refuse = nullptr},
        // The chest's prize taken (20031): the prize comes into the bag and the chest is given back
        // (20050); the chest itself never left the bag. Until then the chest waits in the item in use. A
        // full bag takes no prize: the chest alone is given back.
        {20031, "the chest's prize (20031)", NamesNone,
         [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
             if (!m.BagFull())
                 for (ServerMessage& message : m.GiveToBag("Prize")) out.push_back(std::move(message));
             out.push_back({20050});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({20050}); }, {}, true},
        // The key dropped on the chest (20027, Recog the chest, the body the key's serial): the key is
        // spent and the wheel opens (20048), or the chest is given back (20050). A key the bag no longer
        // holds (stored, sold or taken by an earlier request) opens nothing: the chest is given back.
        {20027, "the chest's key (20027)",
         [](const ModelRequest& r) { return std::vector<int32_t>{r.recog, int32_t(std::strtol(r.body.c_str(), nullptr, 10))}; },
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             const int32_t key = int32_t(std::strtol(r.body.c_str(), nullptr, 10));
             if (!m.Holds(key, ServerPlace::Bag)) return out.push_back({20050});
             m.MoveTo(key, ServerPlace::Gone);
             out.push_back({20048});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({20050}); }, {}, true},
    };
    return rules;
}

// Requests that carry none of the player's items, each with why.
const std::vector<ItemFreeRequest>& ItemFreeRequestTable() {
    static const std::vector<ItemFreeRequest> table = {
        {80, "asks a creature's name"},
        {81, "clears the server's wait"},
        {82, "clicks a creature"},
        {1001, "a pick-up from the ground: the item is the server's until its 200"},
        {1002, "opens a door"},
        {1007, "butchers a creature"},
        {1008, "sets a magic's key"},
        {1009, "logs out"},
        {1010, "clicks an NPC"},
        {1011, "an NPC dialog's choice"},
        {1018, "the machine's identity"},
        {1019, "allows groups"},
        {1020, "makes a group"},
        {1021, "adds a group member"},
        {1022, "removes a group member"},
        {1025, "asks another player for a deal"},
        {1027, "the deal's withdrawal: never sent, as an offered item cannot be picked up again"},
        {1033, "asks the minimap"},
        {1035, "opens the guild window"},
        {1036, "asks the guild's home page"},
        {1037, "asks the guild's members"},
        {1038, "adds a guild member"},
        {1039, "removes a guild member"},
        {1040, "writes the guild's notice"},
        {1041, "writes the guild's grades"},
        {1043, "spends bonus points"},
        {1046, "sets the hero's magic key"},
        {1047, "reads a quest notice"},
        {1049, "views another player's stall: its goods are that player's"},
        {1057, "accepts a deal: the deal opens empty"},
        {1059, "accepts a wager: the wager opens empty"},
        {1060, "revives"},
        {1061, "travels to a point of the minimap by the worn charm: names no item, the charm stays worn"},
        {1062, "the periodic request"},
        {1069, "asks a page of the lost items"},
        {1991, "closes the NPC's text"},
        {3000, "a move of the player's actor"},
        {3001, "a move of the player's actor"},
        {3002, "a move of the player's actor"},
        {3003, "a move of the player's actor"},
        {3005, "a move of the player's actor"},
        {3006, "a move of the player's actor"},
        {3007, "a move of the player's actor"},
        {3009, "rides or runs"},
        {3010, "turns"},
        {3011, "walks"},
        {3012, "sits or butchers"},
        {3013, "runs"},
        {3014, "hits"},
        {3015, "hits"},
        {3016, "hits"},
        {3017, "casts a spell"},
        {3018, "hits"},
        {3019, "hits"},
        {3024, "hits"},
        {3025, "hits"},
        {3030, "a chat line"},
        {3036, "hits"},
        {3042, "hits"},
        {3068, "hits"},
        {3069, "a follow-up hit"},
        {3071, "hits"},
        {3080, "the combo key"},
        {3500, "asks a ranking"},
        {5000, "calls the hero: its items come in the server's lists"},
        {5002, "dismisses the hero"},
        {5006, "sets the hero's state"},
        {5007, "sets the hero's target"},
        {5008, "sets the hero to guard"},
        {5031, "acknowledges the hero's bag"},
        {5055, "the hero's joint hit"},
        {5071, "changes a meridian's setting"},
        {20028, "spins the chest's wheel"},
        {20077, "a drinking choice"},
        {20069, "retrieves a hero: its items come in the server's lists"},
        {20099, "changes the check number"},
        {20115, "asks another player for a wager"},
        {20151, "sets the hero's defence"},
        {26001, "rushes a meridian"},
        {26002, "asks the meridians"},
        {26003, "sets the combo order"},
        {26004, "sets the hero's combo order"},
        {26005, "asks the hero's meridians"},
        {26006, "rushes the hero's meridian"},
        {26007, "sets the deputy hero's job"},
        {26008, "asks a hero's assessment"},
        {26009, "assesses a hero"},
        {26010, "trains a hero"},
        {1074, "gives the guild gold from the bag's gold: money the guild keeps, no item"},
        {1075, "shares out contribution points: the guild's points, no item"},
        {9000, "asks a shop page"},
        {20042, "exchanges game gold: currencies, no item"},
        {1076, "ends the dice box: a game of the NPC's, no item"},
        {20165, "the notice icon's or a question's command text"},
        {1015, "asks the goods menu's page: the NPC's goods, none of the player's"},
    };
    return table;
}

const std::vector<uint16_t>& ItemFreeRequests() {
    static const std::vector<uint16_t> idents = [] {
        std::vector<uint16_t> out;
        for (const ItemFreeRequest& free : ItemFreeRequestTable()) out.push_back(free.ident);
        return out;
    }();
    return idents;
}

}  // namespace vq::test

// The server's rules for the requests on the bag, the belt, the equipment, the ground and the chest.
#include "support/ItemServerModel.h"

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
        {1003, "the put-on (1003)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!m.Holds(r.recog, ServerPlace::Bag)) return out.push_back({616});
             for (int32_t worn : m.In(ServerPlace::Equipment))
                 if (m.Find(worn)->slot == r.param) m.MoveTo(worn, ServerPlace::Bag);
             m.MoveTo(r.recog, ServerPlace::Equipment, r.param);
             out.push_back({615});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({616}); }},
        // A take-off: the item comes into the bag (200, silent while the take-off waits), then the answer
        // (619); refused, it stays worn (620), as does an item no longer worn.
        {1004, "the take-off (1004)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!m.Holds(r.recog, ServerPlace::Equipment)) return out.push_back({620});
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
        // Gold dropped on the ground (Recog the amount): the gold the server counts goes down (653);
        // an amount the player does not have is refused, silently.
        {1016, "the gold drop (1016)", NamesNone,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (r.recog <= 0 || r.recog > m.gold) return;
             m.gold -= r.recog;
             out.push_back({653, m.gold});
         },
         nullptr, {}, false, true},
        // An item made by the NPC (Recog the NPC, the body the goods' name) comes into the bag (200); the
        // refusal is a line of the NPC's, no item.
        {1034, "the NPC's making (1034)", NamesNone,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             for (ServerMessage& message : m.GiveToBag(r.body)) out.push_back(std::move(message));
         },
         [](ItemServerModel&, const ModelRequest&, Outbox&) {}},
        // Two stacks merged (Recog the carried stack, Param the target): both leave the client until the
        // server sends the merged stack (200); the carried one is spent. Refused, both come back.
        {1055, "the stack merge (1055)",
         [](const ModelRequest& r) { return std::vector<int32_t>{r.recog, r.param}; },
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!m.Holds(r.recog, ServerPlace::Bag) || !m.Holds(r.param, ServerPlace::Bag)) return BothBack(m, r, out);
             m.MoveTo(r.recog, ServerPlace::Gone);
             out.push_back({200, 0, 0, 0, 0, m.ItemRecord(r.param)});
         },
         BothBack, {}, false, false, ServerPlace::Gone, true},
        // A stack split (Recog the stack, Param the count): the new stack comes into the bag (200) and the
        // old one shows its new count (203); refused, nothing changes.
        {1056, "the stack split (1056)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             const ModelItem* item = m.Find(r.recog);
             if (!item || item->place != ServerPlace::Bag) return;
             const std::string name = item->name;
             out.push_back({203, 0, 0, 0, 0, m.ItemRecord(r.recog)});
             for (ServerMessage& message : m.GiveToBag(name)) out.push_back(std::move(message));
         },
         [](ItemServerModel&, const ModelRequest&, Outbox&) {}},
        // The chest's prize taken (20031): the prize comes into the bag and the chest is given back
        // (20050); the chest itself never left the bag. Until then the chest waits in the item in use.
        {20031, "the chest's prize (20031)", NamesNone,
         [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
             for (ServerMessage& message : m.GiveToBag("Prize")) out.push_back(std::move(message));
             out.push_back({20050});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({20050}); }, {}, true},
        // The key dropped on the chest (20027, Recog the chest, the body the key's serial): the key is
        // spent and the wheel opens (20048), or the chest is given back (20050).
        {20027, "the chest's key (20027)",
         [](const ModelRequest& r) { return std::vector<int32_t>{r.recog, int32_t(std::strtol(r.body.c_str(), nullptr, 10))}; },
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             m.MoveTo(int32_t(std::strtol(r.body.c_str(), nullptr, 10)), ServerPlace::Gone);
             out.push_back({20048});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({20050}); }, {}, true},
    };
    return rules;
}

// Requests that carry none of the player's items: moves, spells, queries, texts, the chest's spin.
const std::vector<uint16_t>& ItemFreeRequests() {
    static const std::vector<uint16_t> idents = {
        81, 1001, 1011, 1012, 1024, 1025, 1057, 1059, 1069, 1070, 1991, 3000, 3001, 3002, 3003, 3005, 3006, 3007, 3010,
        3011, 3012, 3013, 3017, 20028, 20077, 20080, 20083,
        5031,  // the hero's bag received
        1076,  // the dice box's end: a game of the NPC's, no item
        20165, // the notice icon's or a question's command text, no item
    };
    return idents;
}

}  // namespace vq::test

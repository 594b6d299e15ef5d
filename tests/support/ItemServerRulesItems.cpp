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

}  // namespace

const std::vector<RequestRule>& ItemRules() {
    static const std::vector<RequestRule> rules = {
        // A drop: the item lies on the ground (600), or stays in the bag (601). An item the server took
        // from the bag meanwhile cannot be dropped: refused.
        {1000, "the drop (1000)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (const ModelItem* item = m.Find(r.recog); !item || item->place != ServerPlace::Bag)
                 return out.push_back({601, r.recog, 0, 0, 0, ModelItemName(m, r.recog)});
             out.push_back({600, r.recog, 0, 0, 0, ModelItemName(m, r.recog)});
             m.MoveTo(r.recog, ServerPlace::Gone);
         },
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             out.push_back({601, r.recog, 0, 0, 0, ModelItemName(m, r.recog)});
         }},
        // A put-on into equipment slot Param: the item worn there before goes to the bag. An item the
        // bag no longer holds (sold meanwhile) is refused.
        {1003, "the put-on (1003)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (const ModelItem* item = m.Find(r.recog); !item || item->place != ServerPlace::Bag)
                 return out.push_back({616});
             for (int32_t worn : m.In(ServerPlace::Equipment))
                 if (m.Find(worn)->slot == r.param) m.MoveTo(worn, ServerPlace::Bag);
             m.MoveTo(r.recog, ServerPlace::Equipment, r.param);
             out.push_back({615});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({616}); }},
        // A take-off: the item comes into the bag (200, silent while the take-off waits), then the answer
        // (619); refused, it stays worn (620).
        {1004, "the take-off (1004)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             m.MoveTo(r.recog, ServerPlace::Bag);
             out.push_back({200, 0, 0, 0, 0, m.ItemRecord(r.recog)});
             out.push_back({619});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({620}); }},
        // A use: the item is spent (635), or stays (636); an item the bag no longer holds is refused.
        {1006, "the use (1006)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (const ModelItem* item = m.Find(r.recog); !item || item->place != ServerPlace::Bag)
                 return out.push_back({636});
             m.MoveTo(r.recog, ServerPlace::Gone);
             out.push_back({635});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({636}); }},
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
        3011, 3012, 3013, 3017, 20028, 20077,
        5031,  // the hero's bag received
        1015,  // the goods menu's page: the NPC's goods, none of the player's
    };
    return idents;
}

}  // namespace vq::test

// The server's rules for the items handed to an NPC: sale, repair, storage and the offered wine. The
// requests name the item by the low (Param) and high (Tag) halves of its serial.
#include "support/ItemServerModel.h"

namespace vq::test {
namespace {

bool HeldIn(ItemServerModel& m, int32_t serial, ServerPlace place) {
    const ModelItem* item = m.Find(serial);
    return item && item->place == place;
}

}  // namespace

const std::vector<RequestRule>& NpcRules() {
    static const std::vector<RequestRule> rules = {
        // Sold: the new gold (648), which takes the item wherever the client shows it. An item no longer
        // in the bag (sold, stored, put on or used by an earlier request) is refused.
        {1013, "the sale (1013)", NamesSplitSerial,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             const int32_t serial = r.serials.front();
             if (!HeldIn(m, serial, ServerPlace::Bag)) {
                 out.push_back({649});
                 return;
             }
             m.gold += kSalePrice;
             out.push_back({648, m.gold});
             m.MoveTo(serial, ServerPlace::Gone);
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({649}); }, {}, false, true},
        // Repaired: the new gold and the durability (669); the item stays in the bag. An item no longer
        // in the bag is refused.
        {1023, "the repair (1023)", NamesSplitSerial,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!HeldIn(m, r.serials.front(), ServerPlace::Bag)) {
                 out.push_back({670});
                 return;
             }
             m.gold -= kRepairCost;
             m.Find(r.serials.front())->durability = kRepairedDurability;
             out.push_back({669, m.gold, kRepairedDurability, kRepairedDurability});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({670}); }, {}, false, true},
        // Stored (701); an item no longer in the bag (stored already by an earlier request) is refused.
        // Refused for a full storage (702), or as an item the NPC does not keep (703).
        {.ident = 1031,
         .name = "the store (1031)",
         .names = NamesSplitSerial,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 if (!HeldIn(m, r.serials.front(), ServerPlace::Bag)) {
                     out.push_back({703});
                     return;
                 }
                 m.MoveTo(r.serials.front(), ServerPlace::NpcStorage);
                 out.push_back({701});
             },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({702}); },
         .refuseOtherwise = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({703}); }},
        // Taken back: the storage forgets the serial (705 with Param 1) and the item comes into the bag
        // (200). Until then the bag may show it (the take-back's destination). An item the storage no
        // longer keeps is refused. Refused for a full bag (707), or outright (706).
        {.ident = 1032,
         .name = "the take-back (1032)",
         .names = NamesSplitSerial,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 const int32_t serial = r.serials.front();
                 if (!HeldIn(m, serial, ServerPlace::NpcStorage)) {
                     out.push_back({706});
                     return;
                 }
                 m.MoveTo(serial, ServerPlace::Bag);
                 out.push_back({705, serial, 1});
                 out.push_back({200, 0, 0, 0, 0, m.ItemRecord(serial)});
             },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({707}); },
         .shownUntilAnswer = {"bag", "belt"},
         .refuseOtherwise = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({706}); }},
        {20072, "the offered wine (20072)", NamesSplitSerial,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!HeldIn(m, r.serials.front(), ServerPlace::Bag)) {
                 out.push_back({20074});
                 return;
             }
             m.MoveTo(r.serials.front(), ServerPlace::Gone);
             out.push_back({20073});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({20074}); }},
        // Bought (1014): the goods come into the bag (200) and the new gold (650); refused for want of
        // gold (651, Recog 3). The goods are a standard item of the body's name.
        {1014, "the purchase (1014)", NamesNone,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             const Outbox given = m.GiveToBag(r.body);
             out.insert(out.end(), given.begin(), given.end());
             m.gold -= kSalePrice;
             out.push_back({650, m.gold});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({651, 3}); }, {}, false, true},
        // Handed in (1067): the server keeps the item and the bag loses it (202); refused (714), it stays.
        {1067, "the hand-in (1067)", NamesSplitSerial,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             const int32_t serial = r.serials.front();
             if (!HeldIn(m, serial, ServerPlace::Bag)) {
                 out.push_back({714});
                 return;
             }
             out.push_back({202, 0, 0, 0, 0, m.ItemRecord(serial)});
             m.MoveTo(serial, ServerPlace::Gone);
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({714}); }},
        // A lost item redeemed (1068) comes into the bag (200); refused, the reason (65036, Recog 1: no
        // such item). Its Param names the server's record, not an item of the player's.
        {1068, "the lost item's redemption (1068)", NamesNone,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             const Outbox given = m.GiveToBag(r.body);
             out.insert(out.end(), given.begin(), given.end());
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({65036, 1}); }},
    };
    return rules;
}

}  // namespace vq::test

// The server's rules for the items handed to an NPC: sale, repair, storage and the offered wine. The
// requests name the item by the low (Param) and high (Tag) halves of its serial.
#include "support/ItemServerModel.h"

#include <algorithm>

namespace vq::test {
namespace {

bool HeldIn(ItemServerModel& m, int32_t serial, ServerPlace place) {
    const ModelItem* item = m.Find(serial);
    return item && item->place == place;
}

// Stored (701): the item the bag still holds goes into the storage; one it no longer holds is refused
// (703).
void Store(ItemServerModel& m, const ModelRequest& r, Outbox& out) {
    if (!HeldIn(m, r.serials.front(), ServerPlace::Bag)) return out.push_back({703});
    m.MoveTo(r.serials.front(), ServerPlace::NpcStorage);
    out.push_back({701});
}

// Whether another store waits behind the one answered now: its answer would be read as that one's.
bool AnotherStoreWaits(const ItemServerModel& m) {
    return std::any_of(m.Unanswered().begin(), m.Unanswered().end(), [](const ModelRequest& r) { return r.ident == 1031; });
}

// The item the storage keeps comes into the bag, the answer `accepted` (705 in one of its forms); one
// it no longer keeps is refused (706), and a full bag takes none (707).
void TakeBack(ItemServerModel& m, const ModelRequest& r, Outbox& out, const ServerMessage& accepted) {
    if (!HeldIn(m, r.serials.front(), ServerPlace::NpcStorage)) return out.push_back({706});
    if (m.BagFull()) return out.push_back({707});
    m.MoveTo(r.serials.front(), ServerPlace::Bag);
    out.push_back(accepted);
}

// The lost item redeemed comes into the bag (200); a full bag takes none (65036, reason 2).
bool Redeem(ItemServerModel& m, const ModelRequest& r, Outbox& out) {
    if (m.BagFull()) {
        out.push_back({65036, 2});
        return false;
    }
    const Outbox given = m.GiveToBag(r.body);
    out.insert(out.end(), given.begin(), given.end());
    return true;
}

// The NPC's lost items' page again (688), of no records of the player's.
ServerMessage LostItemPage(int32_t npc) { return {688, npc, 1, 1, 0, {}, true}; }

// An answer that names only its header's first value (a reason, a price).
template <uint16_t Ident, int32_t Recog>
void Says(ItemServerModel&, const ModelRequest&, Outbox& out) {
    out.push_back({Ident, Recog});
}

// No answer: the server did nothing.
void Silence(ItemServerModel&, const ModelRequest&, Outbox&) {}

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
        // Refused for a full storage (702), or as an item the NPC does not keep (703). A server may say
        // 701 twice; the model does so only while no other store waits, whose answer the second would be
        // read as (the answers name no item).
        {.ident = 1031,
         .name = "the store (1031)",
         .names = NamesSplitSerial,
         .accept = Store,
         .refuse = Says<702, 0>,
         .refuseOtherwise = Says<703, 0>,
         .otherAnswers = {{"701 twice", [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                               Store(m, r, out);
                               if (out.front().ident == 701 && !AnotherStoreWaits(m)) out.push_back({701});
                           }}}},
        // Taken back: the storage forgets the serial (705 with Param 1) and the item comes into the bag
        // (200); or 705 in its carried form (Recog the serial, Param 0), which brings it into the bag
        // itself. Until then the bag may show it (the take-back's destination). An item the storage no
        // longer keeps is refused, and so is any into a full bag. Refused for a full bag (707), or
        // outright (706); either quietly (Recog 1).
        {.ident = 1032,
         .name = "the take-back (1032)",
         .names = NamesSplitSerial,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 TakeBack(m, r, out, {705, r.serials.front(), 1});
                 if (out.front().ident == 705) out.push_back({200, 0, 0, 0, 0, m.ItemRecord(r.serials.front())});
             },
         .refuse = Says<707, 0>,
         .shownUntilAnswer = {"bag", "belt"},
         .refuseOtherwise = Says<706, 0>,
         .otherAnswers = {{"705 in its carried form",
                           [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                               TakeBack(m, r, out, {705, r.serials.front(), 0});
                           }},
                          {"707 quietly", Says<707, 1>},
                          {"706 quietly", Says<706, 1>}}},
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
        // gold (651, Recog 3), as sold out (Recog 1) or for a full bag (Recog 2), which a full bag always
        // gets. The goods are a standard item of the body's name.
        {.ident = 1014,
         .name = "the purchase (1014)",
         .names = NamesNone,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 if (m.BagFull()) return out.push_back({651, 2});
                 const Outbox given = m.GiveToBag(r.body);
                 out.insert(out.end(), given.begin(), given.end());
                 m.gold -= kSalePrice;
                 out.push_back({650, m.gold});
             },
         .refuse = Says<651, 3>,
         .changesMoney = true,
         .otherAnswers = {{"651 sold out", Says<651, 1>}, {"651 bag full", Says<651, 2>}}},
        // Handed in (1067): the server keeps the item and the bag loses it (202); refused (714), it stays;
        // or it stays without a word (nothing names the acceptance).
        {.ident = 1067,
         .name = "the hand-in (1067)",
         .names = NamesSplitSerial,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 const int32_t serial = r.serials.front();
                 if (!HeldIn(m, serial, ServerPlace::Bag)) return out.push_back({714});
                 out.push_back({202, 0, 0, 0, 0, m.ItemRecord(serial)});
                 m.MoveTo(serial, ServerPlace::Gone);
             },
         .refuse = Says<714, 0>,
         .otherAnswers = {{"silence", Silence}}},
        // A lost item redeemed (1068) comes into the bag (200), maybe followed by the page again (688, or
        // 6078 asking the client for it); refused, the reason (65036: 1 no such item, 2 a full bag, which
        // a full bag always gets, 3 too little gold, 4 an item missing), or only the page asked again (6078). Its Param names the
        // server's record, not an item of the player's.
        {.ident = 1068,
         .name = "the lost item's redemption (1068)",
         .names = NamesNone,
         .accept = [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { Redeem(m, r, out); },
         .refuse = Says<65036, 1>,
         .otherAnswers = {{"65036 bag full", Says<65036, 2>},
                          {"65036 gold", Says<65036, 3>},
                          {"65036 item missing", Says<65036, 4>},
                          {"200 and the page (688)",
                           [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                               if (Redeem(m, r, out)) out.push_back(LostItemPage(r.recog));
                           }},
                          {"200 and 6078",
                           [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                               if (Redeem(m, r, out)) out.push_back({6078});
                           }},
                          {"6078 alone", Says<6078, 0>}}},
        // The price (647) and the repair cost (671) asked for the item on the sell spot: a price, or none
        // the NPC pays (647 with 0, 671 below 0). They move no item.
        {.ident = 1012,
         .name = "the price query (1012)",
         .names = NamesNone,
         .accept = Says<647, kSalePrice>,
         .refuse = nullptr,
         .otherAnswers = {{"647 no price", Says<647, 0>}}},
        {.ident = 1024,
         .name = "the repair cost query (1024)",
         .names = NamesNone,
         .accept = Says<671, kRepairCost>,
         .refuse = nullptr,
         .otherAnswers = {{"671 no cost", Says<671, -1>}}},
    };
    return rules;
}

}  // namespace vq::test

// The server's rules for the star and attribute windows (request 20174, its code in Param): every
// placement and removal of a slot is reported, the server refuses an item it does not hold in the bag
// (6036), and the OKs are answered by 6037 (the diamond and the material spent), 6039 (the star failed:
// the diamond spent), 6038 (the server closes the window, nothing spent), 6036 (a slot's item refused,
// nothing spent) and 6040.
#include <utility>

#include "support/ItemServerModel.h"

namespace vq::test {
namespace {

constexpr int32_t kStarOk = 20, kOptionPut = 21, kOptionTake = 22, kOptionOk = 23;
// 6036's Recog for the attribute slot; the star value a star OK sets in the high half of the equipment's
// first per-item value (6037's Recog: that whole value, its low half kept).
constexpr int32_t kOptionRefused = 4, kOptionRefusedB = 10, kStarValue = 0x10000;
// The server reads a star placement, and refuses it, within this time of its coming (the client takes a
// placement older than its own settle time as kept).
constexpr uint32_t kPlacementReadMs = 2000;

bool Code(const ModelRequest& r, int32_t first, int32_t last) { return r.param >= first && r.param <= last; }
bool Holds(ItemServerModel& m, int32_t serial) {
    const ModelItem* item = m.Find(serial);
    return item && item->place == ServerPlace::Bag;
}

// A placement the server read long enough ago without refusing it was kept: its refusal would have
// come by now, so an answer given later keeps it and sends nothing (answers come in order, so the
// server's slots also take it in order).
bool ReadLongAgo(const ItemServerModel& m, const ModelRequest& r) { return m.now - r.tick >= kPlacementReadMs; }
void Keep(ItemServerModel& m, const ModelRequest& r) { m.starSlots[size_t(r.param - 1)] = r.recog; }

// An item a star OK spends: only while the server holds it in the bag (another request may have taken
// it out since it was laid).
void Spend(ItemServerModel& m, int32_t serial) {
    if (serial && Holds(m, serial)) m.MoveTo(serial, ServerPlace::Gone);
}

// The star OK is read only with the equipment and the diamond in their slots and in the bag.
bool StarOkTakes(ItemServerModel& m) {
    return m.starSlots[0] && m.starSlots[1] && Holds(m, m.starSlots[0]) && Holds(m, m.starSlots[1]);
}

// The items the star OK sends: what its slots held as the server read them.
std::vector<int32_t> StarHeld(const ItemServerModel& m) {
    std::vector<int32_t> held;
    for (int32_t serial : m.starSlots)
        if (serial) held.push_back(serial);
    return held;
}

}  // namespace

const std::vector<RequestRule>& StarRules() {
    static const std::vector<RequestRule> rules = {
        // An item laid in star slot 1..3: kept, or refused (6036 with the slot) when the server does not
        // hold it in the bag.
        {.ident = 20174,
         .name = "the star slot's item (20174, codes 1-3)",
         .names = NamesRecog,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 if (!ReadLongAgo(m, r) && !Holds(m, r.recog)) return out.push_back({6036, r.param});
                 Keep(m, r);
             },
         .refuse =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 if (ReadLongAgo(m, r)) return Keep(m, r);
                 out.push_back({6036, r.param});
             },
         .takes = [](const ModelRequest& r) { return Code(r, 1, 3); },
         .answersAtOnce = true},
        // An item taken out of star slot 11..13: no answer.
        {.ident = 20174,
         .name = "the star slot's removal (20174, codes 11-13)",
         .names = NamesNone,
         .accept = [](ItemServerModel& m, const ModelRequest& r, Outbox&) { m.starSlots[size_t(r.param - 11)] = 0; },
         .refuse = nullptr,
         .takes = [](const ModelRequest& r) { return Code(r, 11, 13); }},
        // The star OK: the diamond and the material are spent (6037), or the diamond, the equipment or
        // the material is refused (6036 with 2, 1 or 3, the refused item and the diamond given back).
        {.ident = 20174,
         .name = "the star OK (20174, code 20)",
         .names = NamesNone,
         .accept =
             [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                 if (!StarOkTakes(m)) return out.push_back({6036, 2});
                 for (size_t i = 1; i < m.starSlots.size(); ++i) Spend(m, std::exchange(m.starSlots[i], 0));
                 ModelItem* equipment = m.Find(m.starSlots[0]);
                 equipment->count = equipment->Stacked() | kStarValue;
                 out.push_back({6037, equipment->count});
             },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({6036, 2}); },
         .takes = [](const ModelRequest& r) { return r.param == kStarOk; },
         .namesHeld = StarHeld,
         .otherAnswers =
             {{"6039 alone (the star failed: the diamond spent, the material kept)",
               [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                   if (!StarOkTakes(m)) return out.push_back({6036, 2});
                   Spend(m, std::exchange(m.starSlots[1], 0));
                   out.push_back({6039});
               }},
              {"6038 alone (the server closes the window, nothing spent)",
               [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({6038}); }},
              // The equipment or the material refused: nothing spent, the refused item out of its slot.
              {"6036 with 1 (the equipment refused)",
               [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                   m.starSlots[0] = 0;
                   out.push_back({6036, 1});
               }},
              {"6036 with 3 (the material refused)",
               [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                   m.starSlots[2] = 0;
                   out.push_back({6036, 3});
               }}}},
        // The attribute slot: laid (refused by 6036 with 4 when not in the bag), taken out, and its OK
        // answered by 6040 (the item stays the player's) or refused by 6036 with 4.
        {.ident = 20174,
         .name = "the attribute slot (20174, codes 21-23)",
         .names = NamesRecog,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 if (r.param == kOptionTake) return;
                 if (!Holds(m, r.recog)) return out.push_back({6036, kOptionRefused});
                 if (r.param == kOptionOk) out.push_back({6040});
             },
         .refuse =
             [](ItemServerModel&, const ModelRequest& r, Outbox& out) {
                 if (r.param != kOptionTake) out.push_back({6036, kOptionRefused});
             },
         .takes = [](const ModelRequest& r) { return r.param == kOptionPut || r.param == kOptionTake || r.param == kOptionOk; },
         // The attribute slot's other code: a put or an OK refused by 6036 with 10 (a removal has no
         // answer).
         .otherAnswers = {{"6036 with 10",
                           [](ItemServerModel&, const ModelRequest& r, Outbox& out) {
                               if (r.param != kOptionTake) out.push_back({6036, kOptionRefusedB});
                           }}}},
        // The guild storage window's service codes name no item.
        {.ident = 20174,
         .name = "the guild storage's service (20174, codes 30-32)",
         .names = NamesNone,
         .accept = [](ItemServerModel&, const ModelRequest&, Outbox&) {},
         .refuse = nullptr,
         .takes = [](const ModelRequest& r) { return Code(r, 30, 32); }},
    };
    return rules;
}

}  // namespace vq::test

// The server's rules for the item window: an item put in (5073 with its serial) or taken out (5075),
// the window's OK (5074), which turns its items into a new one, and its close (5073 with 0), which gives
// its items back.
#include "support/ItemServerModel.h"

namespace vq::test {

const std::vector<RequestRule>& ItemWindowRules() {
    static const std::vector<RequestRule> rules = {
        // Put in: the carried item goes into the window (6077), or back into the bag (6076), as an item
        // the server took from the bag meanwhile is refused.
        {.ident = 5073,
         .name = "the item put into the item window (5073)",
         .names = NamesRecog,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 const ModelItem* item = m.Find(r.recog);
                 if (!item || item->place != ServerPlace::Bag) {
                     out.push_back({6076});
                     return;
                 }
                 m.MoveTo(r.recog, ServerPlace::ItemWindow);
                 out.push_back({6077});
             },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({6076}); },
         .takes = [](const ModelRequest& r) { return r.recog != 0; }},
        // The close: every item of the window comes back into the bag (200).
        {.ident = 5073,
         .name = "the item window's close (5073)",
         .names = NamesNone,
         .accept =
             [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                 for (int32_t serial : m.In(ServerPlace::ItemWindow)) {
                     m.MoveTo(serial, ServerPlace::Bag);
                     out.push_back({200, 0, 0, 0, 0, m.ItemRecord(serial)});
                 }
             },
         .refuse = nullptr,
         .namesAllIn = ServerPlace::ItemWindow,
         .unseenUntilAnswer = true,
         .takes = [](const ModelRequest& r) { return r.recog == 0; }},
        // Taken out onto the mouse: the item is the bag's again, and the carried item is stored there
        // (6076). Until then the bag may show it, where the player laid it. An item an OK before took
        // is taken no more.
        {.ident = 5075,
         .name = "the item taken from the item window (5075)",
         .names = NamesRecog,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 const ModelItem* item = m.Find(r.recog);
                 if (item && item->place == ServerPlace::ItemWindow) m.MoveTo(r.recog, ServerPlace::Bag);
                 out.push_back({6076});
             },
         .refuse = nullptr,
         .shownUntilAnswer = {"bag", "belt"}},
        // OK: the window's items are taken (202) and a new item comes into the window (200, Param 2).
        {.ident = 5074,
         .name = "the item window's OK (5074)",
         .names = NamesNone,
         .accept =
             [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                 const std::vector<int32_t> given = m.In(ServerPlace::ItemWindow);
                 if (given.empty()) return;
                 for (int32_t serial : given) {
                     out.push_back({202, 0, 0, 0, 0, m.ItemRecord(serial)});
                     m.MoveTo(serial, ServerPlace::Gone);
                 }
                 const int32_t made = m.Make("Gift", ServerPlace::ItemWindow);
                 out.push_back({200, 0, 2, 0, 0, m.ItemRecord(made)});
             },
         .refuse = nullptr,
         .namesAllIn = ServerPlace::ItemWindow},
    };
    return rules;
}

}  // namespace vq::test

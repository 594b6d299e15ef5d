// The server's rules for the markets: the own stall, the consignment offer and the guild storage.
#include "support/ItemServerModel.h"

namespace vq::test {
const std::vector<RequestRule>& MarketRules() {
    static const std::vector<RequestRule> rules = {
        // An item offered on the own stall at a price (5064 with a serial): on the stall (5065), or
        // refused (5072).
        {.ident = 5064,
         .name = "the stall offer (5064)",
         .names = NamesRecog,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 m.MoveTo(r.recog, ServerPlace::Stall);
                 out.push_back({5065});
             },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({5072}); },
         .takes = [](const ModelRequest& r) { return r.series == 0 && r.recog != 0; }},
        // Setting the stall up (5064 with Series 1 or 2): the own stall opens.
        {.ident = 5064,
         .name = "the stall set-up (5064)",
         .names = NamesNone,
         .accept = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({5065, 1}); },
         .refuse = nullptr,
         .takes = [](const ModelRequest& r) { return r.series != 0; }},
        // The stall closed: the server takes its goods back from the window and gives each back into the
        // bag (200), then the stall is closed.
        {.ident = 5069,
         .name = "the stall's close (5069)",
         .names = NamesNone,
         .accept =
             [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                 for (int32_t serial : m.In(ServerPlace::Stall)) {
                     m.MoveTo(serial, ServerPlace::Bag);
                     out.push_back({200, 0, 0, 0, 0, m.ItemRecord(serial)});
                 }
                 out.push_back({5066, 1});
             },
         .refuse = nullptr,
         .namesAllIn = ServerPlace::Stall,
         .unseenUntilAnswer = true},
        {23002, "the consignment offer (23002)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             m.MoveTo(r.recog, ServerPlace::Consignment);
             out.push_back({23003});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({23005}); }},
        {23007, "the consignment withdrawal (23007)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             m.MoveTo(r.recog, ServerPlace::Bag);
             out.push_back({23008});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({23010}); }, {"bag", "belt"}},
        // The window's close cancels the offer: its items wait in the hidden window for the answer.
        {.ident = 23012,
         .name = "the consignment's cancel (23012)",
         .names = NamesNone,
         .accept =
             [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                 m.MoveAll(ServerPlace::Consignment, ServerPlace::Bag);
                 out.push_back({23014});
             },
         .refuse = nullptr,
         .namesAllIn = ServerPlace::Consignment},
        {23015, "the consignment made (23015)", NamesNone,
         [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
             m.MoveAll(ServerPlace::Consignment, ServerPlace::Gone);
             out.push_back({23016});
         },
         nullptr},
        // A guild storage's item dropped on the bag (1072, Tag 1): the carried item is let go (6082) and
        // the item comes into the bag (200); refused, it goes back to its storage slot (6079).
        {.ident = 1072,
         .name = "the guild storage's claim (1072)",
         .names = NamesParam,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 m.MoveTo(r.param, ServerPlace::Bag);
                 out.push_back({6082});
                 out.push_back({200, 0, 0, 0, 0, m.ItemRecord(r.param)});
             },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({6079, 0, 1}); }},
    };
    return rules;
}

}  // namespace vq::test

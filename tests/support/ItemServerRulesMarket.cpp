// The server's rules for the markets: the own stall, the consignment offer and the guild storage.
#include "support/ItemServerModel.h"

namespace vq::test {
const std::vector<RequestRule>& MarketRules() {
    static const std::vector<RequestRule> rules = {
        // An item offered on the own stall at a price (5064 with a serial): on the stall (5065), or
        // refused (5072).
        {5064, "the stall offer (5064)", NamesRecog,
         [](ItemServerModel& m, const SentRequest& r, Outbox& out) {
             m.MoveTo(r.recog, ServerPlace::Stall);
             out.push_back({5065});
         },
         [](ItemServerModel&, const SentRequest&, Outbox& out) { out.push_back({5072}); }, {}, false, false,
         [](const SentRequest& r) { return r.series == 0 && r.recog != 0; }},
        // Setting the stall up (5064 with Series 1 or 2): the own stall opens.
        {5064, "the stall set-up (5064)", NamesNone,
         [](ItemServerModel&, const SentRequest&, Outbox& out) { out.push_back({5065, 1}); }, nullptr, {}, false,
         false, [](const SentRequest& r) { return r.series != 0; }},
        // The stall closed: each of its items comes back into the bag (200), then the stall is closed.
        {5069, "the stall's close (5069)", NamesNone,
         [](ItemServerModel& m, const SentRequest&, Outbox& out) {
             for (int32_t serial : m.In(ServerPlace::Stall)) {
                 m.MoveTo(serial, ServerPlace::Bag);
                 out.push_back({200, 0, 0, 0, 0, m.ItemRecord(serial)});
             }
             out.push_back({5066, 1});
         },
         nullptr},
        {23002, "the consignment offer (23002)", NamesRecog,
         [](ItemServerModel& m, const SentRequest& r, Outbox& out) {
             m.MoveTo(r.recog, ServerPlace::Consignment);
             out.push_back({23003});
         },
         [](ItemServerModel&, const SentRequest&, Outbox& out) { out.push_back({23005}); }},
        {23007, "the consignment withdrawal (23007)", NamesRecog,
         [](ItemServerModel& m, const SentRequest& r, Outbox& out) {
             m.MoveTo(r.recog, ServerPlace::Bag);
             out.push_back({23008});
         },
         [](ItemServerModel&, const SentRequest&, Outbox& out) { out.push_back({23010}); }, {"bag", "belt"}},
        {23012, "the consignment's cancel (23012)", NamesNone,
         [](ItemServerModel& m, const SentRequest&, Outbox& out) {
             m.MoveAll(ServerPlace::Consignment, ServerPlace::Bag);
             out.push_back({23014});
         },
         nullptr},
        {23015, "the consignment made (23015)", NamesNone,
         [](ItemServerModel& m, const SentRequest&, Outbox& out) {
             m.MoveAll(ServerPlace::Consignment, ServerPlace::Gone);
             out.push_back({23016});
         },
         nullptr},
    };
    return rules;
}

}  // namespace vq::test

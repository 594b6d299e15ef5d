// The server's rules for the deal and the wager: the own offer's and the own stake's changes, the
// cancel and the end.
#include "support/ItemServerModel.h"

namespace vq::test {
namespace {

// A change of the own offer or stake: accepted, the item moves; refused, it stays.
template <uint16_t Accepted, uint16_t Refused, ServerPlace To>
RequestRule OwnChange(uint16_t ident, const char* name, std::vector<std::string> shown = {}) {
    return {ident, name, NamesRecog,
            [](ItemServerModel& m, const SentRequest& r, Outbox& out) {
                m.MoveTo(r.recog, To);
                out.push_back({Accepted});
            },
            [](ItemServerModel&, const SentRequest&, Outbox& out) { out.push_back({Refused}); }, std::move(shown)};
}

}  // namespace

const std::vector<RequestRule>& TradeRules() {
    static const std::vector<RequestRule> rules = {
        OwnChange<675, 676, ServerPlace::Deal>(1026, "the deal's item (1026)"),
        OwnChange<677, 678, ServerPlace::Bag>(1027, "the deal's withdrawal (1027)", {"bag", "belt"}),
        {1028, "the deal's cancel (1028)", NamesNone,
         [](ItemServerModel& m, const SentRequest&, Outbox& out) {
             m.MoveAll(ServerPlace::Deal, ServerPlace::Bag);
             out.push_back({681});
         },
         nullptr},
        // The deal confirmed: done (687, the offer goes to the other player), or cancelled by the other
        // side (681, the offer comes back).
        {1030, "the deal's confirmation (1030)", NamesNone,
         [](ItemServerModel& m, const SentRequest&, Outbox& out) {
             m.MoveAll(ServerPlace::Deal, ServerPlace::Gone);
             out.push_back({687});
         },
         [](ItemServerModel& m, const SentRequest&, Outbox& out) {
             m.MoveAll(ServerPlace::Deal, ServerPlace::Bag);
             out.push_back({681});
         }},
        OwnChange<20117, 20118, ServerPlace::Wager>(20116, "the stake (20116)"),
        OwnChange<20121, 20122, ServerPlace::Bag>(20120, "the stake's withdrawal (20120)", {"bag", "belt"}),
        // The wager cancelled or confirmed: it ends (20125), the stakes back in the bag.
        {20124, "the wager's cancel (20124)", NamesNone,
         [](ItemServerModel& m, const SentRequest&, Outbox& out) {
             for (ServerMessage& message : m.EndWager()) out.push_back(std::move(message));
         },
         nullptr},
        {20134, "the wager's confirmation (20134)", NamesNone,
         [](ItemServerModel& m, const SentRequest&, Outbox& out) {
             for (ServerMessage& message : m.EndWager()) out.push_back(std::move(message));
         },
         nullptr},
    };
    return rules;
}

}  // namespace vq::test

// The server's rules for the deal and the wager: the own offer's and the own stake's changes, the
// cancel and the end.
#include "support/ItemServerModel.h"

namespace vq::test {
namespace {

// A change of the own offer or stake: accepted, the item moves; refused, or reaching the server after
// the deal or the wager ended, it stays.
template <uint16_t Accepted, uint16_t Refused, ServerPlace To, bool ItemServerModel::*Open>
RequestRule OwnChange(uint16_t ident, const char* name, std::vector<std::string> shown = {}) {
    return {ident, name, NamesRecog,
            [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                if (!(m.*Open)) return out.push_back({Refused});
                m.MoveTo(r.recog, To);
                out.push_back({Accepted});
            },
            [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({Refused}); }, std::move(shown)};
}

// The end of an open deal or wager by the player's close or confirmation; nothing once it has ended.
RequestRule Ends(uint16_t ident, const char* name, ServerPlace place, RuleAction end, RuleAction refuse = nullptr) {
    return {.ident = ident, .name = name, .names = NamesNone, .accept = end, .refuse = refuse, .namesAllIn = place};
}

}  // namespace

const std::vector<RequestRule>& TradeRules() {
    static const std::vector<RequestRule> rules = {
        OwnChange<675, 676, ServerPlace::Deal, &ItemServerModel::dealOpen>(1026, "the deal's item (1026)"),
        OwnChange<677, 678, ServerPlace::Bag, &ItemServerModel::dealOpen>(1027, "the deal's withdrawal (1027)",
                                                                          {"bag", "belt"}),
        Ends(1028, "the deal's cancel (1028)", ServerPlace::Deal,
             [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                 if (m.dealOpen) out = m.CancelDeal();
             }),
        // The deal confirmed: done (687, the offer goes to the other player), or cancelled by the other
        // side (681, the offer comes back).
        Ends(
            1030, "the deal's confirmation (1030)", ServerPlace::Deal,
            [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                if (!m.dealOpen) return;
                m.dealOpen = false;
                m.MoveAll(ServerPlace::Deal, ServerPlace::Gone);
                out.push_back({687});
            },
            [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                if (m.dealOpen) out = m.CancelDeal();
            }),
        OwnChange<20117, 20118, ServerPlace::Wager, &ItemServerModel::wagerOpen>(20116, "the stake (20116)"),
        OwnChange<20121, 20122, ServerPlace::Bag, &ItemServerModel::wagerOpen>(20120, "the stake's withdrawal (20120)",
                                                                              {"bag", "belt"}),
        // The wager cancelled or confirmed: it ends (20125), the stakes back in the bag.
        Ends(20124, "the wager's cancel (20124)", ServerPlace::Wager,
             [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                 if (m.wagerOpen) out = m.EndWager();
             }),
        Ends(20134, "the wager's confirmation (20134)", ServerPlace::Wager,
             [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                 if (m.wagerOpen) out = m.EndWager();
             }),
    };
    return rules;
}

}  // namespace vq::test

// The server's rules for the deal and the wager: the own offer's and the own stake's changes, the
// cancel and the end.
#include <cstddef>
#include <limits>
#include <type_traits>

#include "support/ItemServerModel.h"

namespace vq::test {
namespace {

// The items a wager holds of each side, and the own offer of a deal.
constexpr size_t kWagerStakes = 4, kDealOfferItems = 10;

// A change of the own offer or stake refused, also right after an earlier change of its kind that was read
// with its deal or wager ended and left unanswered: that one is never answered once the next opened.
template <uint16_t Refused>
void RefuseChange(ItemServerModel&, const ModelRequest&, Outbox& out) {
    out.push_back({Refused});
}

// A change of the own offer or stake: accepted, the item moves from where the request says it is;
// refused, reaching the server after the deal or the wager ended, naming an item the server no longer
// holds there, or finding the place it goes to holding all it takes (Most items), it stays. Read with
// the deal or wager ended, a server may also leave it unanswered.
template <uint16_t Accepted, uint16_t Refused, ServerPlace From, ServerPlace To, bool ItemServerModel::*Open,
          size_t Most = std::numeric_limits<size_t>::max()>
RequestRule OwnChange(uint16_t ident, const char* name, std::vector<std::string> shown = {}) {
    static constexpr RuleAction accept = [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
        const ModelItem* item = m.Find(r.recog);
        const bool full = m.In(To).size() >= Most;
        if (!m.StillOpenFor(r) || !item || item->place != From || full) return RefuseChange<Refused>(m, r, out);
        m.MoveTo(r.recog, To);
        out.push_back({Accepted});
    };
    return {.ident = ident,
            .name = name,
            .names = NamesRecog,
            .accept = accept,
            .refuse = RefuseChange<Refused>,
            .shownUntilAnswer = std::move(shown),
            .changes = Open,
            .otherAnswers = {{"silence once its deal or wager ended (else its acceptance)",
                              [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                                  if (m.StillOpenFor(r)) accept(m, r, out);
                              }}}};
}

// A new amount put up (Recog): accepted while open and within what the player has with the amount up
// before; either answer carries the amounts the server then counts, by its first or its second
// message. Read with the deal or wager ended, a server may leave it unanswered.
template <uint16_t Answer, bool ItemServerModel::*Open, int32_t ItemServerModel::*Up, auto ItemServerModel::*Kept>
RequestRule AmountChange(uint16_t ident, const char* name) {
    static constexpr auto settle = [](ItemServerModel& m, const ModelRequest& r) {
        const int64_t total = int64_t(m.*Kept) + m.*Up;
        if (m.StillOpenFor(r) && r.recog >= 0 && r.recog <= total) {
            m.*Kept = std::remove_reference_t<decltype(m.*Kept)>(total - r.recog);
            m.*Up = r.recog;
        }
    };
    const RuleAction refuse = [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
        out.push_back(AmountAnswer(Answer, m.*Up, int64_t(m.*Kept)));
    };
    return {.ident = ident,
            .name = name,
            .names = NamesNone,
            .accept =
                [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                    settle(m, r);
                    out.push_back(AmountAnswer(Answer, m.*Up, int64_t(m.*Kept)));
                },
            .refuse = refuse,
            .changesMoney = true,
            .changes = Open,
            .otherAnswers = {{"its second message",
                              [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                                  settle(m, r);
                                  out.push_back(AmountAnswer(Answer + 1, m.*Up, int64_t(m.*Kept)));
                              }},
                             {"silence once its deal or wager ended (else its acceptance)",
                              [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                                  if (!m.StillOpenFor(r)) return;
                                  settle(m, r);
                                  out.push_back(AmountAnswer(Answer, m.*Up, int64_t(m.*Kept)));
                              }}}};
}

// The end of an open deal or wager by the player's close or confirmation; nothing once it has ended. The
// gold put up comes back with the end, which only its answer tells the client of.
RequestRule Ends(uint16_t ident, const char* name, ServerPlace place, bool ItemServerModel::*open, RuleAction end,
                 RuleAction refuse = nullptr, std::vector<OtherAnswer> others = {}) {
    return {.ident = ident,
            .name = name,
            .names = NamesNone,
            .accept = end,
            .refuse = refuse,
            .changesMoney = true,
            .namesAllIn = place,
            .changes = open,
            .otherAnswers = std::move(others)};
}

// A confirmation the other side never matches: the server waits with the deal or wager open, and the
// player's close ends it.
const OtherAnswer kNeverMatched = {"silence (the other side never confirms)",
                                    [](ItemServerModel&, const ModelRequest&, Outbox&) {}};

}  // namespace

const std::vector<RequestRule>& TradeRules() {
    static const std::vector<RequestRule> rules = {
        OwnChange<675, 676, ServerPlace::Bag, ServerPlace::Deal, &ItemServerModel::dealOpen, kDealOfferItems>(
            1026, "the deal's item (1026)"),
        AmountChange<684, &ItemServerModel::dealOpen, &ItemServerModel::dealGold, &ItemServerModel::gold>(
            1029, "the deal's gold (1029)"),
        // A server may answer a cancel that finds the deal ended by its 681 all the same, with nothing
        // left to give back.
        Ends(
            1028, "the deal's cancel (1028)", ServerPlace::Deal, &ItemServerModel::dealOpen,
            [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                if (m.StillOpenFor(r)) out = m.CancelDeal();
            },
            nullptr,
            {{"681 also once the deal ended", [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                  out = m.StillOpenFor(r) ? m.CancelDeal() : Outbox{{681}};
              }}}),
        // The deal confirmed: done (687, the offer goes to the other player), or cancelled by the other
        // side (681, the offer comes back).
        Ends(
            1030, "the deal's confirmation (1030)", ServerPlace::Deal, &ItemServerModel::dealOpen,
            [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                if (m.StillOpenFor(r)) out = m.DealDone();
            },
            [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                if (m.StillOpenFor(r)) out = m.CancelDeal();
            },
            {kNeverMatched}),
        // A wager takes four items a side: the server refuses a fifth stake.
        OwnChange<20117, 20118, ServerPlace::Bag, ServerPlace::Wager, &ItemServerModel::wagerOpen, kWagerStakes>(
            20116, "the stake (20116)"),
        OwnChange<20121, 20122, ServerPlace::Wager, ServerPlace::Bag, &ItemServerModel::wagerOpen>(
            20120, "the stake's withdrawal (20120)", {"bag", "belt"}),
        AmountChange<20127, &ItemServerModel::wagerOpen, &ItemServerModel::wagerGold, &ItemServerModel::gold>(
            20126, "the wager's gold (20126)"),
        AmountChange<20131, &ItemServerModel::wagerOpen, &ItemServerModel::wagerDiamonds, &ItemServerModel::diamonds>(
            20130, "the wager's diamonds (20130)"),
        // The wager cancelled or confirmed: it ends (20125), the stakes back in the bag.
        Ends(20124, "the wager's cancel (20124)", ServerPlace::Wager, &ItemServerModel::wagerOpen,
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 if (m.StillOpenFor(r)) out = m.EndWager();
             }),
        Ends(
            20134, "the wager's confirmation (20134)", ServerPlace::Wager, &ItemServerModel::wagerOpen,
            [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                if (m.StillOpenFor(r)) out = m.EndWager();
            },
            nullptr, {kNeverMatched}),
    };
    return rules;
}

}  // namespace vq::test

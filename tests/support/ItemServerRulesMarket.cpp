// The server's rules for the markets: the own stall and other players' stalls, the consignment offer
// and its listings and the in-game shop. A request for an item the server no longer
// holds where the request says is refused.
#include "support/ItemServerModel.h"

namespace vq::test {
namespace {

// The stall requests' Series (5064): asking for a stall, naming it.
constexpr int32_t kStallSetUp = 1, kStallNamed = 2;

// A refusal of the shop's by a message box of its own.
template <uint16_t Box>
OtherAnswer ShopBox(const char* name) {
    return {name, [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({Box, 0, 0, 0, 0, "No"}); }};
}

}  // namespace

Outbox ItemServerModel::SetUpStall() {
    stallOpen = true;
    return {{5065, 1}};
}

// The last item sold ends the stall, as the client reads it.
Outbox ItemServerModel::SellFromStall() {
    if (!stallSelling) return {};
    for (int32_t serial : In(ServerPlace::Stall)) {
        if (!Naming(serial).empty()) continue;
        Outbox sold = Take(serial, false);
        if (In(ServerPlace::Stall).empty()) stallOpen = stallSelling = false;
        return sold;
    }
    return {};
}

const std::vector<RequestRule>& MarketRules() {
    static const std::vector<RequestRule> rules = {
        // An item offered on the own stall at a price (5064 with a serial): on the stall (5065), or
        // refused (5072), as an item no longer in the bag is, or one offered with no own stall set up.
        {.ident = 5064,
         .name = "the stall offer (5064)",
         .names = NamesRecog,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 if (!m.stallOpen || !m.Holds(r.recog, ServerPlace::Bag)) {
                     out.push_back({5072});
                     return;
                 }
                 m.MoveTo(r.recog, ServerPlace::Stall);
                 out.push_back({5065});
             },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({5072}); },
         .takes = [](const ModelRequest& r) { return r.series == 0 && r.recog != 0; }},
        // Asking for a stall (5064 with Series 1): the own stall is set up (5065 with Recog 1), unless one
        // is set up or open already, which the server keeps as it is and answers nothing. No refusal is
        // named: a server that sets up no stall here answers nothing.
        {.ident = 5064,
         .name = "the stall set-up (5064)",
         .names = NamesNone,
         .accept =
             [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
                 if (!m.stallOpen) out = m.SetUpStall();
             },
         .refuse = nullptr,
         .takes = [](const ModelRequest& r) { return r.series == kStallSetUp; },
         .otherAnswers = {{"silence (no stall here)", [](ItemServerModel&, const ModelRequest&, Outbox&) {}}}},
        // The stall named (5064 with Series 2): with goods on it the stall opens for buyers; the client
        // opens it itself, and the server answers nothing.
        {.ident = 5064,
         .name = "the stall's name (5064)",
         .names = NamesNone,
         .accept =
             [](ItemServerModel& m, const ModelRequest&, Outbox&) {
                 m.stallSelling = m.stallOpen && !m.In(ServerPlace::Stall).empty();
             },
         .refuse = nullptr,
         .takes = [](const ModelRequest& r) { return r.series == kStallNamed; }},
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
                 m.stallOpen = m.stallSelling = false;
                 out.push_back({5066, 1});
             },
         .refuse = nullptr,
         .namesAllIn = ServerPlace::Stall,
         .unseenUntilAnswer = true},
        // An item bought from another player's stall (5068): a new item in the bag (200); refused, nothing
        // changes.
        {5068, "the stall purchase (5068)", NamesNone,
         [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
             const Outbox bought = m.GiveToBag("Gift");
             out.insert(out.end(), bought.begin(), bought.end());
         },
         [](ItemServerModel&, const ModelRequest&, Outbox&) {}},
        {23002, "the consignment offer (23002)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!m.offerOpen || !m.Holds(r.recog, ServerPlace::Bag)) {
                 out.push_back({23005});
                 return;
             }
             m.MoveTo(r.recog, ServerPlace::Consignment);
             out.push_back({23003});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({23005}); }},
        // A withdrawal of an item no longer on the offer (it came back or went with the offer) is refused.
        {23007, "the consignment withdrawal (23007)", NamesRecog,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!m.Holds(r.recog, ServerPlace::Consignment)) return out.push_back({23010});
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
        // The offer made (23016): its items are the buyer's to take. Refused (no such buyer online), the
        // offer ends and its items come back into the bag (23018); the window stays for another offer.
        {23015, "the consignment made (23015)", NamesNone,
         [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
             m.MoveAll(ServerPlace::Consignment, ServerPlace::Gone);
             m.offerOpen = false;
             out.push_back({23016});
         },
         [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
             m.MoveAll(ServerPlace::Consignment, ServerPlace::Bag);
             out.push_back({23018});
         }},
        // The listing's answers: the own offer withdrawn (23024) or another's refused (23025) close the
        // listing (23027); another's bought (23026) gives its item into the bag (200) first.
        {23024, "the own listing withdrawn (23024)", NamesNone,
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({23027}); },
         [](ItemServerModel&, const ModelRequest&, Outbox&) {}},
        {23025, "the listing refused (23025)", NamesNone,
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({23027}); },
         [](ItemServerModel&, const ModelRequest&, Outbox&) {}},
        {23026, "the listing bought (23026)", NamesNone,
         [](ItemServerModel& m, const ModelRequest&, Outbox& out) {
             out = m.GiveToBag("Gift");
             out.push_back({23027});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({23027}); }},
        // A purchase in the shop (9002): a new item in the bag (200), or a refusal box of the shop's
        // (9003, 9004, 9007, 9008).
        {.ident = 9002,
         .name = "the shop purchase (9002)",
         .names = NamesNone,
         .accept = [](ItemServerModel& m, const ModelRequest&, Outbox& out) { out = m.GiveToBag("Gift"); },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({9003, 0, 0, 0, 0, "No"}); },
         .otherAnswers = {ShopBox<9004>("the box 9004"), ShopBox<9007>("the box 9007"), ShopBox<9008>("the box 9008")}},
    };
    return rules;
}

}  // namespace vq::test

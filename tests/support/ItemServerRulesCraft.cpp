// The server's rules for the crafting requests: the refine window's three items, the wines of the
// drinking invitation and the brewing desk's ingredients. Each request names its items by their serials
// in its text body; until the answer the items stay the bag's on the server.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "lib/GateCodec.h"
#include "support/ItemServerModel.h"

namespace vq::test {
namespace {

// The decimal fields of a "/" list, from the first to take; 0 names no item.
std::vector<int32_t> SerialFields(const std::string& body, size_t first) {
    std::vector<int32_t> out;
    size_t at = 0;
    for (size_t field = 0; at <= body.size(); ++field) {
        const size_t end = std::min(body.find('/', at), body.size());
        const int32_t serial = int32_t(std::strtol(body.substr(at, end - at).c_str(), nullptr, 10));
        if (field >= first && serial != 0) out.push_back(serial);
        at = end + 1;
    }
    return out;
}

std::vector<int32_t> RefineNames(const ModelRequest& r) { return SerialFields(r.body, 0); }
// The NPC first, then the two wines.
std::vector<int32_t> InvitationNames(const ModelRequest& r) { return SerialFields(r.body, 1); }

bool InBag(ItemServerModel& m, int32_t serial) {
    const ModelItem* item = m.Find(serial);
    return item && item->place == ServerPlace::Bag;
}

// The refine slots as the server sends them (20059): the whole records of the items the player still
// has, each field "/"-ended.
void RefineSlots(ItemServerModel& m, const std::vector<int32_t>& serials, Outbox& out) {
    std::string body;
    for (int32_t serial : serials)
        if (InBag(m, serial)) body += tools::GateSixBitEncode(m.ClientItemRecord(serial)) + "/";
    out.push_back({20059, 0, 0, 0, 0, body, true});
}

// Spends the items the bag still holds; an item the server no longer holds there stays where it is.
void Spend(ItemServerModel& m, const std::vector<int32_t>& serials) {
    for (int32_t serial : serials)
        if (InBag(m, serial)) m.MoveTo(serial, ServerPlace::Gone);
}

bool AllInBag(ItemServerModel& m, const std::vector<int32_t>& serials) {
    return std::all_of(serials.begin(), serials.end(), [&](int32_t s) { return InBag(m, s); });
}

constexpr int32_t kPlayerWins = 0, kNpcWins = 1, kNobodyWins = 2;
// The contest's end, in the drink's Param.
constexpr int32_t kContestOver = 1;
// The server answers an invitation or a brewing within this time of its coming, or never: past it, one
// not applied was turned down, and one applied has had its answer. A server that spent the items later
// would answer a request the client already took as turned down, and whose record a later one ended.
constexpr uint32_t kAnswerWithinMs = 4000;

void Silence(ItemServerModel&, const ModelRequest&, Outbox&) {}

// The drink (20085) of the jar the winner of the throw picked, once; nothing for a pick the player
// named before the verdict came. `param`: 1 when the drink ends the contest.
void Drink(ItemServerModel& m, const ModelRequest& r, Outbox& out, int32_t param) {
    const bool byPlayer = r.tag == 1;
    bool early = false;
    if (byPlayer && !m.drinkNamedEarly.empty()) {
        early = m.drinkNamedEarly.front();
        m.drinkNamedEarly.pop_front();
    }
    if (early || m.drinkVerdict != (byPlayer ? kPlayerWins : kNpcWins)) return;
    m.drinkVerdict = -1;
    out.push_back({20085, r.param, param, 0, 0});
}

void Verdict(ItemServerModel& m, const ModelRequest& r, int32_t verdict, Outbox& out) {
    m.drinkVerdict = verdict;
    out.push_back({20082, r.param, 0, 1, verdict});
}

}  // namespace

const std::vector<RequestRule>& CraftRules() {
    static const std::vector<RequestRule> rules = {
        // Refining: the first item is refined and the two others spent; the slots come back holding the
        // refined item alone (20059). Refused (as it is when the server took one of the items meanwhile),
        // the slots come back as they were sent.
        {20058, "the refining (20058)", RefineNames,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (r.serials.empty() || !AllInBag(m, r.serials)) {
                 RefineSlots(m, r.serials, out);
                 return;
             }
             Spend(m, {r.serials.begin() + 1, r.serials.end()});
             RefineSlots(m, {r.serials.front()}, out);
         },
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { RefineSlots(m, r.serials, out); }},
        // The invitation's two wines are drunk (20089); the invitation has no refusal, so a wine the bag
        // no longer holds is not drunk (the answer, still sent in its turn, spends only what is there).
        // Turned down, it is not answered at all: the wines stay the player's.
        {.ident = 20088,
         .name = "the drinking invitation (20088)",
         .names = InvitationNames,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 Spend(m, r.serials);
                 out.push_back({20089});
             },
         .refuse = nullptr,
         .answersWithinMs = kAnswerWithinMs,
         .otherAnswers = {{"silence (turned down)", Silence}}},
        // The contest's throw (20080, Param the hand): the verdict (20082) that the player won, or refused,
        // that the NPC won, or a draw (verdict 2: nobody picks). No item of the player's.
        {.ident = 20080,
         .name = "the contest's throw (20080)",
         .names = NamesNone,
         .accept = [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { Verdict(m, r, kPlayerWins, out); },
         .refuse = [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { Verdict(m, r, kNpcWins, out); },
         .otherAnswers = {{"20082 with verdict 2 (a draw)",
                           [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { Verdict(m, r, kNobodyWins, out); }}}},
        // The jar's drinker (20083, Param 1 the NPC or 0 the player, Tag 1 the player chose or 0 the
        // roulette): the drink (20085), once the winner of the throw picked. A pick the player named
        // before the verdict came is ignored. The drink may end the contest (20085 with Param 1).
        {.ident = 20083,
         .name = "the jar's drinker (20083)",
         .names = NamesNone,
         .accept = [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { Drink(m, r, out, 0); },
         .refuse = nullptr,
         .otherAnswers = {{"20085 with Param 1 (the contest over)",
                           [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { Drink(m, r, out, kContestOver); }}}},
        // Brewing in the mode of Series: the ingredients are used up whether the brew is done (20106) or
        // fails (20108, also when an ingredient is no longer in the bag). Refused, the failure names the
        // other mode (the answer settles the brewing whatever mode it names). Left unanswered, it uses up
        // nothing.
        {.ident = 20104,
         .name = "the brewing (20104)",
         .names = RefineNames,
         .accept =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 const bool held = AllInBag(m, r.serials);
                 Spend(m, r.serials);
                 out.push_back({held ? uint16_t(20106) : uint16_t(20108), 0, r.series});
             },
         .refuse =
             [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                 Spend(m, r.serials);
                 out.push_back({20108, 0, 1 - r.series});
             },
         .answersWithinMs = kAnswerWithinMs,
         .otherAnswers = {{"silence (left unanswered)", Silence}}},
    };
    return rules;
}

}  // namespace vq::test

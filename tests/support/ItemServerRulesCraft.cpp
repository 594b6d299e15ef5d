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

constexpr int32_t kPlayerWins = 0, kNpcWins = 1;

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
        {20088, "the drinking invitation (20088)", InvitationNames,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             Spend(m, r.serials);
             out.push_back({20089});
         },
         nullptr},
        // The contest's throw (20080, Param the hand): the verdict (20082) that the player won, or refused,
        // that the NPC won. No item of the player's.
        {20080, "the contest's throw (20080)", NamesNone,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { Verdict(m, r, kPlayerWins, out); },
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { Verdict(m, r, kNpcWins, out); }},
        // The jar's drinker (20083, Param 1 the NPC or 0 the player, Tag 1 the player chose or 0 the
        // roulette): the drink (20085), once the winner of the throw picked. A pick the player named
        // before the verdict came is ignored.
        {20083, "the jar's drinker (20083)", NamesNone,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             const bool byPlayer = r.tag == 1;
             bool early = false;
             if (byPlayer && !m.drinkNamedEarly.empty()) {
                 early = m.drinkNamedEarly.front();
                 m.drinkNamedEarly.pop_front();
             }
             if (early || m.drinkVerdict != (byPlayer ? kPlayerWins : kNpcWins)) return;
             m.drinkVerdict = -1;
             out.push_back({20085, r.param, 0, 0, 0});
         },
         nullptr},
        // Brewing in the mode of Series: the ingredients are used up whether the brew is done (20106) or
        // fails (20108, also when an ingredient is no longer in the bag). Refused, the failure names the
        // other mode (the answer settles the brewing whatever mode it names).
        {20104, "the brewing (20104)", RefineNames,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             const bool held = AllInBag(m, r.serials);
             Spend(m, r.serials);
             out.push_back({held ? uint16_t(20106) : uint16_t(20108), 0, r.series});
         },
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             Spend(m, r.serials);
             out.push_back({20108, 0, 1 - r.series});
         }},
    };
    return rules;
}

}  // namespace vq::test

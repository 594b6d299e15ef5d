// The server's rules for the guild storage: its pages (1070, answered by 213), an item claimed (1072),
// given a claim condition or taken out of the temporary store (1071), and donated or moved back to the
// unassigned items (1073). The server keeps each item of the storage unassigned or in one category.
#include "lib/GateCodec.h"
#include "support/ItemServerModel.h"

namespace vq::test {
namespace {

// The guild donation's modes (1073 Tag): a manager's bag item, a distributed item back to the
// unassigned items, a member's bag item.
constexpr int32_t kDonateFromBag = 0, kDonateBack = 1, kMemberDonation = 2;
// The put's kind (1071 Recog) that takes an item out of the temporary store into the unassigned items.
constexpr int32_t kFromTempStore = 6;
// The page request codes (1070 Param): a member's page, the unassigned items, the guild log.
constexpr int32_t kMemberPage = 0, kUnassignedPage = 5, kGuildLog = 7;
// The cells of one page; the model's storage takes one donation beyond the walk's guild's 11 items,
// so that donations fill it.
constexpr size_t kPageCells = 48, kStorageCells = 12;

void SetCategory(ItemServerModel& m, int32_t serial, int32_t category) {
    if (ModelItem* item = m.Find(serial); item && item->place == ServerPlace::GuildStorage) item->slot = category;
}

// The items a page of the code lists: a member's page every item, the unassigned page those of no
// category, a category's page (1..4, the temporary store 6) its own.
std::vector<int32_t> PageItems(const ItemServerModel& m, int32_t code) {
    std::vector<int32_t> out;
    for (int32_t serial : m.In(ServerPlace::GuildStorage)) {
        const int32_t category = m.Items().at(serial).slot;
        if (code == kMemberPage || (code == kUnassignedPage ? category == kUnassigned : category == code))
            out.push_back(serial);
    }
    return out;
}

// A guild donation or move back (1073) accepted by `answer`: a bag item donated (modes 0, 2) is the
// storage's unassigned item (6084 when the storage is full, 6081 when the bag no longer holds it); a
// distributed item moved back (mode 1) is unassigned again (6079 when the storage no longer holds it).
void Donate(ItemServerModel& m, const ModelRequest& r, Outbox& out, uint16_t answer) {
    if (r.tag == kDonateBack && !m.Holds(r.param, ServerPlace::GuildStorage)) return out.push_back({6079});
    if (r.tag == kDonateBack) {
        SetCategory(m, r.param, kUnassigned);
        return out.push_back({answer});
    }
    if (!m.Holds(r.param, ServerPlace::Bag)) return out.push_back({6081});
    if (m.In(ServerPlace::GuildStorage).size() >= kStorageCells) return out.push_back({6084});
    m.MoveTo(r.param, ServerPlace::GuildStorage, kUnassigned);
    out.push_back({answer});
}

// The donation refused (6081): the item stays where it was; a move back's refusal is 6079.
void KeepDonated(const ModelRequest& r, Outbox& out, uint16_t answer) {
    out.push_back({r.tag == kDonateBack ? uint16_t(6079) : answer});
}

// A claim (1072) accepted by `answer` (6082 or 6083), then the item in the bag (200); refused, or no
// longer in the storage, or with the bag full, back to its storage slot (6079).
void Claim(ItemServerModel& m, const ModelRequest& r, Outbox& out, uint16_t answer) {
    if (!m.Holds(r.param, ServerPlace::GuildStorage) || m.BagFull()) return out.push_back({6079, 0, 1});
    m.MoveTo(r.param, ServerPlace::Bag);
    out.push_back({answer});
    out.push_back({200, 0, 0, 0, 0, m.ItemRecord(r.param)});
}

}  // namespace

Outbox GuildStoragePage(const ItemServerModel& m, int32_t code, int32_t page) {
    const std::vector<int32_t> held = PageItems(m, code);
    std::string list;
    for (size_t at = size_t(page) * kPageCells; at < held.size() && at < size_t(page + 1) * kPageCells; ++at)
        list += tools::GateSixBitEncode(m.ItemRecord(held[at])) + "/";
    // Param: the count and the code; the last word: the storage's size and the page index.
    const int32_t param = int32_t((uint32_t(held.size()) << 16) | uint32_t(code));
    const int32_t session = int32_t((uint32_t(m.In(ServerPlace::GuildStorage).size()) << 16) | uint32_t(page));
    return {{213, 0, param, 0, 0, list, true, session}};
}

const std::vector<RequestRule>& GuildRules() {
    static const std::vector<RequestRule> rules = {
        // A page (Param the request code, Recog the page index): the page (213); the guild log's is
        // read over its own connection, and the server answers nothing here.
        {1070, "the guild storage's page (1070)", NamesNone,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (r.param != kGuildLog && r.recog >= 0) out = GuildStoragePage(m, r.param, r.recog);
         },
         nullptr},
        // A guild storage's item claimed (1072; Tag 1 dropped on the bag): the carried item is let go
        // (6082, or 6083) and the item comes into the bag (200); refused, or no longer in the storage, it
        // goes back to its storage slot (6079).
        {.ident = 1072,
         .name = "the guild storage's claim (1072)",
         .names = NamesParam,
         .accept = [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { Claim(m, r, out, 6082); },
         .refuse = [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({6079, 0, 1}); },
         .otherAnswers = {{"an acceptance by 6083", [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                               Claim(m, r, out, 6083);
                           }}}},
        // A storage item given a claim condition (1071 kinds 1 to 4): in that category now (6083); out of
        // the temporary store (kind 6): unassigned again. Refused, or no longer in the storage, back to
        // the cell it came from (6079).
        {1071, "the guild storage's put (1071)", NamesParam,
         [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
             if (!m.Holds(r.param, ServerPlace::GuildStorage)) return out.push_back({6079, 0, 1});
             SetCategory(m, r.param, r.recog == kFromTempStore ? kUnassigned : r.recog);
             out.push_back({6083});
         },
         [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({6079, 0, 1}); }},
        // A bag item donated (1073 mode 0 or 2): the storage's unassigned item (6083, or 6082, also after
        // the page the donor sees (213)); back into the bag when the storage is full (6084), or when
        // refused or no longer in the bag (6081, or 6076). A distributed item moved back to the
        // unassigned ones (mode 1) stays the storage's (6083, 6082); refused, or no longer in the
        // storage, it is not moved (6079, or 6076).
        {.ident = 1073,
         .name = "the guild donation (1073)",
         .names = NamesParam,
         .accept = [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { Donate(m, r, out, 6083); },
         .refuse = [](ItemServerModel&, const ModelRequest& r, Outbox& out) { KeepDonated(r, out, 6081); },
         .otherAnswers =
             {{"a refusal by 6076",
               [](ItemServerModel&, const ModelRequest&, Outbox& out) { out.push_back({6076}); }},
              {"an acceptance by 6082",
               [](ItemServerModel& m, const ModelRequest& r, Outbox& out) { Donate(m, r, out, 6082); }},
              {"an acceptance by 6082 after the page (213)",
               [](ItemServerModel& m, const ModelRequest& r, Outbox& out) {
                   Outbox answer;
                   Donate(m, r, answer, 6082);
                   const Outbox page =
                       GuildStoragePage(m, r.tag == kMemberDonation ? kMemberPage : kUnassignedPage);
                   out.insert(out.end(), page.begin(), page.end());
                   out.insert(out.end(), answer.begin(), answer.end());
               }}}},
    };
    return rules;
}

}  // namespace vq::test

// The walk across play: random walks from many seeds never lose, double or move an item; the kept
// replay lines pass; and every item request has a rule or a reason, every item message is sent and
// every window action is taken by some walk.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "dialogs/itemwalk/PlayWalk.h"
#include "dialogs/itemwalk/WalkRecordFile.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "support/DialogFormScope.h"
#include "support/WaitFor.h"

namespace vq::test::itemwalk {
namespace {

// The default suite's walks: groups of seeds, each group one test case so the groups run side by
// side; the sanitizer build walks a fraction of each group, as it runs many times slower.
constexpr size_t kWalkGroups = 16, kWalkLength = 96;
#ifdef VQ_TEST_SANITIZED
constexpr size_t kWalksPerGroup = 20;
#else
constexpr size_t kWalksPerGroup = 300;
#endif
// The walks the coverage test takes, unshrunk, in parts that run side by side.
constexpr uint64_t kCoverageWalks = 6000, kCoverageParts = 16;
// The seeds the default suite walks start here; the soak's start from the time it runs.
constexpr uint64_t kFirstSeed = 1;

class PlayWalkTest : public ::testing::TestWithParam<size_t> {};

// Walks seeds from `first`, `count` of them or until `more` says no: the first walk of each kind of
// fault, shrunk, and `found` called on it.
size_t WalkSeeds(PlayWalk& walk, uint64_t first, const std::function<bool(size_t)>& more,
                 const std::function<void(const std::string&, const PlayWalk::Failure&)>& found) {
    std::set<std::string> kinds;
    size_t walks = 0;
    for (uint64_t seed = first; more(walks); ++seed, ++walks)
        if (const std::optional<PlayWalk::Failure> failed = walk.Walk(seed, kWalkLength))
            if (kinds.insert(FaultKey(failed->finding)).second) {
                const PlayWalk::Failure shortest = walk.Shrunk(*failed);
                found(walk.Line(shortest), shortest);
            }
    return walks;
}

std::string Report(const std::string& line, const PlayWalk::Failure& failure) {
    return line + "\n  " + failure.finding.when + ":" + Join(failure.finding.faults);
}

TEST_P(PlayWalkTest, NoRandomWalkAcrossPlayLosesDoublesOrMovesAnItem) {
    PlayWalk walk;
    WalkSeeds(
        walk, kFirstSeed + GetParam() * kWalksPerGroup, [](size_t walks) { return walks < kWalksPerGroup; },
        [](const std::string& line, const PlayWalk::Failure& failure) { ADD_FAILURE() << Report(line, failure); });
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayWalkTest, ::testing::Range<size_t>(0, kWalkGroups));

TEST(PlayWalkRegressionTest, EveryKeptSequencePasses) {
    PlayWalk walk;
    for (const std::string& line : RegressionLines()) {
        const std::optional<SceneRunner::Finding> found = walk.Replay(line);
        EXPECT_FALSE(found) << line << "\n  " << (found ? found->when + ":" + Join(found->faults) : "");
    }
}

// The actions' names are unique (a replay line names them) and free of the line's separator.
TEST(PlayWalkRegressionTest, EveryActionHasItsOwnName) {
    PlayWalk walk;
    std::map<std::string, int> names;
    for (const Action& action : walk.World().actions) {
        EXPECT_EQ(++names[action.name], 1) << action.name;
        EXPECT_EQ(action.name.find('|'), std::string::npos) << action.name;
    }
}

// scripts/soak: walks fresh seeds until its time is up (VQ_SOAK_SECONDS), from VQ_SOAK_FIRST_SEED,
// and prints the shortest replay line of each fault it finds.
TEST(PlayWalkSoak, WalksFreshSeedsUntilItsTimeIsUp) {
    const char* seconds = std::getenv("VQ_SOAK_SECONDS");
    const char* first = std::getenv("VQ_SOAK_FIRST_SEED");
    if (!seconds || !first) GTEST_SKIP() << "scripts/soak runs this";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::strtoull(seconds, nullptr, 10));
    PlayWalk walk;
    size_t faults = 0;
    const size_t walks = WalkSeeds(
        walk, std::strtoull(first, nullptr, 10), [&](size_t) { return std::chrono::steady_clock::now() < end; },
        [&](const std::string& line, const PlayWalk::Failure& failure) {
            ++faults;
            std::printf("soak fault: %s\n", Report(line, failure).c_str());
            std::fflush(stdout);
        });
    std::printf("soak walks: %zu\n", walks);
    EXPECT_EQ(faults, 0u);
}

// The game gate's requests of the protocol's table, read from its text: each identifier with its name.
std::map<uint16_t, std::string> GameGateRequests() {
    const std::string text = ProtocolIdsText();
    const size_t from = text.find("// ---- Game gate ----", text.find("namespace reqid"));
    const std::regex constant(R"(inline constexpr uint16_t (k\w+) = (\d+);)");
    std::map<uint16_t, std::string> out;
    for (auto it = std::sregex_iterator(text.begin() + std::ptrdiff_t(from), text.end(), constant); it != std::sregex_iterator(); ++it)
        out[uint16_t(std::stoul((*it)[2]))] = (*it)[1];
    return out;
}

bool HasRule(uint16_t ident) {
    for (const auto* table : RuleTables())
        for (const RequestRule& rule : *table)
            if (rule.ident == ident) return true;
    return false;
}

TEST(PlayWalkCoverageTest, EveryRequestHasARuleOrIsFreeOfItemsWithItsReason) {
    const std::map<uint16_t, std::string> requests = GameGateRequests();
    ASSERT_GT(requests.size(), 100u) << "the protocol's table was not read";
    std::string missing;
    for (const auto& [ident, name] : requests) {
        const auto& free = ItemFreeRequestTable();
        const bool isFree = std::any_of(free.begin(), free.end(), [id = ident](const ItemFreeRequest& f) { return f.ident == id; });
        if (!HasRule(ident) && !isFree) missing += "\n    " + std::to_string(ident) + " " + name;
    }
    EXPECT_TRUE(missing.empty()) << "requests with no rule that are not listed as free of items:" << missing;
    for (const ItemFreeRequest& free : ItemFreeRequestTable()) {
        EXPECT_FALSE(std::string(free.reason).empty()) << free.ident;
        EXPECT_FALSE(HasRule(free.ident)) << free.ident << " has a rule and is listed as free of items";
    }
}

// The server's messages of the protocol's table, read from its text.
std::set<uint16_t> ServerMessages() {
    const std::string text = ProtocolIdsText();
    const size_t from = text.find("namespace msgid"), to = text.find("namespace reqid");
    const std::regex constant(R"(inline constexpr uint16_t k\w+ = (\d+);)");
    std::set<uint16_t> out;
    for (auto it = std::sregex_iterator(text.begin() + std::ptrdiff_t(from), text.begin() + std::ptrdiff_t(to), constant);
         it != std::sregex_iterator(); ++it)
        out.insert(uint16_t(std::stoul((*it)[1])));
    return out;
}

std::set<uint16_t> ItemFreeMessageIdents() {
    std::set<uint16_t> out;
    for (const ItemFreeMessages& free : ItemFreeMessageTable()) out.insert(free.idents.begin(), free.idents.end());
    return out;
}

// The item messages: the protocol's server messages but those free of items.
std::set<uint16_t> ItemMessages() {
    std::set<uint16_t> out = ServerMessages();
    for (uint16_t ident : ItemFreeMessageIdents()) out.erase(ident);
    return out;
}

TEST(PlayWalkCoverageTest, EveryItemFreeMessageIsTheProtocolsWithItsReason) {
    const std::set<uint16_t> messages = ServerMessages();
    ASSERT_GT(messages.size(), 300u) << "the protocol's table was not read";
    std::map<uint16_t, int> listed;
    for (const ItemFreeMessages& free : ItemFreeMessageTable()) {
        EXPECT_FALSE(std::string(free.reason).empty());
        for (uint16_t ident : free.idents) {
            EXPECT_TRUE(messages.contains(ident)) << ident << " is not a server message of the protocol's table";
            EXPECT_EQ(++listed[ident], 1) << ident << " is listed twice";
        }
    }
}

// Every control of the item windows that the form binds a handler to is a walk action or skipped with
// its reason; a skipped control names a control of the form.
TEST(PlayWalkCoverageTest, EveryItemWindowControlIsAnActionOrSkippedWithItsReason) {
    PlayWalk walk;
    DialogFormScope form;
    const std::vector<std::string> controls = ItemWindowControls(form.dlg);
    ASSERT_GT(controls.size(), 100u) << "the item windows were not found";
    std::string missing;
    for (const std::string& control : controls) {
        const auto& actions = walk.World().actions;
        const bool taken = std::any_of(actions.begin(), actions.end(), [&](const Action& a) { return ActionClicks(a, control); });
        const auto& skipped = SkippedControls();
        const bool skips = std::any_of(skipped.begin(), skipped.end(), [&](const SkippedControl& c) { return control == c.name; });
        if (!taken && !skips) missing += "\n    " + control;
    }
    EXPECT_TRUE(missing.empty()) << "item window controls neither clicked by the walk nor skipped:" << missing;
    for (const SkippedControl& skipped : SkippedControls()) EXPECT_FALSE(std::string(skipped.reason).empty()) << skipped.name;
}

// A skipped control carries no item: clicked while its window shows, in play with every item in its
// place, it sends no request that names or moves an item and moves no item the ledger sees.
TEST(PlayWalkCoverageTest, NoSkippedControlCarriesAnItem) {
    const Scene world = PlayWalk().World();
    sys::ManualClock clock(10000);
    sys::ScopedClock scope(clock);
    app::Application application;
    for (const SkippedControl& skipped : SkippedControls()) {
        if (skipped.leavesTheWalk) continue;
        LedgerWorld w(clock, application);
        for (const StartItem& item : world.items) w.Place(item);
        world.open(w);
        w.ReadRequests();
        ShowControl(w.Dlg(), skipped.name);
        const std::vector<ItemSighting> before = ItemLedger(w.Dlg()).Sightings();
        ClickControl(w.Dlg(), skipped.name);
        w.ReadRequests();
        EXPECT_TRUE(w.Model().Unanswered().empty()) << skipped.name << " sent an item request";
        const std::vector<ItemSighting> after = ItemLedger(w.Dlg()).Sightings();
        auto key = [](const std::vector<ItemSighting>& seen) {
            std::vector<std::string> out;
            for (const ItemSighting& s : seen) out.push_back(s.place + "#" + std::to_string(s.item.Serial()));
            return out;
        };
        EXPECT_EQ(key(before), key(after)) << skipped.name << " moved an item";
    }
}

// The fewest times the coverage seeds' random walks take each action: two dozen.
constexpr size_t kFewestTaken = 24;

// The walk's reach still open: the item messages no walk sends yet, the rules no walk reads yet, the
// listed answers no walk gives yet, the actions taken too rarely and those that never change anything in
// the walks' states. Each is a gap to close; the list names them so that no new one passes.
const std::set<uint16_t> kMessagesNotSentYet = {};
const std::set<uint16_t> kRulesNotReadYet = {};
// The forms every rule's answers may take (FormsOf) that the coverage walks reach too seldom yet: their
// requests are seldom the only one waiting, or the oldest when the player leaves play.
const std::set<std::string> kAnswersNotGivenYet = {};
const std::set<std::string> kActionsRareYet = {};
const std::set<std::string> kActionsIdleYet = {};

// Every answer a rule lists that no walk gave: its acceptance, its refusals and its other answers.
std::string AnswersNoWalkGave() {
    std::string missing;
    auto check = [&](const RequestRule& rule, const std::string& answer) {
        const std::string name = AnswerName(rule, answer);
        if (!Walked().answers.count(name) && !kAnswersNotGivenYet.contains(name)) missing += "\n    " + name;
    };
    for (const auto* table : RuleTables())
        for (const RequestRule& rule : *table) {
            if (kRulesNotReadYet.count(rule.ident)) continue;
            check(rule, kAcceptance);
            if (rule.refuse) check(rule, kRefusal);
            if (rule.refuseOtherwise) check(rule, kOtherRefusal);
            for (const OtherAnswer& answer : rule.otherAnswers) check(rule, answer.name);
            for (const char* form : FormsOf(rule)) check(rule, form);
        }
    return missing;
}

// Walks the part's share of the coverage seeds into Walked().
void WalkCoveragePart(PlayWalk& walk, uint64_t part) {
    for (uint64_t seed = part * kCoverageWalks / kCoverageParts; seed < (part + 1) * kCoverageWalks / kCoverageParts; ++seed)
        walk.Walk(kFirstSeed + seed, kWalkLength);
}

// Where a part keeps what its walks did: in the folder CTest gives (VQ_COVERAGE_FOLDER, emptied before
// the parts run); none when run without it.
std::optional<std::string> CoveragePartFile(uint64_t part) {
    const char* folder = std::getenv("VQ_COVERAGE_FOLDER");
    if (!folder) return std::nullopt;
    return std::string(folder) + "/part" + std::to_string(part) + "of" + std::to_string(kCoverageParts);
}

// Each part of the coverage walks in its own process, side by side; the coverage test judges them all.
class PlayWalkCoveragePart : public ::testing::TestWithParam<uint64_t> {};

TEST_P(PlayWalkCoveragePart, WalksItsShareOfTheCoverageSeeds) {
#ifdef VQ_TEST_SANITIZED
    GTEST_SKIP() << "the default build checks the coverage";
#endif
    const std::optional<std::string> file = CoveragePartFile(GetParam());
    if (!file) GTEST_SKIP() << "without a folder to keep its walks in, the coverage test walks this part itself";
    PlayWalk walk;
    Walked() = {};
    WalkCoveragePart(walk, GetParam());
    EXPECT_TRUE(SaveWalkRecord(Walked(), *file)) << *file;
}

INSTANTIATE_TEST_SUITE_P(CoverageWalks, PlayWalkCoveragePart, ::testing::Range<uint64_t>(0, kCoverageParts));

// Takes what every part of the coverage walks did (the scenes' sequences do not count): a part's file
// where it kept it, else the part walked here. Then lists every item message no walk sent, every action
// taken too rarely or that never changed what the player sees nor sent a request, every rule no walk
// read and every request the model could not read.
TEST(PlayWalkCoverageTest, EveryItemMessageIsSentAndEveryWindowActionTaken) {
#ifdef VQ_TEST_SANITIZED
    GTEST_SKIP() << "the default build checks the coverage";
#endif
    PlayWalk walk;
    Walked() = {};
    for (uint64_t part = 0; part < kCoverageParts; ++part) {
        const std::optional<std::string> file = CoveragePartFile(part);
        if (!file || !AddWalkRecord(*file, Walked())) WalkCoveragePart(walk, part);
    }
    const WalkRecord& walked = Walked();
    std::string messages, actions, idle, rules, unread;
    for (uint16_t ident : ItemMessages())
        if (!walked.messages.count(ident) && !kMessagesNotSentYet.contains(ident)) messages += " " + std::to_string(ident);
    for (const Action& action : walk.World().actions) {
        const auto taken = walked.actions.find(action.name);
        const size_t times = taken == walked.actions.end() ? 0 : taken->second;
        if (times < kFewestTaken && !kActionsRareYet.contains(action.name))
            actions += "\n    " + action.name + " (" + std::to_string(times) + ")";
        else if (times > 0 && !walked.effective.count(action.name) && !kActionsIdleYet.contains(action.name))
            idle += "\n    " + action.name;
    }
    for (const auto* table : RuleTables())
        for (const RequestRule& rule : *table)
            if (!walked.rules.count(&rule) && !kRulesNotReadYet.contains(rule.ident)) rules += "\n    " + std::to_string(rule.ident) + " " + rule.name;
    for (uint16_t ident : walked.unreadRequests) unread += " " + std::to_string(ident);
    EXPECT_TRUE(messages.empty()) << "item messages no walk sent:" << messages;
    const std::string answers = AnswersNoWalkGave();
    EXPECT_TRUE(answers.empty()) << "answers of the rules no walk gave:" << answers;
    EXPECT_TRUE(actions.empty()) << "actions the walks took fewer than " << kFewestTaken << " times:" << actions;
    EXPECT_TRUE(idle.empty()) << "actions that never changed what the player sees, sent a request or message, nor settled one:" << idle;
    EXPECT_TRUE(rules.empty()) << "rules no walk read:" << rules;
    EXPECT_TRUE(unread.empty()) << "requests the walks sent that the model cannot read:" << unread;
}

}  // namespace
}  // namespace vq::test::itemwalk

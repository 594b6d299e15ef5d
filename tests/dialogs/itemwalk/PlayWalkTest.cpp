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
#include "support/WaitFor.h"

namespace vq::test::itemwalk {
namespace {

// The default suite's walks: groups of seeds, each group one test case so the groups run side by
// side; the sanitizer build walks a fraction of each group, as it runs many times slower.
constexpr size_t kWalkGroups = 16, kWalkLength = 48;
#ifdef VQ_TEST_SANITIZED
constexpr size_t kWalksPerGroup = 20;
#else
constexpr size_t kWalksPerGroup = 300;
#endif
// The walks the coverage test takes, unshrunk.
constexpr uint64_t kCoverageWalks = 3000;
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

// The server's messages of the item windows and of the items' places: each must be sent by a walk.
const uint16_t kItemMessages[] = {
    // bag, belt, equipment, ground, use
    52, 200, 201, 202, 203, 213, 600, 601, 615, 616, 619, 620, 621, 635, 636,
    // NPC sale, repair and storage
    643, 644, 645, 646, 648, 649, 668, 669, 670, 700, 701, 702, 703, 704, 705, 706, 707, 709,
    // deal
    673, 681, 687,
    // stall, consignment, chest wheel
    5065, 5066, 5067, 5072, 23001, 23003, 23005, 23008, 23010, 23014, 23016, 23018, 23021, 23023, 23027, 20030, 20048, 20050,
    // guild storage and the item window
    6075, 6076, 6077, 6079, 6080, 6081, 6082, 6083, 6084,
    // star and attribute windows
    6035, 6036, 6037, 6038, 6039, 6040,
    // hero
    5001, 5005, 5015, 5016, 5017, 5018, 5025, 5026, 5028, 5030, 5032, 5033, 5034, 5035, 5044, 5045, 5051, 5053, 5054, 5059, 5060,
    // wager
    20106, 20108, 20114, 20125,
    // refine, drinking, brewing
    20057, 20059, 20073, 20074, 20079, 20087, 20089, 20103,
};

// Every answer a rule lists that no walk gave: its acceptance, its refusals and its other answers.
std::string AnswersNoWalkGave() {
    std::string missing;
    auto check = [&](const RequestRule& rule, const std::string& answer) {
        if (!Walked().answers.count(AnswerName(rule, answer))) missing += "\n    " + AnswerName(rule, answer);
    };
    for (const auto* table : RuleTables())
        for (const RequestRule& rule : *table) {
            check(rule, kAcceptance);
            if (rule.refuse) check(rule, kRefusal);
            if (rule.refuseOtherwise) check(rule, kOtherRefusal);
            for (const OtherAnswer& answer : rule.otherAnswers) check(rule, answer.name);
        }
    return missing;
}

// Walks enough seeds to reach every window, then lists every item message no walk sent, every window
// action no walk took and every request the model could not read.
TEST(PlayWalkCoverageTest, EveryItemMessageIsSentAndEveryWindowActionTaken) {
#ifdef VQ_TEST_SANITIZED
    GTEST_SKIP() << "the default build checks the coverage";
#endif
    PlayWalk walk;
    for (uint64_t seed = 0; seed < kCoverageWalks; ++seed) walk.Walk(kFirstSeed + seed, kWalkLength);
    std::string messages, actions, unread;
    for (uint16_t ident : kItemMessages)
        if (!Walked().messages.count(ident)) messages += " " + std::to_string(ident);
    for (const Action& action : walk.World().actions)
        if (!Walked().actions.count(action.name)) actions += "\n    " + action.name;
    for (uint16_t ident : Walked().unreadRequests) unread += " " + std::to_string(ident);
    EXPECT_TRUE(messages.empty()) << "item messages no walk sent:" << messages;
    const std::string answers = AnswersNoWalkGave();
    EXPECT_TRUE(answers.empty()) << "answers of the rules no walk gave:" << answers;
    EXPECT_TRUE(actions.empty()) << "actions no walk took:" << actions;
    EXPECT_TRUE(unread.empty()) << "requests the walks sent that the model cannot read:" << unread;
}

}  // namespace
}  // namespace vq::test::itemwalk

// The item ledger over the whole dialog form, against a model of the server's side: every window of the
// form's registry is known to the ledger, and sequences of the player's clicks and the server's answers
// (late ones too) never lose, double or move an item the server holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/itemwalk/ItemWalk.h"

namespace vq::test::itemwalk {
namespace {

TEST(ItemLedgerTest, EveryWindowOfTheFormIsListedWithItsPlacesOrAsItemFree) {
    DialogFormScope dialogs;
    const ItemLedger ledger(dialogs.dlg);
    EXPECT_TRUE(ledger.UnlistedWindows().empty()) << "windows the ledger does not know:" << Join(ledger.UnlistedWindows());
    EXPECT_TRUE(ledger.StaleEntries().empty()) << "ledger entries of no window:" << Join(ledger.StaleEntries());
}


std::vector<Scene> AllScenes() {
    std::vector<Scene> all;
    for (std::vector<Scene> (*family)() : {NpcScenes, MarketScenes, TradeScenes, EquipmentScenes, CraftScenes,
                                           CraftAnswerScenes, HeroScenes, ItemWindowScenes, StarScenes})
        for (Scene& scene : family()) all.push_back(std::move(scene));
    return all;
}

const Scene& SceneNamed(const std::vector<Scene>& scenes, const std::string& name) {
    return *std::find_if(scenes.begin(), scenes.end(), [&](const Scene& s) { return name == s.name; });
}

// Leaving play while an item is offered, staked, dropped or given to the hero and waits for the server,
// or lies on the own stall, the deal, the wager, the item window or with the hero: none of it stays
// held, and the bag the server sends on entering play again shows each item once.
TEST(ItemLedgerTest, LeavingPlayHoldsNoItemAndTheBagBringsEachBackOnce) {
    struct Case {
        const char* scene;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {"OwnStall", {"click bag cell 0", "offer on the stall"}},
        {"OwnStall", {"click bag cell 0", "offer on the stall", "the server accepts its oldest request"}},
        {"DealAndWager", {"click bag cell 0", "drop on the deal grid"}},
        {"DealAndWager", {"click bag cell 0", "drop on the deal grid", "the server accepts its oldest request"}},
        {"DealAndWager", {"click bag cell 0", "drop on the wager grid"}},
        {"DealAndWager", {"click bag cell 0", "drop on the wager grid", "the server accepts its oldest request"}},
        {"EquipmentAndGround", {"click bag cell 0", "drop on the ground"}},
        {"NpcStorage", {"right-click bag cell 1"}},
        {"HeroItems", {"click bag cell 0", "click hero bag cell 0"}},
        {"HeroItems", {"click the hero's weapon slot", "click hero bag cell 3", "the server accepts its oldest request"}},
        {"ItemWindow", {"click bag cell 0", "click item window cell 0", "the server accepts its oldest request"}},
    };
    const std::vector<Scene> scenes = AllScenes();
    SceneRunner runner;
    for (const Case& c : cases) {
        const Scene& scene = SceneNamed(scenes, c.scene);
        std::vector<Action> all = scene.actions;
        for (Action& action : PlayActions()) all.push_back(std::move(action));
        std::vector<const Action*> steps;
        std::vector<std::string> names = c.steps;
        names.insert(names.end(), {"the player leaves play", "the server enters play (50)"});
        for (const std::string& name : names) {
            const auto it = std::find_if(all.begin(), all.end(), [&](const Action& a) { return a.name == name; });
            ASSERT_NE(it, all.end()) << name;
            steps.push_back(&*it);
        }
        const std::optional<SceneRunner::Finding> found = runner.RunSequence(scene, steps, 10000);
        EXPECT_FALSE(found) << c.scene << Steps(steps) << "\n  " << (found ? found->when + ":" + Join(found->faults) : "");
    }
}

// A scene of many steps runs in parts of about this many steps, each its own test, side by side.
constexpr size_t kStepsPerPart = 12000;

struct ScenePart {
    Scene scene;
    size_t part, parts;
};
// The scene's name, and its part where it has more than one: "DrinkContest_2of4".
std::string ScenePartName(const ScenePart& p) {
    return std::string(p.scene.name) + (p.parts > 1 ? "_" + std::to_string(p.part + 1) + "of" + std::to_string(p.parts) : "");
}
void PrintTo(const ScenePart& p, std::ostream* out) { *out << ScenePartName(p); }

std::vector<ScenePart> AllSceneParts() {
    std::vector<ScenePart> all;
    for (const Scene& scene : AllScenes()) {
        const size_t parts = 1 + SceneSteps(scene) / kStepsPerPart;
        for (size_t part = 0; part < parts; ++part) all.push_back({scene, part, parts});
    }
    return all;
}

class ItemLedgerWalkTest : public ::testing::TestWithParam<ScenePart> {};

TEST_P(ItemLedgerWalkTest, NoSequenceOfClicksAndAnswersLosesDoublesOrMovesAnItem) {
    SceneRunner runner;
    const std::vector<std::string> faults = runner.RunScene(GetParam().scene, GetParam().part, GetParam().parts);
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ItemLedgerWalkTest, ::testing::ValuesIn(AllSceneParts()),
                         [](const ::testing::TestParamInfo<ScenePart>& info) { return ScenePartName(info.param); });

}  // namespace
}  // namespace vq::test::itemwalk

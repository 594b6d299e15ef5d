// The item ledger over the whole dialog form, against a model of the server's side: every window of the
// form's registry is known to the ledger, and sequences of the player's clicks and the server's answers
// (late ones too) never lose, double or move an item the server holds.
#include <gtest/gtest.h>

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
    for (std::vector<Scene> (*family)() : {NpcScenes, MarketScenes, TradeScenes, EquipmentScenes, CraftScenes})
        for (Scene& scene : family()) all.push_back(std::move(scene));
    return all;
}

class ItemLedgerWalkTest : public ::testing::TestWithParam<Scene> {};

TEST_P(ItemLedgerWalkTest, NoSequenceOfClicksAndAnswersLosesDoublesOrMovesAnItem) {
    SceneRunner runner;
    const std::vector<std::string> faults = runner.RunScene(GetParam());
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ItemLedgerWalkTest, ::testing::ValuesIn(AllScenes()),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vq::test::itemwalk

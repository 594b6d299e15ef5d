// The exchange window from the wire: opened at a place kept on the screen with its two texts, items
// put in (answered by 6077 or 6076) and taken out, confirmed and closed.
#include <gtest/gtest.h>

#include "dialogs/market/ExchangeWindow.h"
#include "dialogs/market/MarketFixture.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace {

class ExchangeWindowTest : public MarketFixture {
protected:
    ExchangeWindowTest() {
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        dlg.DWinMItem->Width = 250;
        dlg.DWinMItem->Height = 220;
    }
    TExchangeWindow& Window() { return dlg.Exchange(); }
};

TEST_F(ExchangeWindowTest, TheServerPlacesTheWindowOnTheScreenWithItsTitleAndFooter) {
    const struct {
        int32_t x, y;
        std::string body, title, footer;
        int32_t left, top;
    } cases[] = {
        {100, 80, "Gems/Put them here", "Gems", "Put them here", 100, 80},
        {5000, -7, "Only a title", "Only a title", "", 800 - 250, 0},
        {30, 5000, "a/b/c", "a", "b/c", 30, 600 - 220},
    };
    for (const auto& c : cases) {
        Message(6075, 1, c.x, c.y, c.body);
        EXPECT_TRUE(dlg.DWinMItem->Visible);
        EXPECT_EQ(Stall.ItemWindowTitle, c.title);
        EXPECT_EQ(Stall.ItemWindowFooter, c.footer);
        EXPECT_EQ(dlg.DWinMItem->Left, c.left) << c.body;
        EXPECT_EQ(dlg.DWinMItem->Top, c.top) << c.body;
    }
    dlg.DItemBag->Width = 356;
    Message(6075, 2, 700, 10);
    EXPECT_TRUE(dlg.DItemBag->Visible);
    EXPECT_EQ(dlg.DItemBag->Left, 800 - 356);
}

TEST_F(ExchangeWindowTest, ItemsGoInOnTheServersWordAndComeBackOut) {
    Message(6075, 1, 0, 0, "t/f");
    CarryFromBag("Blade");
    Window().DWinMGridGridSelect(0, 0);
    ExpectSent(5073, 71);
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "carried until the answer";
    Message(6077);
    EXPECT_EQ(Slots.MItemSlots[0].Serial(), 71);
    EXPECT_FALSE(ItemTables.CarriedItemActive);

    Window().DWinMGridGridSelect(0, 0);
    ExpectSent(5075, 71);
    EXPECT_TRUE(ItemTables.CarriedItemActive && Slots.MItemSlots[0].IsEmpty());
    Message(6076);
    EXPECT_TRUE(InBag("Blade", 71));

    Window().DbtDWinMOKClick();
    ExpectSent(5074);
    Window().DbtCloseDWinMClick();
    ExpectSent(5073, 0);
    EXPECT_FALSE(dlg.DWinMItem->Visible);
}

TEST_F(ExchangeWindowTest, AFullWindowTakesNothingMore) {
    for (size_t i = 0; i < Slots.MItemSlots.size(); ++i) Slots.MItemSlots[i] = Item("Gem", 100 + int32_t(i));
    CarryFromBag("Blade");
    Window().DWinMGridGridSelect(0, 0);
    ExpectNothingSent();
    // An acceptance that finds no free slot changes nothing: the item stays on the mouse.
    Message(6077);
    EXPECT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 71);
    EXPECT_EQ(Slots.MItemSlots.back().Serial(), 114);
}

TEST_F(ExchangeWindowTest, AnItemFromElsewhereComesBackToAFreeBagSlot) {
    // A source index that is no bag slot (300, whose low byte is 44) never takes bag slot 44.
    ItemTables.BagSlots[44] = Item("Helm", 73);
    ItemTables.CarriedItem = {300, Item("Cloak", 80)};
    ItemTables.CarriedItemActive = true;
    Message(6076);
    EXPECT_TRUE(InBag("Cloak", 80));
    EXPECT_TRUE(InBag("Helm", 73));
}

}  // namespace
}  // namespace vq::test

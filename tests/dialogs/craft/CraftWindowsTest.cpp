// The star, attribute and refine windows from the wire: the server opens them and changes their slots;
// every move of a star or attribute slot is reported with request 20174, the refine window sends its
// three serials on OK; closing gives the items back to the bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/ClMainCraft.h"
#include "core/ClMainItems.h"
#include "dialogs/FState.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/craft/ItemOptWindow.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/market/ExchangeWindow.h"
#include "dialogs/market/MarketFixture.h"
#include "dialogs/market/StallWindow.h"
#include "dialogs/state/StateWindow.h"
#include "platform/app/Timer.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShareMagic.h"

namespace vq::test {
namespace {

class CraftWindowsTest : public MarketFixture {
protected:
    TAddstarWindow& Star() { return dlg.Addstar(); }
    TItemOptWindow& Option() { return dlg.ItemOpt(); }
    TItemsUpWindow& Refine() { return dlg.ItemsUp(); }
    TClientItem& StarSlot(size_t i) { return ItemExtras.AddstarSlots[i]; }
    void ExpectStarAnswerLeavesKeptMaterial(const std::function<void()>& keep,
                                            const std::function<std::vector<TClientItem>()>& kept);
    // The star OK, once the diamond's placement is settled.
    void PressStarOk() {
        clock_.Advance(TStarRequests::kSettleMs);
        Star().DbtAddStarOKClick();
    }
    // The items laid from the equipment's slot on (0: that slot left as it is), each with the star
    // value given, and the OK pressed once they are settled.
    void LayStarAndPressOk(const std::vector<int32_t>& serials, int32_t value = 0) {
        const std::function<void()> clicks[] = {[&] { Star().DbtAddStarItemClick(); },
                                                [&] { Star().DbtAddstarDiamondClick(); },
                                                [&] { Star().DbtAddstarClClick(); }};
        for (size_t i = 0; i < serials.size(); ++i) {
            if (!serials[i]) continue;
            TClientItem item = Item("Thing", serials[i]);
            item.SetItemValue(1, value);
            Carry(10 + int32_t(i), item);
            clicks[i]();
        }
        TakeSent();
        PressStarOk();
        ExpectAddstar(20, 0);
    }
    // Whether the bag or a star slot shows the item.
    bool StarOrBagShows(int32_t serial) {
        return InBag("Thing", serial) ||
               std::any_of(ItemExtras.AddstarSlots.begin(), ItemExtras.AddstarSlots.end(),
                           [&](const TClientItem& s) { return !s.IsEmpty() && s.Serial() == serial; });
    }
    // Every timer due now, the receive timer among them, as the application loop runs them.
    static void RunDueTimers() { app::Timer::RunDue([](const app::Timer::Handler& handler) { handler(); }); }
    // The one 20174 sent since the last look: its code and Recog.
    void ExpectAddstar(int32_t code, int32_t recog) {
        const std::vector<SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, 20174);
        EXPECT_EQ(sent[0].header.param, code);
        EXPECT_EQ(sent[0].header.recog, recog);
    }
};

TEST_F(CraftWindowsTest, StarAndAttributeSlotsReportEveryMove) {
    struct Case {
        const char* name;
        std::function<void(TFrmDlg&)> click;
        std::function<TClientItem&()> slot;
        int32_t put, take, takeIndex;
    };
    const Case cases[] = {
        {"item", [](TFrmDlg& d) { d.Addstar().DbtAddStarItemClick(); }, []() -> TClientItem& { return ItemExtras.AddstarSlots[0]; }, 1, 11, 99},
        {"diamond", [](TFrmDlg& d) { d.Addstar().DbtAddstarDiamondClick(); }, []() -> TClientItem& { return ItemExtras.AddstarSlots[1]; }, 2, 12, 98},
        {"material", [](TFrmDlg& d) { d.Addstar().DbtAddstarClClick(); }, []() -> TClientItem& { return ItemExtras.AddstarSlots[2]; }, 3, 13, 97},
        {"option", [](TFrmDlg& d) { d.ItemOpt().DbtItemOptItemClick(); }, []() -> TClientItem& { return ItemExtras.OptionItem; }, 21, 22, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Carry(3, Item("Belt", 30));
        c.click(dlg);
        ExpectNothingSent();
        EXPECT_TRUE(c.slot().IsEmpty()) << "a belt item is refused";
        Carry(12, Item("Blade", 71));
        c.click(dlg);
        ExpectAddstar(c.put, 71);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        Carry(13, Item("Ring", 72));
        c.click(dlg);
        ExpectNothingSent();
        EXPECT_EQ(c.slot().Serial(), 71) << "no swap on a filled slot";
        ItemTables.CarriedItemActive = false;
        c.click(dlg);
        ExpectAddstar(c.take, 71);
        EXPECT_TRUE(c.slot().IsEmpty());
        EXPECT_EQ(ItemTables.CarriedItem.Index, c.takeIndex);
        ItemTables.CarriedItemActive = false;
    }
}

TEST_F(CraftWindowsTest, TheServerOpensEmptiesAndClosesTheStarWindow) {
    StarSlot(0) = Item("Blade", 71);
    Message(6035);
    EXPECT_TRUE(dlg.DWinAddstar->Visible && dlg.DItemBag->Visible);
    EXPECT_TRUE(StarSlot(0).IsEmpty());
    EXPECT_TRUE(InBag("Blade", 71)) << "what lay in a slot goes back into the bag";
    ItemTables.BagSlots.fill(TClientItem{});

    Carry(10, Item("Blade", 71));
    Star().DbtAddStarItemClick();
    Carry(11, Item("Gem", 5));
    Star().DbtAddstarDiamondClick();
    TakeSent();
    PressStarOk();
    ExpectAddstar(20, 0);
    EXPECT_EQ(StarSlot(1).Serial(), 5) << "the diamond waits in its slot for the answer";
    PressStarOk();
    ExpectNothingSent();

    Message(6037, 0x30005);
    EXPECT_EQ(StarSlot(0).ItemValue(1), 0x30005);
    EXPECT_TRUE(StarSlot(1).IsEmpty()) << "the server has taken the diamond";
    EXPECT_FALSE(InBag("Gem", 5));
    Message(6039);
    EXPECT_EQ(StarSlot(0).ItemValue(1), 5);
    for (int32_t code : {5, 9, 11, 4, 0, -1, INT32_MIN, INT32_MAX}) Message(6036, code);
    EXPECT_FALSE(StarSlot(0).IsEmpty());
    Message(6036, 1);
    EXPECT_TRUE(StarSlot(0).IsEmpty());
    EXPECT_TRUE(InBag("Blade", 71)) << "a refused item is the bag's";
    Message(6038);
    EXPECT_FALSE(dlg.DWinAddstar->Visible);
    ExpectSent(81);
}

TEST_F(CraftWindowsTest, TheAttributeOkSendsItsSerial) {
    ItemExtras.OptionItem = Item("Old", 1);
    Message(6040);
    EXPECT_TRUE(dlg.DwinItemOpt->Visible && dlg.DItemBag->Visible);
    EXPECT_TRUE(ItemExtras.OptionItem.IsEmpty());
    EXPECT_TRUE(InBag("Old", 1)) << "what lay in the slot goes back into the bag";
    Option().DbtItemOptOKClick();
    ExpectNothingSent();
    Carry(9, Item("Helm", 44));
    Option().DbtItemOptItemClick();
    TakeSent();
    Option().DbtItemOptOKClick();
    ExpectAddstar(23, 44);
}

// An OK's request holds its window's items until the answer: the slots take no click, a second OK
// sends nothing, a close shows the sent items in the bag again while the request waits. The late answer
// uses up what the server took (the star's diamond and material) wherever it shows, and the rest stays in
// the bag; a refusal (6036) leaves them there. Leaving play ends the hold.
TEST_F(CraftWindowsTest, AnOkHoldsItsItemsUntilTheAnswer) {
    const struct {
        const char* what;
        bool star;
        std::vector<int32_t> answer;  // ident, Recog
        std::vector<int32_t> used;    // serials the server took
    } cases[] = {
        {"star, accepted", true, {6037, 0x10000}, {5, 73}},
        {"star, refused", true, {6036, 2}, {}},
        {"attribute, accepted", false, {6040, 0}, {}},
        {"attribute, refused", false, {6036, 4}, {}},
    };
    const auto seen = [](int32_t serial) {
        int count = 0;
        for (const TClientItem& s : ItemTables.BagSlots) count += !s.IsEmpty() && s.Serial() == serial;
        for (const TClientItem& s : ItemExtras.AddstarSlots) count += !s.IsEmpty() && s.Serial() == serial;
        count += !ItemExtras.OptionItem.IsEmpty() && ItemExtras.OptionItem.Serial() == serial;
        count += ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == serial;
        return count;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTables.BagSlots.fill(TClientItem{});
        const std::vector<int32_t> laid = c.star ? std::vector<int32_t>{71, 5, 73} : std::vector<int32_t>{44};
        const auto lay = [&] {
            Message(c.star ? 6035 : 6040);
            const std::function<void()> clicks[] = {[&] { Star().DbtAddStarItemClick(); },
                                                    [&] { Star().DbtAddstarDiamondClick(); },
                                                    [&] { Star().DbtAddstarClClick(); }};
            for (size_t i = 0; i < laid.size(); ++i) {
                Carry(10 + int32_t(i), Item("Thing", laid[i]));
                if (c.star) clicks[i]();
                else Option().DbtItemOptItemClick();
            }
            TakeSent();
        };
        const auto ok = [&] { c.star ? PressStarOk() : Option().DbtItemOptOKClick(); };
        lay();
        ok();
        ExpectAddstar(c.star ? 20 : 23, c.star ? 0 : 44);
        ItemTables.CarriedItemActive = false;
        c.star ? Star().DbtAddStarItemClick() : Option().DbtItemOptItemClick();
        EXPECT_FALSE(ItemTables.CarriedItemActive) << "no take";
        ok();
        ExpectNothingSent();
        c.star ? Star().DbtCloseAddstarClick() : Option().DbtItemOptCloseClick();
        for (int32_t serial : laid) {
            EXPECT_EQ(seen(serial), 1) << serial;
            EXPECT_TRUE(InBag("Thing", serial)) << serial << " shows in the bag again";
        }
        Message(uint16_t(c.answer[0]), c.answer[1]);
        for (int32_t serial : laid) {
            const bool used = std::find(c.used.begin(), c.used.end(), serial) != c.used.end();
            EXPECT_EQ(seen(serial), used ? 0 : 1) << serial;
            EXPECT_EQ(InBag("Thing", serial), !used) << serial;
        }

        ItemTables.BagSlots.fill(TClientItem{});
        lay();
        ok();
        TakeSent();
        dlg.Windows().ResetForPlay();
        for (int32_t serial : laid) EXPECT_EQ(seen(serial), 0) << "the server sends the bag anew";
        lay();
        ok();
        ExpectAddstar(c.star ? 20 : 23, c.star ? 0 : 44);
        dlg.Windows().ResetForPlay();
    }
}

// A star OK closed before its answer (by its X, or by the server opening the window again): the window
// opened again sends a second OK, and the answers settle their own requests oldest first. The first's
// answer (6037) spends its diamond and material in the bag and gives its equipment, there, the star
// value; the second's refusal (6036) gives back its diamond only.
TEST_F(CraftWindowsTest, AClosedStarOkIsAnsweredLateWhileTheWindowSendsAgain) {
    const auto lay = [&](std::vector<int32_t> serials) {
        clock_.Advance(TStarRequests::kSettleMs);
        Message(6035);
        const std::function<void()> clicks[] = {[&] { Star().DbtAddStarItemClick(); },
                                                [&] { Star().DbtAddstarDiamondClick(); },
                                                [&] { Star().DbtAddstarClClick(); }};
        for (size_t i = 0; i < serials.size(); ++i) {
            Carry(10 + int32_t(i), Item("Thing", serials[i]));
            clicks[i]();
        }
        TakeSent();
        PressStarOk();
        ExpectAddstar(20, 0);
    };
    for (const bool byItsX : {true, false}) {
        SCOPED_TRACE(byItsX ? "closed by its X" : "opened again");
        ItemTables.BagSlots.fill(TClientItem{});
        ItemExtras.StarRequests = {};
        lay({71, 5, 73});
        if (byItsX) {
            Star().DbtCloseAddstarClick();
            EXPECT_TRUE(InBag("Thing", 71) && InBag("Thing", 5) && InBag("Thing", 73));
        }
        lay({81, 6});
        Message(6037, 0x10000);
        EXPECT_FALSE(InBag("Thing", 5) || InBag("Thing", 73));
        const auto bagged = std::find_if(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                                         [](const TClientItem& s) { return !s.IsEmpty() && s.Serial() == 71; });
        ASSERT_NE(bagged, ItemTables.BagSlots.end());
        EXPECT_EQ(bagged->ItemValue(1), 0x10000);
        EXPECT_EQ(StarSlot(0).Serial(), 81);
        EXPECT_EQ(StarSlot(0).ItemValue(1), 0);
        EXPECT_EQ(StarSlot(1).Serial(), 6) << "the second OK still holds its diamond";
        Message(6036, 2);
        EXPECT_TRUE(StarSlot(1).IsEmpty());
        EXPECT_TRUE(InBag("Thing", 6));
        EXPECT_EQ(StarSlot(0).Serial(), 81);
        EXPECT_TRUE(ItemExtras.AddstarSent.Waiting.empty());
        Star().DbtCloseAddstarClick();
    }
}

// A star OK answered by 6039 (the star failed: the equipment loses its stars, the diamond is spent,
// the material stays laid) or by 6038 (the server closes the window and spends nothing) has had its
// answer: the window lets go of what it held, and the next OK's 6037 settles that OK's items alone.
TEST_F(CraftWindowsTest, AStarOkAnsweredByAFailureOrTheServersCloseLeavesTheNextOkItsOwnAnswer) {
    struct Case {
        uint16_t answer;
        std::vector<int32_t> second;   // laid again after the answer, from the equipment
        std::vector<int32_t> spentFirst, shownFirst;
        std::vector<int32_t> spentSecond, bagged;
    };
    const Case cases[] = {
        {6039, {0, 6}, {5}, {73}, {6, 73}, {}},
        {6038, {71, 6, 73}, {}, {}, {6, 73}, {5}},
    };
    const auto lay = [&](const std::vector<int32_t>& serials) {
        clock_.Advance(TStarRequests::kSettleMs);
        LayStarAndPressOk(serials, 0x20007);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ItemTables.BagSlots.fill(TClientItem{});
        ItemExtras.StarRequests = {};
        Message(6035);
        lay({71, 5, 73});
        Message(c.answer);
        EXPECT_TRUE(ItemExtras.AddstarSent.Waiting.empty()) << "the OK has its answer";
        EXPECT_FALSE(ItemExtras.AddstarSent.Held);
        for (int32_t serial : c.spentFirst) EXPECT_FALSE(StarOrBagShows(serial)) << serial;
        for (int32_t serial : c.shownFirst) EXPECT_TRUE(StarOrBagShows(serial)) << serial;
        if (c.answer == 6038) {
            ExpectSent(81);
            EXPECT_FALSE(Star().Shown());
            Message(6035);
        } else {
            EXPECT_EQ(StarSlot(0).ItemValue(1), 7) << "the stars are cleared";
        }
        lay(c.second);
        Message(6037, 0x10000);
        for (int32_t serial : c.spentSecond) EXPECT_FALSE(StarOrBagShows(serial)) << serial;
        for (int32_t serial : c.bagged) EXPECT_TRUE(InBag("Thing", serial)) << serial;
        EXPECT_EQ(StarSlot(0).ItemValue(1), 0x10000);
        EXPECT_TRUE(StarSlot(1).IsEmpty()) << "no diamond keeps showing";
        EXPECT_TRUE(ItemExtras.AddstarSent.Waiting.empty());
        Star().DbtCloseAddstarClick();
    }
}

// A star OK refused by its equipment or its material (6036 with 1 or 3, as with the diamond's 2) has
// its answer: the refused item and the diamond go back into the bag, the other item stays laid (or in
// the bag, where a close has put it), and the OK waits no more. Closed and opened again, the window's
// next OK has the next answer (6037): its own diamond is spent, the refused one stays in the bag.
TEST_F(CraftWindowsTest, AStarOkRefusedByItsEquipmentOrMaterialHasItsAnswer) {
    const std::function<void()> clicks[] = {[&] { Star().DbtAddStarItemClick(); },
                                            [&] { Star().DbtAddstarDiamondClick(); },
                                            [&] { Star().DbtAddstarClClick(); }};
    const auto lay = [&](const std::vector<int32_t>& serials) {
        Message(6035);
        for (size_t i = 0; i < serials.size(); ++i) {
            Carry(10 + int32_t(i), Item("Thing", serials[i]));
            clicks[i]();
        }
        TakeSent();
        PressStarOk();
        ExpectAddstar(20, 0);
    };
    for (const int32_t code : {1, 3}) {
        for (const bool closed : {false, true}) {
            SCOPED_TRACE(std::to_string(code) + (closed ? " closed" : " open"));
            ItemTables.BagSlots.fill(TClientItem{});
            ItemExtras.StarRequests = {};
            lay({71, 5, 73});
            if (closed) Star().DbtCloseAddstarClick();
            Message(6036, code);
            const int32_t refused = code == 1 ? 71 : 73, kept = code == 1 ? 73 : 71;
            EXPECT_TRUE(InBag("Thing", refused) && InBag("Thing", 5));
            EXPECT_TRUE(StarSlot(1).IsEmpty() && StarSlot(size_t(code - 1)).IsEmpty());
            EXPECT_EQ(InBag("Thing", kept), closed) << "the other item stays laid in the open window";
            EXPECT_TRUE(ItemExtras.AddstarSent.Waiting.empty() && ItemExtras.StarRequests.Waiting.empty());
            EXPECT_FALSE(ItemExtras.AddstarSent.Held);
            EXPECT_TRUE(ItemExtras.StarRequests.ServerSlots[size_t(code - 1)].IsEmpty());

            Star().DbtCloseAddstarClick();
            clock_.Advance(TStarRequests::kSettleMs);
            lay({81, 6});
            Message(6037, 0x10000);
            EXPECT_EQ(StarSlot(0).Serial(), 81);
            EXPECT_EQ(StarSlot(0).ItemValue(1), 0x10000);
            EXPECT_FALSE(InBag("Thing", 6) || StarSlot(1).Serial() == 6) << "the second OK's diamond is spent";
            EXPECT_TRUE(InBag("Thing", 5)) << "the refused OK's diamond is not";
            EXPECT_TRUE(ItemExtras.AddstarSent.Waiting.empty());
            Star().DbtCloseAddstarClick();
        }
    }
}

// The star window reopened (6035) while the first window's placements wait: each answer settles its own
// request. A refused material of the first window leaves the second's laid one to the OK (which
// spends it), and a material the first window laid and never took out is still in the server's slot
// (the reopen sends nothing), so the OK spends it too, from the bag that shows it again; so does a
// second material refused after the first was kept. The refusals come before the OK, which goes out
// once the placements are settled.
TEST_F(CraftWindowsTest, AReopenedStarWindowLeavesEachPlacementItsOwnAnswer) {
    struct Case {
        const char* name;
        std::vector<int32_t> first, second;  // the slots laid, in order from the equipment
        bool firstOkRefused;                 // the first window's OK, refused (6036 with 2), before the reopen
        std::vector<int32_t> answers;        // 6036 with these codes, then 6037
        int32_t materialLaid;                // what the material slot shows after the refusals
        std::vector<int32_t> spent, bagged;
    };
    const Case cases[] = {
        {"second material refused, the first settled as kept", {71, 5, 73}, {81, 6, 83}, false, {3}, 0, {6, 73}, {71, 5, 83}},
        {"first material kept", {0, 0, 73}, {81, 6}, false, {}, 0, {6, 73}, {}},
        {"first material refused, none laid again", {0, 0, 73}, {81, 6}, false, {3}, 0, {6}, {73}},
        {"first material kept, second refused", {71, 5, 73}, {81, 6, 83}, true, {3}, 0, {6, 73}, {71, 5, 83}},
    };
    const std::function<void()> clicks[] = {[&] { Star().DbtAddStarItemClick(); },
                                            [&] { Star().DbtAddstarDiamondClick(); },
                                            [&] { Star().DbtAddstarClClick(); }};
    const auto lay = [&](const std::vector<int32_t>& serials) {
        clock_.Advance(TStarRequests::kSettleMs);
        Message(6035);
        for (size_t i = 0; i < serials.size(); ++i) {
            if (!serials[i]) continue;
            if (i == 2) clock_.Advance(TStarRequests::kSettleMs);
            Carry(10 + int32_t(i), Item("Thing", serials[i]));
            clicks[i]();
        }
        if (serials.size() < 3) clock_.Advance(TStarRequests::kSettleMs);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemTables.BagSlots.fill(TClientItem{});
        lay(c.first);
        if (c.firstOkRefused) {
            PressStarOk();
            Message(6036, 2);
        }
        lay(c.second);
        TakeSent();
        for (int32_t code : c.answers) Message(6036, code);
        EXPECT_EQ(StarSlot(2).Serial(), c.materialLaid);
        Star().DbtAddStarOKClick();
        clock_.Advance(TStarRequests::kSettleMs);
        form_->CraftArea().SendKeptStarOk();
        ExpectAddstar(20, 0);
        Message(6037, 0x10000);
        for (int32_t serial : c.spent) EXPECT_FALSE(InBag("Thing", serial) || StarSlot(2).Serial() == serial) << serial;
        for (int32_t serial : c.bagged) EXPECT_TRUE(InBag("Thing", serial)) << serial;
        EXPECT_EQ(StarSlot(0).ItemValue(1), 0x10000);
        EXPECT_TRUE(ItemExtras.AddstarSent.Waiting.empty());
        Star().DbtCloseAddstarClick();
        ItemExtras.StarRequests = {};
    }
}

// A star OK sent while an earlier one waits: the first's answer (6037) spends its own diamond and material
// and leaves the server's slots to what the second window laid since (its placements settled by then).
// The second OK, failed (6039) or refused by its diamond (6036 with 2), leaves its material in the
// server's slot, so a third OK's 6037 spends that material, from the window's slot.
TEST_F(CraftWindowsTest, AStarOkAnsweredAfterTheNextWasLaidLeavesThatWindowsSlotsToTheServer) {
    for (const uint16_t second : {6039, 6036}) {
        SCOPED_TRACE(second);
        ItemTables.BagSlots.fill(TClientItem{});
        ItemExtras.StarRequests = {};
        Message(6035);
        LayStarAndPressOk({71, 5, 73});
        Message(6035);
        LayStarAndPressOk({81, 6, 83});
        Message(6037, 0x10000);
        EXPECT_FALSE(StarOrBagShows(5) || StarOrBagShows(73)) << "the first OK's diamond and material are spent";
        Message(second, 2);
        EXPECT_EQ(StarSlot(2).Serial(), 83) << "the second OK's material stays laid";
        LayStarAndPressOk({0, 7});
        Message(6037, 0x10000);
        EXPECT_FALSE(StarOrBagShows(7)) << "the third OK's diamond is spent";
        EXPECT_FALSE(StarOrBagShows(83)) << "and so is the material the server's slot still held";
        EXPECT_TRUE(ItemExtras.AddstarSent.Waiting.empty());
        Star().DbtCloseAddstarClick();
    }
}

// The first OK refused by its equipment or material (6036 with 1 or 3) after the reopened window laid
// that same item again in its slot: the placement, read after the refusal, put it back in the server's
// slot, so the second OK's 6037 gives the equipment its value or spends the material.
TEST_F(CraftWindowsTest, AStarOkRefusedAfterTheReopenedWindowLaidTheSameItemLeavesItToTheNextOk) {
    for (const int32_t code : {1, 3}) {
        SCOPED_TRACE(code);
        ItemTables.BagSlots.fill(TClientItem{});
        ItemExtras.StarRequests = {};
        Message(6035);
        LayStarAndPressOk({71, 5, 73});
        Message(6035);
        std::vector<int32_t> second{81, 6, 83};
        second[size_t(code - 1)] = code == 1 ? 71 : 73;
        for (TClientItem& slot : ItemTables.BagSlots)
            if (!slot.IsEmpty() && slot.Serial() == second[size_t(code - 1)]) slot = TClientItem{};
        LayStarAndPressOk(second);
        Message(6036, code);
        EXPECT_EQ(StarSlot(size_t(code - 1)).Serial(), second[size_t(code - 1)]) << "laid again, it stays";
        Message(6037, 0x10000);
        EXPECT_EQ(StarSlot(0).ItemValue(1), 0x10000) << "the second OK's equipment takes the value";
        EXPECT_FALSE(StarOrBagShows(6) || StarOrBagShows(second[2])) << "its diamond and material are spent";
        EXPECT_TRUE(ItemExtras.AddstarSent.Waiting.empty());
        Star().DbtCloseAddstarClick();
    }
}

// A slot's refusal also refuses an OK: an OK pressed while a placement may still be refused is kept
// and goes out by the receive timer once every placement is settled (read across 2^31 and the wrap of
// the tick), with no second click; the code then refuses the OK. A move of a slot, the window's close,
// its reopening and leaving play drop the kept OK.
TEST_F(CraftWindowsTest, AStarOkPressedBeforeThePlacementsAreSettledGoesOutOnceTheyAre) {
    const auto layAndPress = [&] {
        ItemTables.BagSlots.fill(TClientItem{});
        ItemExtras.StarRequests = {};
        Message(6035);
        Carry(10, Item("Thing", 71));
        Star().DbtAddStarItemClick();
        Carry(11, Item("Thing", 5));
        Star().DbtAddstarDiamondClick();
        clock_.Advance(TStarRequests::kSettleMs - 10);
        Carry(12, Item("Thing", 73));
        Star().DbtAddstarClClick();
        TakeSent();
        Star().DbtAddStarOKClick();
        ExpectNothingSent();
    };
    for (const uint32_t start : {10000u, 0x80000000u - 1000u, 0u - 1000u}) {
        SCOPED_TRACE(start);
        clock_.Set(start);
        layAndPress();
        clock_.Advance(TStarRequests::kSettleMs - 1);
        RunDueTimers();
        ExpectNothingSent();  // the material's placement may still be refused
        clock_.Advance(1);
        RunDueTimers();
        ExpectAddstar(20, 0);
        RunDueTimers();
        ExpectNothingSent();  // sent once
        Message(6036, 2);
        EXPECT_TRUE(StarSlot(1).IsEmpty() && InBag("Thing", 5)) << "the OK refused gives back its diamond";
        EXPECT_TRUE(ItemExtras.StarRequests.Waiting.empty());
        Message(6037, 0x10000);
        EXPECT_TRUE(InBag("Thing", 5)) << "a 6037 with no OK waiting spends nothing";
        Star().DbtCloseAddstarClick();
    }
    const struct {
        const char* name;
        std::function<void()> drop;
    } drops[] = {
        {"a slot's move", [&] { Star().DbtAddstarClClick(); }},
        {"the close", [&] { Star().DbtCloseAddstarClick(); }},
        {"the reopening", [&] { Message(6035); }},
        {"leaving play", [&] { dlg.Windows().ResetForPlay(); }},
    };
    for (const auto& d : drops) {
        SCOPED_TRACE(d.name);
        layAndPress();
        d.drop();
        TakeSent();
        clock_.Advance(TStarRequests::kSettleMs);
        RunDueTimers();
        ExpectNothingSent();
        ItemTables.CarriedItemActive = false;
        Star().DbtCloseAddstarClick();
    }
}

// A refusal names only the slot: a slot whose last placement may still be refused takes no other item
// until that placement is settled, by a later answer or by the settle time (read across 2^31 and the
// wrap of the tick). The next placement's refusal is then its own.
TEST_F(CraftWindowsTest, AStarSlotTakesAnotherItemOnlyOnceItsLastPlacementIsSettled) {
    for (const uint32_t start : {10000u, 0x80000000u - 1000u, 0u - 1000u}) {
        for (const bool byAnswer : {false, true}) {
            SCOPED_TRACE(std::to_string(start) + (byAnswer ? " settled by an answer" : " settled by time"));
            ItemTables.BagSlots.fill(TClientItem{});
            ItemExtras.StarRequests = {};
            clock_.Set(start);
            Message(6035);
            Carry(10, Item("Wine", 73));
            Star().DbtAddstarClClick();
            ExpectAddstar(3, 73);
            Star().DbtAddstarClClick();
            ExpectAddstar(13, 73);
            Carry(11, Item("Relic", 74));
            clock_.Advance(TStarRequests::kSettleMs - 1);
            Star().DbtAddstarClClick();
            ExpectNothingSent();
            EXPECT_TRUE(ItemTables.CarriedItemActive && StarSlot(2).IsEmpty());
            Carry(12, Item("Gem", 5));
            Star().DbtAddstarDiamondClick();
            ExpectAddstar(2, 5);  // another slot is free
            if (byAnswer) Message(6036, 2);
            if (!byAnswer) clock_.Advance(1);
            Carry(11, Item("Relic", 74));
            Star().DbtAddstarClClick();
            ExpectAddstar(3, 74);
            Message(6036, 3);
            EXPECT_TRUE(StarSlot(2).IsEmpty());
            EXPECT_TRUE(InBag("Relic", 74)) << "the refusal is the new placement's";
            EXPECT_TRUE(ItemExtras.StarRequests.ServerSlots[2].IsEmpty());
            ItemTables.CarriedItemActive = false;
            Star().DbtCloseAddstarClick();
        }
    }
}

// A bag list (201) is where the server keeps the items it names: a star or attribute slot holding one
// lets go of it, and it shows in the bag alone.
TEST_F(CraftWindowsTest, ABagListTakesItsItemsOutOfTheStarAndAttributeSlots) {
    Message(6035);
    Carry(10, Item("Blade", 71));
    Star().DbtAddStarItemClick();
    Message(6040);
    Carry(11, Item("Blade", 44));
    Option().DbtItemOptItemClick();
    form_->DecodePacket(PlainPayload({201}, tools::GateSixBitEncode(ItemRecord(1, 71)) + "/" +
                                                tools::GateSixBitEncode(ItemRecord(1, 44)) + "/"));
    EXPECT_TRUE(StarSlot(0).IsEmpty());
    EXPECT_TRUE(ItemExtras.OptionItem.IsEmpty());
    EXPECT_TRUE(InBag("Blade", 71) && InBag("Blade", 44));
}

// An item picked up out of a star or attribute slot is still a bag item of the server's: its taking
// (202) takes it off the mouse.
TEST_F(CraftWindowsTest, AnItemPickedOutOfAStarOrAttributeSlotLeavesTheMouseWhenTaken) {
    const std::function<void()> clicks[] = {[&] { Star().DbtAddStarItemClick(); },
                                            [&] { Star().DbtAddstarDiamondClick(); },
                                            [&] { Star().DbtAddstarClClick(); },
                                            [&] { Option().DbtItemOptItemClick(); }};
    for (const std::function<void()>& click : clicks) {
        Carry(12, Item("Blade", 71));
        click();
        click();
        TakeSent();
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        form_->DecodePacket(PlainPayload({202}, tools::GateSixBitEncode(ItemRecord(1, 71))));
        EXPECT_FALSE(ItemTables.CarriedItemActive);
    }
}

// A bag list (201) while the star OK waits shows its items in the bag, where the player picks the
// material up: the answer (6037) takes the diamond and the material from the bag and the mouse, and the
// equipment stays the player's.
TEST_F(CraftWindowsTest, TheStarAnswerTakesItsDiamondAndMaterialWhereABagListShowedThem) {
    for (TStandardItem& std : ItemTables.StdItemTable)
        if (std.Name() == "Blade") std.SetKind(5);  // grid items, not belt ones
    Message(6035);
    const std::function<void()> clicks[] = {[&] { Star().DbtAddStarItemClick(); },
                                            [&] { Star().DbtAddstarDiamondClick(); },
                                            [&] { Star().DbtAddstarClClick(); }};
    for (int32_t i = 0; i < 3; ++i) {
        Carry(10 + i, Item("Blade", 71 + i));
        clicks[size_t(i)]();
    }
    PressStarOk();
    TakeSent();
    std::string list;
    for (int32_t serial : {71, 72, 73}) list += tools::GateSixBitEncode(ItemRecord(1, serial)) + "/";
    form_->DecodePacket(PlainPayload({201}, list));
    ASSERT_TRUE(InBag("Blade", 71) && InBag("Blade", 72) && InBag("Blade", 73));
    dlg.ItemBag().DItemGridGridSelect(2, 0, 0);
    ASSERT_EQ(ItemTables.CarriedItem.Item.Serial(), 73);
    Message(6037, 0x10000);
    EXPECT_TRUE(InBag("Blade", 71));
    EXPECT_FALSE(InBag("Blade", 72));
    EXPECT_FALSE(ItemTables.CarriedItemActive);
}

// A reopen (6035) gives the laid items back into the bag while the server's slots still hold them; the
// player keeps the material out of the bag (`keep`: accepted there before the OK goes out) and lays the
// equipment and the diamond again. The OK's answer (6037) spends the diamond; the material, out of the
// bag when the server read the OK, stays among the items `kept` shows.
void CraftWindowsTest::ExpectStarAnswerLeavesKeptMaterial(const std::function<void()>& keep,
                                                          const std::function<std::vector<TClientItem>()>& kept) {
    const auto holdsHelm = [&] {
        const std::vector<TClientItem> items = kept();
        return std::any_of(items.begin(), items.end(), [](const TClientItem& item) { return item.Serial() == 73; });
    };
    Message(6035);
    const std::function<void()> clicks[] = {[&] { Star().DbtAddStarItemClick(); },
                                            [&] { Star().DbtAddstarDiamondClick(); },
                                            [&] { Star().DbtAddstarClClick(); }};
    const char* names[] = {"Blade", "Ring", "Helm"};
    for (int32_t i = 0; i < 3; ++i) {
        Carry(10 + i, Item(names[i], 71 + i, 5));  // grid items, not belt ones
        clicks[size_t(i)]();
    }
    Message(6035);
    ASSERT_TRUE(InBag("Helm", 73));
    keep();
    ASSERT_TRUE(holdsHelm());
    clock_.Advance(TStarRequests::kSettleMs);
    for (int32_t i = 0; i < 2; ++i) {
        CarryFromBag(names[i]);
        clicks[size_t(i)]();
    }
    PressStarOk();
    TakeSent();
    Message(6037, 0x10000);
    EXPECT_FALSE(InBag("Ring", 72)) << "the diamond is spent";
    EXPECT_TRUE(holdsHelm()) << "the material stays where it was kept";
}

TEST_F(CraftWindowsTest, TheStarAnswerLeavesTheMaterialOfferedOnTheOwnStallSinceAReopen) {
    Message(5065, 1);
    ExpectStarAnswerLeavesKeptMaterial(
        [&] {
            CarryFromBag("Helm");
            typedInTurn_ = {"9"};
            dlg.StallWindow().DSellGridGridSelect(0, 0);
            Message(5065, 0);
        },
        [] { return ItemExtras.StallItems; });
}

TEST_F(CraftWindowsTest, TheStarAnswerLeavesTheMaterialPutIntoTheItemWindowSinceAReopen) {
    ExpectStarAnswerLeavesKeptMaterial(
        [&] {
            Message(6075, 1, 0, 0, "t/f");
            CarryFromBag("Helm");
            dlg.Exchange().DWinMGridGridSelect(0, 0);
            Message(6077);
        },
        [] { return std::vector<TClientItem>(Slots.MItemSlots.begin(), Slots.MItemSlots.end()); });
}

// The amulet laid as the star window's material is still a bag item of the server's: a bag list (201)
// shows it in the bag, where a spell that wants an amulet puts it on (1003, 615). The server spends only
// what it keeps in the bag as it reads the OK: the amulet worn before the OK stays the player's, on the
// body or on the mouse the player picked it up onto since. A spell after the OK leaves the amulet the
// OK holds in the bag, and the answer (6037) spends it.
TEST_F(CraftWindowsTest, TheStarAnswerLeavesTheMaterialPutOnBeforeTheOk) {
    constexpr size_t kSupplySlot = 9;
    std::array<uint8_t, TClientMagic::kSize> magic{};
    magic[0] = '1';
    magic[8] = 13;  // an amulet magic
    const TClientMagic amuletMagic = TClientMagic::FromBytes(magic);
    std::vector<TStandardItem> table = ItemTables.StdItemTable;
    table[2].SetName(GbkText(u8"护身符"));
    table[2].SetKind(25);
    const auto cast = [&] { form_->PlayerInput().EnsureSpellSupply(amuletMagic); };
    const auto shows = [&] {
        const auto is = [](const TClientItem& item) { return item.Serial() == 73; };
        return std::any_of(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(), is) ||
               is(ItemTables.EquipSlots[kSupplySlot]) || (ItemTables.CarriedItemActive && is(ItemTables.CarriedItem.Item));
    };
    struct Case {
        const char* what;
        bool wornBeforeOk;
        std::function<void()> afterOk;
        bool spent;
    };
    const Case cases[] = {
        {"worn before the OK", true, [] {}, false},
        {"worn before the OK, picked off the body since", true,
         [&] {
             dlg.StateWindow().DSWWeaponClick(dlg.DSWBujuk);
             ASSERT_TRUE(ItemTables.CarriedItemActive);
         },
         false},
        {"a spell after the OK", false, [&] { cast(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGameState();
        Actors.PlayerActor = &player_;
        ItemTables.StdItemTable = table;
        Message(6035);
        Carry(12, Item(table[2].Name(), 73, 25));
        Star().DbtAddstarClClick();
        ExpectAddstar(3, 73);
        form_->DecodePacket(PlainPayload({201}, tools::GateSixBitEncode(ItemRecord(3, 73)) + "/"));
        ASSERT_TRUE(shows() && StarSlot(2).IsEmpty());
        if (c.wornBeforeOk) {
            cast();
            ExpectSent(1003, 73, table[2].Name());
            Message(615);
            ASSERT_EQ(ItemTables.EquipSlots[kSupplySlot].Serial(), 73);
        }
        clock_.Advance(TStarRequests::kSettleMs);
        Carry(10, Item("Blade", 71, 5));
        Star().DbtAddStarItemClick();
        Carry(11, Item("Ring", 72, 5));
        Star().DbtAddstarDiamondClick();
        PressStarOk();
        TakeSent();
        c.afterOk();
        ExpectNothingSent();
        Message(6037, 0x10000);
        EXPECT_EQ(shows(), !c.spent);
        EXPECT_FALSE(InBag("Ring", 72)) << "the diamond is spent";
    }
}

// The stall's close goes out while an offer waits: the offer's late acceptance (5065) puts the blade on
// the closed stall, and the close's answer gives it back into the bag (200, then 5066). Laid as the
// diamond, it is a bag item of the server's, which the star answer (6037) spends.
TEST_F(CraftWindowsTest, TheStarAnswerSpendsADiamondTheStallsCloseGaveBack) {
    for (TStandardItem& std : ItemTables.StdItemTable)
        if (std.Name() == "Blade") std.SetKind(5);  // grid items, not belt ones
    for (int32_t i = 0; i < 3; ++i) ItemTables.BagSlots[size_t(kFirstBagGridSlot + i)] = Item("Blade", 71 + i, 5);
    const auto pickUp = [&](int32_t serial) {
        for (int32_t cell = 0; cell < kBagGridCells; ++cell)
            if (ItemTables.BagSlots[size_t(kFirstBagGridSlot + cell)].Serial() == serial)
                return dlg.ItemBag().DItemGridGridSelect(cell % 8, cell / 8, 0);
        ADD_FAILURE() << serial << " is not in the bag's grid";
    };
    Message(5065, 1);
    pickUp(72);
    typedInTurn_ = {"9"};
    dlg.StallWindow().DSellGridGridSelect(0, 0);
    dlg.DbtDwinSellClose->OnClick(dlg.DbtDwinSellClose, 0, 0);
    TakeSent();
    Message(5065, 0);
    Message(200, 0, 0, 0, ItemRecord(1, 72));
    Message(5066, 1);
    ASSERT_TRUE(InBag("Blade", 72));
    EXPECT_TRUE(ItemExtras.StallItems.empty()) << "the close gave the blade back";

    Message(6035);
    const std::function<void()> clicks[] = {[&] { Star().DbtAddStarItemClick(); },
                                            [&] { Star().DbtAddstarDiamondClick(); },
                                            [&] { Star().DbtAddstarClClick(); }};
    for (int32_t i = 0; i < 3; ++i) {
        pickUp(71 + i);
        clicks[size_t(i)]();
    }
    PressStarOk();
    TakeSent();
    Message(6037, 0x10000);
    EXPECT_EQ(StarSlot(0).Serial(), 71) << "the equipment stays";
    EXPECT_TRUE(StarSlot(1).IsEmpty() && StarSlot(2).IsEmpty());
    EXPECT_FALSE(InBag("Blade", 72) || InBag("Blade", 73)) << "the diamond and the material are spent";
}

TEST_F(CraftWindowsTest, ClosingAndGivingBackReturnItemsToTheBag) {
    Message(6035);
    Carry(10, Item("Blade", 71));
    Star().DbtAddStarItemClick();
    Carry(11, Item("Stone", 73));
    Star().DbtAddstarClClick();
    TakeSent();
    Star().DbtCloseAddstarClick();
    ExpectNothingSent();
    EXPECT_FALSE(dlg.DWinAddstar->Visible);
    EXPECT_TRUE(InBag("Blade", 71) && InBag("Stone", 73));
    EXPECT_TRUE(StarSlot(0).IsEmpty() && StarSlot(2).IsEmpty());

    // An item carried out of a star slot and given back lands in the bag.
    ItemTables.BagSlots.fill(TClientItem{});
    clock_.Advance(TStarRequests::kSettleMs);
    Message(6035);
    Carry(10, Item("Blade", 71));
    Star().DbtAddStarItemClick();
    Star().DbtAddStarItemClick();
    ASSERT_EQ(ItemTables.CarriedItem.Index, 99);
    dlg.ReturnCarriedItem();
    EXPECT_TRUE(InBag("Blade", 71));
}

TEST_F(CraftWindowsTest, RefineSlotsSwapOnTheClientAndSendTheirSerialsTogether) {
    Message(20057);
    EXPECT_TRUE(Refine().Shown());
    Carry(2, Item("BeltPotion", 5));
    Refine().DItemsUpBelt1Click(0);
    EXPECT_EQ(ItemExtras.RefineSlots[0].Serial(), 5) << "a belt item fits a refine slot";
    Carry(-3, Item("Worn", 6));
    Refine().DItemsUpBelt1Click(1);
    EXPECT_TRUE(ItemExtras.RefineSlots[1].IsEmpty()) << "equipment is refused";
    Carry(20, Item("Ore", -7));
    Refine().DItemsUpBelt1Click(0);
    EXPECT_EQ(ItemExtras.RefineSlots[0].Serial(), -7);
    EXPECT_EQ(ItemTables.CarriedItem.Index, -41);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 5);
    Refine().DItemsUpBelt1Click(1);
    Refine().DItemsUpOkClick();
    ExpectNothingSent();
    Carry(21, Item("Gem", 9));
    Refine().DItemsUpBelt1Click(2);
    Refine().DItemsUpOkClick();
    ExpectSent(20058, 0, "-7/5/9");
    EXPECT_FALSE(ItemExtras.RefineSlots[0].IsEmpty()) << "the slots wait for the answer";
}

// A bag list takes the material out of the star window while the server's slot keeps it; laid in the
// refine window and sent there, it is named again by the star OK sent after. The refine answer laying it
// back shows it in its refine slot: the star OK's record shows it nowhere.
TEST_F(CraftWindowsTest, ARefineAnswerLaysBackAnItemAStarOkSentSinceNames) {
    for (TStandardItem& std : ItemTables.StdItemTable)
        if (std.Name() == "Blade") std.SetKind(5);  // grid items, not belt ones
    Message(6035);
    Carry(12, Item("Blade", 73));
    Star().DbtAddstarClClick();
    ExpectAddstar(3, 73);
    std::string list;
    for (int32_t serial : {71, 72, 73}) list += tools::GateSixBitEncode(ItemRecord(1, serial)) + "/";
    form_->DecodePacket(PlainPayload({201}, list));
    ASSERT_TRUE(StarSlot(2).IsEmpty());
    Message(20057);
    for (int col = 0; col < 3; ++col) {
        dlg.ItemBag().DItemGridGridSelect(col, 0, 0);
        Refine().DItemsUpBelt1Click(col);
    }
    Refine().DItemsUpOkClick();
    ExpectSent(20058, 0, "71/72/73");
    Carry(13, Item("Ring", 81));
    Star().DbtAddStarItemClick();
    Carry(14, Item("Helm", 82));
    Star().DbtAddstarDiamondClick();
    PressStarOk();
    TakeSent();
    ASSERT_TRUE(TItemsArea::WaitsForAnswer(Item("Blade", 73))) << "the star OK names the server's material";

    const auto bytes = Item("Blade", 73).ToBytes();
    form_->DecodePacket(PlainPayload({20059}, tools::GateSixBitEncode(std::string(bytes.begin(), bytes.end())) + "/"));
    EXPECT_EQ(ItemExtras.RefineSlots[0].Serial(), 73);
    EXPECT_FALSE(InBag("Blade", 73));
    EXPECT_FALSE(InBag("Blade", 71) || InBag("Blade", 72)) << "spent";
    Message(6037, 0x10000);
    EXPECT_TRUE(ItemExtras.RefineSlots[0].IsEmpty()) << "the star OK spent the material";
}

TEST_F(CraftWindowsTest, RefineAnswerFillsAtMostThreeSlots) {
    const auto record = [](uint16_t stdIndex, int32_t serial) {
        TClientItem item;
        item.Std.SetName(stdIndex == 1 ? "Blade" : "Ring");
        item.SetSerial(serial);
        const auto bytes = item.ToBytes();
        return tools::GateSixBitEncode(std::string(bytes.begin(), bytes.end()));
    };
    const std::string five = record(1, 1) + "/" + record(2, 2) + "/" + record(1, 3) + "/" + record(2, 4) + "/" + record(1, 5);
    Message(20057);
    form_->DecodePacket(PlainPayload({20059}, five));
    EXPECT_EQ(ItemExtras.RefineSlots[0].Serial(), 1);
    EXPECT_EQ(ItemExtras.RefineSlots[1].Serial(), 2);
    EXPECT_EQ(ItemExtras.RefineSlots[2].Serial(), 3);
    form_->DecodePacket(PlainPayload({20059}, record(2, 8) + "/" + record(1, 9)));
    EXPECT_EQ(ItemExtras.RefineSlots[1].Serial(), 9);
    EXPECT_TRUE(ItemExtras.RefineSlots[2].IsEmpty());
    EXPECT_TRUE(InBag("Blade", 1) && InBag("Ring", 2) && InBag("Blade", 3)) << "what the answer replaced";

    Refine().DItemsUpCloseClick();
    EXPECT_TRUE(InBag("Ring", 8) && InBag("Blade", 9));
    for (const TClientItem& slot : ItemExtras.RefineSlots) EXPECT_TRUE(slot.IsEmpty());
    form_->DecodePacket(PlainPayload({20059}, record(2, 11)));
    EXPECT_TRUE(InBag("Ring", 11) && ItemExtras.RefineSlots[0].IsEmpty()) << "the window is closed";
}

}  // namespace
}  // namespace vq::test

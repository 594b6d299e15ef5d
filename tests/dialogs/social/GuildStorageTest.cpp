// The guild storage from the wire: a member's first page with the funds and contribution items and
// its follow-up request, a full pane, page counts beyond a byte, the temporary store's tab, and the
// grids' prompts as the server reads their requests.
#include <gtest/gtest.h>

#include <algorithm>

#include "GroupGuildFixture.h"
#include "core/ClMainGroupGuild.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/market/ExchangeWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

using namespace vq;

namespace {

class GuildStorageTest : public test::GroupGuildFixture {
protected:
    void BecomeManager(bool manager) { Receive({753}, std::string("G\rR\r") + (manager ? "1" : "0") + "\r"); }
    std::vector<std::string> Records(int n, uint16_t std = 1) {
        std::vector<std::string> records;
        for (int i = 0; i < n; ++i) records.push_back(ItemRecord(1000 + i, std));
        return records;
    }
};

TEST_F(GuildStorageTest, AMembersFirstPageShowsTheFundsAndPointsAndAsksForTheNext) {
    BecomeManager(false);
    storage().DGDStroageClick();
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1070);
    EXPECT_EQ(sent[0].header.param, 0);
    EXPECT_EQ(sent[0].header.recog, 0);

    ReceivePage(0, 0, {}, 0, 200, 5000, 70);  // 200 items: (200 + 2) div 96 = 2, so 4 pages
    const auto& cells = GroupGuild.GuildStorageSlots;
    EXPECT_EQ(cells[0].Std.Name(), GbkText(u8"行会资金"));
    EXPECT_EQ(cells[0].Serial(), kGuildFundsSerial);
    EXPECT_EQ(cells[0].SpecialCode(), kFundsMark);
    EXPECT_EQ(cells[0].SpecialValue(), 5000);
    EXPECT_EQ(cells[0].Std.Picture(), 115);
    EXPECT_EQ(cells[1].Std.Name(), GbkText(u8"行会贡献度"));
    EXPECT_EQ(cells[1].Serial(), kGuildPointsSerial);
    EXPECT_EQ(cells[1].SpecialValue(), 70);
    EXPECT_EQ(GroupGuild.GuildStorageLastPage, 4);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u) << "the odd page asks for the even page after it";
    EXPECT_EQ(sent[0].header.ident, 1070);
    EXPECT_EQ(sent[0].header.recog, 1);
    EXPECT_EQ(sent[0].header.param, 0);

    ReceivePage(0, 1, {ItemRecord(55, 2, 1, 300, "Ann")}, 1, 200);
    EXPECT_EQ(cells[48].Serial(), 55) << "the even page fills the right pane";
    EXPECT_EQ(cells[48].SpecialCode(), kClaimByPoints);
    EXPECT_EQ(cells[48].SpecialValue(), 300);
    EXPECT_EQ(cells[48].OwnerText(), "Ann");
    EXPECT_EQ(cells[0].Serial(), kGuildFundsSerial) << "the left pane stays";
    EXPECT_TRUE(TakeSent().empty()) << "no page after an even one";
}

TEST_F(GuildStorageTest, AFullPaneDropsTheFortyNinthItemAndCountsDoNotWrap) {
    BecomeManager(true);
    ReceivePage(1, 49, Records(49), 0, 40000);
    const auto& cells = GroupGuild.GuildStorageSlots;
    EXPECT_EQ(cells[47].Serial(), 1047);
    EXPECT_TRUE(cells[48].IsEmpty()) << "the manager's category fills cells 0..47 only";
    EXPECT_EQ(GroupGuild.GuildStoragePages, 2);
    EXPECT_EQ(GroupGuild.GuildStorageLastPage, 2 * ((40000 + 2) / 96)) << "a total of 40000 does not wrap";
    EXPECT_EQ(GroupGuild.GuildStorageLastPage, 832);

    ReceivePage(5, 47, Records(2), 0, 0, 9, 8);
    EXPECT_EQ(GroupGuild.GuildStoragePages2, 2);
    EXPECT_EQ(GroupGuild.GuildStorageSlots2[0].Serial(), 1000) << "no pseudo items before the storage opens";
}

TEST_F(GuildStorageTest, ANegativeCountIsHeldAtNoItems) {
    // -100 in Param's high word: the panes' page counts stay at 1 (painted "1/1", never "1/-1").
    BecomeManager(true);
    ReceivePage(1, -100, Records(1));
    EXPECT_EQ(GroupGuild.GuildStoragePages, 1);
    EXPECT_EQ(GroupGuild.GuildStorageSlots[0].Serial(), 1000) << "the items still fill the pane";
    ReceivePage(5, -100, {});
    EXPECT_EQ(GroupGuild.GuildStoragePages2, 1);
    // The temporary store counts none: its tab goes.
    ReceivePage(6, 3, {});
    ASSERT_TRUE(dlg.DGDLs->Visible);
    ReceivePage(6, -3, Records(3));
    EXPECT_FALSE(dlg.DGDLs->Visible);
    EXPECT_EQ(GroupGuild.GuildStoragePages, 1);
}

TEST_F(GuildStorageTest, AnOverlongOwnerTextIsCutToThirtyBytes) {
    BecomeManager(true);
    std::string record = ItemRecord(9, 1, 4);
    record[56] = char(200);
    record.replace(57, 30, std::string(30, 'x'));
    record[87] = 7;
    ReceivePage(1, 1, {record});
    EXPECT_EQ(GroupGuild.GuildStorageSlots[0].OwnerText(), std::string(30, 'x'));
    EXPECT_EQ(GroupGuild.GuildStorageSlots[0].SpecialCode(), kClaimByPlayer);
    EXPECT_EQ(GroupGuild.GuildStorageSlots[0].BindFlags(), 7);
}

TEST_F(GuildStorageTest, AnUnknownItemEndsTheListWithoutAFollowUpPage) {
    BecomeManager(false);
    storage().DGDStroageClick();
    TakeSent();
    ReceivePage(0, 3, {ItemRecord(1, 1), ItemRecord(2, 0), ItemRecord(3, 1)}, 0, 500);
    EXPECT_EQ(GroupGuild.GuildStorageSlots[2].Serial(), 1);
    EXPECT_TRUE(GroupGuild.GuildStorageSlots[3].IsEmpty());
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(GuildStorageTest, TheTemporaryStoreFirstOnlyShowsItsTab) {
    BecomeManager(true);
    ASSERT_FALSE(dlg.DGDLs->Visible);
    ReceivePage(6, 3, Records(3));
    EXPECT_TRUE(dlg.DGDLs->Visible);
    EXPECT_TRUE(GroupGuild.GuildStorageSlots[0].IsEmpty()) << "only the tab";
    ReceivePage(6, 3, Records(3));
    EXPECT_EQ(GroupGuild.GuildStorageSlots[2].Serial(), 1002);
    EXPECT_EQ(GroupGuild.GuildStoragePages, 1);
    ReceivePage(6, 0, {});
    EXPECT_FALSE(dlg.DGDLs->Visible);
}

TEST_F(GuildStorageTest, TheContributionPromptSendsOnlyDigits) {
    BecomeManager(true);
    storage().DGDStroageClick();
    storage().DGDGxClick(2);
    ReceivePage(5, 0, {}, 0, 0, 100, 80);  // unassigned page 1 with the pseudo items
    TakeSent();
    for (const char* text : {"5a", "", "-5", "0050"}) {
        typed = {text};
        ItemTables.CarriedItemActive = false;
        storage().DStroage1GridGridSelect(1, false);
    }
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1075);
    EXPECT_EQ(sent[0].header.param, 50);
    EXPECT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Item.SpecialValue(), 50);
    EXPECT_EQ(ItemTables.CarriedItem.Index, 201);

    ItemTables.CarriedItemActive = false;
    typed = {"81"};
    storage().DStroage1GridGridSelect(1, false);
    EXPECT_EQ(boxes.back(), GbkText(u8"贡献度不足！"));
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(GuildStorageTest, TheGoldPromptSendsOnlyACarriedAmount) {
    BecomeManager(true);
    Texts.CurrencyNames[0] = GbkText(u8"金币");
    player.Gold = 100;
    for (const char* text : {"0", "-5", "5a", "101", "", " 40 "}) {
        ItemTables.CarriedItem = {-1, Item(GbkText(u8"金币"), 0)};
        ItemTables.CarriedItemActive = true;
        typed = {text};
        storage().DStroage1GridGridSelect(0, false);
        EXPECT_FALSE(ItemTables.CarriedItemActive) << text;
    }
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1074);
    EXPECT_EQ(sent[0].header.param, 40);
}

TEST_F(GuildStorageTest, DroppingOnTheRightPaneAsksForTheCategorysCondition) {
    BecomeManager(true);
    storage().DGDStroageClick();
    ReceivePage(5, 0, {}, 0, 0, 100, 80);
    storage().DGDGxClick(2);
    TakeSent();
    typed = {"50"};
    storage().DStroage1GridGridSelect(1, false);  // 50 points onto the mouse (1075)
    typed = {"3"};
    storage().DStroage2GridGridSelect(4, false);
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].header.ident, 1071);
    EXPECT_EQ(sent[1].header.recog, 2);
    EXPECT_EQ(sent[1].header.param, kGuildPointsSerial);
    EXPECT_EQ(sent[1].header.tag, 3);
    EXPECT_FALSE(ItemTables.CarriedItemActive) << "the points are handed out";

    // The share's request waits for its answer: no second share, nor a donation, goes out meanwhile.
    storage().DGDGxClick(4);
    TakeSent();
    typed = {"50", "Bo"};
    storage().DStroage1GridGridSelect(1, false);
    ItemTables.CarriedItem = {0, Item("Potion", 101)};
    ItemTables.CarriedItemActive = true;
    storage().DStroage1GridGridSelect(2, false);
    EXPECT_TRUE(TakeSent().empty());
    Receive({6083});
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "the share's answer leaves the mouse alone";
    ItemTables.CarriedItemActive = false;
    ItemTables.CarriedItem = {};
    storage().DStroage1GridGridSelect(1, false);
    storage().DStroage2GridGridSelect(0, false);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].header.recog, 4);
    EXPECT_EQ(sent[1].body, "Bo");
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    Receive({6083});

    storage().DGDGxClick(1);
    ItemTables.CarriedItem = {205, Item("Blade", 42)};
    ItemTables.CarriedItemActive = true;
    TakeSent();
    typed = {"", " 12", "12"};
    for (int i = 0; i < 3; ++i) storage().DStroage2GridGridSelect(0, false);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.recog, 1);
    EXPECT_EQ(sent[0].header.tag, 12);
    EXPECT_EQ(boxes[boxes.size() - 4], GbkText(u8"所需行会贡献度不能为空或0！"));
    EXPECT_EQ(boxes[boxes.size() - 2], GbkText(u8"请输入数字，请重新输入！"));
}

TEST_F(GuildStorageTest, AMemberClaimsWithAConfirmationAndDonatesFromTheBag) {
    BecomeManager(false);
    storage().DGDStroageClick();
    ReceivePage(0, 2, {ItemRecord(61, 1), ItemRecord(62, 2, 5)}, 0, 0);
    TakeSent();
    storage().DStroage1GridGridSelect(0, true);  // the funds item
    storage().DStroage1GridGridSelect(3, true);  // not yet assigned
    storage().DStroage1GridGridSelect(2, true);
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1072);
    EXPECT_EQ(sent[0].header.param, 61);
    EXPECT_EQ(sent[0].header.tag, 0);
    Receive({6079});

    ItemTables.CarriedItem = {7, Item("Robe", 88)};
    ItemTables.CarriedItemActive = true;
    answer = mrCancel;
    storage().DStroage2GridGridSelect(0, false);
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "a cancelled donation leaves the item on the mouse";
    answer = mrOk;
    storage().DStroage2GridGridSelect(0, false);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1073);
    EXPECT_EQ(sent[0].header.param, 88);
    EXPECT_EQ(sent[0].header.tag, 2);
    EXPECT_TRUE(CarriedWaitsForAnswer()) << "the donation waits on the mouse for its answer";
}

// A member's claim shows once: its answer (6082, then the item in the bag by 200) takes it out of the
// storage's cells, where a page list shows it until then, and a second claim waits for the first's
// answer. A member's donation waits on the mouse as the manager's does: refused, it goes back into the
// bag; accepted after a page list gave it back into the bag, it leaves the bag.
TEST_F(GuildStorageTest, AMembersClaimShowsOnceAndItsDonationWaitsForTheAnswer) {
    BecomeManager(false);
    storage().DGDStroageClick();
    ReceivePage(0, 2, {ItemRecord(61, 1), ItemRecord(62, 2)}, 0, 0);
    TakeSent();
    storage().DStroage1GridGridSelect(2, true);
    storage().DStroage1GridGridSelect(3, true);
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u) << "one claim at a time";
    EXPECT_EQ(sent[0].header.param, 61);
    ReceivePage(0, 2, {ItemRecord(61, 1), ItemRecord(62, 2)}, 0, 0);
    TakeSent();
    Receive({6082});
    form_->DecodePacket(test::Payload({200}, ItemRecord(61, 1)));
    int shown = 0;
    for (const TClientItem& cell : GroupGuild.GuildStorageSlots) shown += cell.Serial() == 61;
    for (const TClientItem& slot : ItemTables.BagSlots) shown += slot.Serial() == 61;
    EXPECT_EQ(shown, 1) << "the claimed blade shows in the bag alone";
    storage().DStroage1GridGridSelect(3, true);
    EXPECT_EQ(TakeSent().size(), 1u) << "the next claim goes out once the first is answered";
    Receive({6079});

    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted after a page list" : "refused");
        ItemTables.BagSlots[7] = Item("Robe", 88);
        dlg.ItemBag().DItemGridGridSelect(1, 0, 0);
        storage().DStroage2GridGridSelect(0, false);
        ASSERT_EQ(TakeSent().size(), 1u);
        if (accepted) {
            ReceivePage(0, 0, {}, 0, 0);
            TakeSent();
            ASSERT_EQ(ItemTables.BagSlots[7].Serial(), 88) << "the page list gave it back";
        }
        Receive({accepted ? uint16_t(6083) : uint16_t(6081)});
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        EXPECT_EQ(BagHolds(Item("Robe", 88)), !accepted);
        ItemTables.BagSlots = {};
    }
}

TEST_F(GuildStorageTest, AMembersWheelTurnsPagesOncePerAnswer) {
    BecomeManager(false);
    storage().DGDStroageClick();
    ReceivePage(0, 0, {}, 0, 400);  // 8 pages; asks for page 2
    ReceivePage(0, 0, {}, 1, 400);
    TakeSent();
    const engine::TEngDWindow& pane = *dlg.DGDStroage1;
    const int x = pane.AbsoluteX(pane.Left) + 5, y = pane.AbsoluteY(pane.Top) + 5;
    storage().MouseWheel(true, x, y);
    storage().MouseWheel(true, x, y);
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u) << "one turn per page answer";
    EXPECT_EQ(sent[0].header.recog, 2);
    ReceivePage(0, 0, {}, 2, 400);  // page 3 asks for page 4
    ReceivePage(0, 0, {}, 3, 400);
    TakeSent();
    ASSERT_EQ(GroupGuild.GuildStoragePage, 4);
    storage().MouseWheel(false, x, y);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.recog, 0) << "up goes back to the pair before, asked as counter - 1";
    EXPECT_EQ(GroupGuild.GuildStoragePage, 1);

    ReceivePage(0, 0, {}, 0, 400);
    TakeSent();
    guild().DGDCloseClick();
    storage().MouseWheel(true, x, y);
    EXPECT_TRUE(TakeSent().empty()) << "a closed guild window's panes take no wheel";
}

}  // namespace

TEST_F(GuildStorageTest, AnItemPutBackGoesToTheCellItWasTakenFrom) {
    BecomeManager(true);
    ReceivePage(1, 2, Records(2), 0, 0);                                  // right grid: GuildStorageSlots
    ReceivePage(5, 47, {ItemRecord(2000, 2), ItemRecord(2001, 2)}, 0, 0);  // left grid: GuildStorageSlots2
    const auto& right = GroupGuild.GuildStorageSlots;
    const auto& left = GroupGuild.GuildStorageSlots2;
    storage().DStroage2GridGridSelect(1, false);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    ASSERT_TRUE(right[1].IsEmpty());
    dlg.ReturnCarriedItem();
    EXPECT_FALSE(right[1].IsEmpty()) << "back into the right grid's cell";
    EXPECT_EQ(right[1].Serial(), 1001);
    EXPECT_EQ(left[1].Serial(), 2001) << "the left grid's cell keeps its own item";

    storage().DStroage1GridGridSelect(0, false);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    ASSERT_TRUE(left[0].IsEmpty());
    dlg.ReturnCarriedItem();
    EXPECT_FALSE(left[0].IsEmpty()) << "back into the left grid's cell";
    EXPECT_EQ(left[0].Serial(), 2000);
}

// A left-grid item put into the right pane (1071) waits on the mouse for the answer: the grids take no
// swap or second put meanwhile, so the answer settles that item; a page list meanwhile gives it back,
// and its late answer leaves the next item on the mouse alone.
TEST_F(GuildStorageTest, AnItemSentFromTheLeftGridWaitsOnTheMouseForItsAnswer) {
    const struct {
        const char* what;
        bool listFirst;  // a page list comes before the answer
        uint16_t answer;
        int32_t param;
        int32_t leftCell;  // what the left grid's cell of the sent item shows after the answer
        int32_t carried;    // what the mouse holds then (0 nothing)
    } cases[] = {
        {"refused", false, 6079, 1, 2000, 0},
        {"accepted", false, 6082, 0, 0, 0},
        {"answered after a page list", true, 6082, 0, 2000, 2001},
        {"refused after a page list", true, 6079, 1, 2000, 2001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BecomeManager(true);
        storage().DGDStroageClick();
        // Cells 0 and 1 hold the funds and the contribution items.
        ReceivePage(5, 2, {ItemRecord(2000, 2), ItemRecord(2001, 2)}, 0, 0);
        const auto& left = GroupGuild.GuildStorageSlots2;
        storage().DGDGxClick(3);
        TakeSent();
        storage().DStroage1GridGridSelect(2, false);
        storage().DStroage2GridGridSelect(0, false);
        auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, 1071);
        storage().DStroage1GridGridSelect(3, false);
        storage().DStroage2GridGridSelect(0, false);
        dlg.ItemBag().DItemGridGridSelect(0, 0, 0);
        EXPECT_TRUE(TakeSent().empty());
        EXPECT_EQ(left[3].Serial(), 2001) << "no swap";
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 2000);

        if (c.listFirst) {
            ReceivePage(5, 2, {ItemRecord(2000, 2), ItemRecord(2001, 2)}, 0, 0);
            storage().DStroage1GridGridSelect(3, false);
        }
        Receive({c.answer, 0, c.param});
        EXPECT_EQ(left[2].IsEmpty() ? 0 : left[2].Serial(), c.leftCell);
        EXPECT_EQ(left[3].IsEmpty() ? 0 : left[3].Serial(), c.listFirst ? 0 : 2001);
        EXPECT_EQ(ItemTables.CarriedItemActive ? ItemTables.CarriedItem.Item.Serial() : 0, c.carried);
        EXPECT_FALSE(TGroupGuildArea::ItemRequestWaits()) << "the answer ended the record";
        ItemTables.CarriedItemActive = false;
        ItemTables.CarriedItem = TMovingItem{};
    }
}

// A donation's record holds one item: while it waits, a second bag item on the mouse (the sent one laid
// back meanwhile) is not donated, and the first's acceptance (6083) takes the first out of the bag and
// leaves the mouse's item alone.
TEST_F(GuildStorageTest, ASecondDonationWaitsForTheFirstsAnswer) {
    for (const bool manager : {true, false}) {
        SCOPED_TRACE(manager);
        BecomeManager(manager);
        storage().DGDStroageClick();
        TakeSent();
        ItemTables.CarriedItem = {7, Item("Robe", 88)};
        ItemTables.CarriedItemActive = true;
        storage().DStroage1GridGridSelect(4, false);
        auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.param, 88);
        ItemTables.BagSlots[7] = Item("Robe", 88);
        ItemTables.CarriedItem = {8, Item("Cape", 89)};
        storage().DStroage1GridGridSelect(4, false);
        EXPECT_TRUE(TakeSent().empty()) << "the second waits on the mouse";
        Receive({6083});
        EXPECT_TRUE(ItemTables.BagSlots[7].IsEmpty()) << "the donated item is the storage's";
        EXPECT_TRUE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 89);
        storage().DStroage1GridGridSelect(4, false);
        EXPECT_EQ(TakeSent().size(), 1u) << "the answer ended the wait";
        Receive({6081});
        ItemTables.BagSlots = {};
    }
}

// Every answer a donation may get ends its record, on the mouse or after a page list gave the item back
// to the bag meanwhile: the give-backs (6076, 6081, 6084) leave the robe in the bag, the acceptances
// (6082, 6083) take it out of there; the next donation goes out.
TEST_F(GuildStorageTest, EveryAnswerEndsADonationsRecord) {
    const uint16_t answers[] = {6076, 6081, 6084, 6082, 6083};
    for (const bool manager : {true, false})
        for (const bool listFirst : {false, true})
            for (const uint16_t answer : answers) {
                SCOPED_TRACE(std::to_string(answer) + (manager ? ", manager" : ", member") +
                             (listFirst ? ", after a page list" : ""));
                BecomeManager(manager);
                storage().DGDStroageClick();
                ItemTables.BagSlots[7] = Item("Robe", 88);
                dlg.ItemBag().DItemGridGridSelect(1, 0, 0);
                TakeSent();
                storage().DStroage1GridGridSelect(4, false);
                ASSERT_EQ(TakeSent().size(), 1u);
                if (listFirst) ReceivePage(manager ? 5 : 0, 0, {}, 0, 0);
                TakeSent();  // a member's first page asks for the next
                ASSERT_EQ(ItemTables.CarriedItemActive, !listFirst);
                Receive({answer});
                const bool givenBack = answer != 6082 && answer != 6083;
                EXPECT_EQ(BagHolds(Item("Robe", 88)), givenBack);
                EXPECT_FALSE(ItemTables.CarriedItemActive);
                EXPECT_FALSE(TGroupGuildArea::ItemRequestWaits()) << "the answer ended the record";
                ItemTables.CarriedItem = {8, Item("Cape", 89)};
                ItemTables.CarriedItemActive = true;
                storage().DStroage1GridGridSelect(4, false);
                EXPECT_EQ(TakeSent().size(), 1u) << "the next donation goes out";
                dlg.Windows().ResetForPlay();
                ItemTables.CarriedItemActive = false;
                ItemTables.BagSlots = {};
            }
}

// A donation and a put into the exchange window wait at once: 6076 answers either, and the server
// answers the older first. The other keeps its record until its own answer.
TEST_F(GuildStorageTest, TheOlderOfADonationAndAnExchangePutTakesTheSharedAnswer) {
    for (const bool donatedFirst : {true, false}) {
        SCOPED_TRACE(donatedFirst ? "donated first" : "put first");
        storage().DGDStroageClick();
        Receive({6075, 1}, "t/f");
        ItemTables.BagSlots[7] = Item("Robe", 88);
        ItemTables.BagSlots[8] = Item("Blade", 71);
        auto donateRobe = [&] {
            dlg.ItemBag().DItemGridGridSelect(1, 0, 0);
            storage().DStroage1GridGridSelect(4, false);
            ReceivePage(0, 0, {});  // the page gives the robe back to the bag while its donation waits
        };
        auto putBlade = [&] {
            dlg.ItemBag().DItemGridGridSelect(2, 0, 0);
            dlg.Exchange().DWinMGridGridSelect(0, 0);
        };
        if (donatedFirst) donateRobe(), putBlade();
        else putBlade(), donateRobe();
        TakeSent();
        ASSERT_TRUE(TGroupGuildArea::ItemRequestWaits() && Stall.ItemWindowWaits());
        Receive({6076});
        EXPECT_EQ(TGroupGuildArea::ItemRequestWaits(), !donatedFirst);
        EXPECT_EQ(Stall.ItemWindowWaits(), donatedFirst);
        Receive({uint16_t(donatedFirst ? 6077 : 6076)});
        EXPECT_FALSE(TGroupGuildArea::ItemRequestWaits() || Stall.ItemWindowWaits());
        EXPECT_TRUE(BagHolds(Item("Robe", 88)));
        EXPECT_EQ(BagHolds(Item("Blade", 71)), !donatedFirst) << "stored in the window, or given back";
        EXPECT_EQ(Slots.MItemSlots[0].Serial(), donatedFirst ? 71 : 0);
        dlg.Windows().ResetForPlay();
        ItemTables.BagSlots = {};
        Slots.MItemSlots = {};
    }
    // A donation sent after the older one's answer is newer than the put that waits.
    storage().DGDStroageClick();
    Receive({6075, 1}, "t/f");
    ItemTables.BagSlots[7] = Item("Robe", 88);
    ItemTables.BagSlots[8] = Item("Blade", 71);
    dlg.ItemBag().DItemGridGridSelect(1, 0, 0);
    storage().DStroage1GridGridSelect(4, false);
    ReceivePage(0, 0, {});
    dlg.ItemBag().DItemGridGridSelect(2, 0, 0);
    dlg.Exchange().DWinMGridGridSelect(0, 0);
    Receive({6081});
    dlg.ItemBag().DItemGridGridSelect(1, 0, 0);
    storage().DStroage1GridGridSelect(4, false);
    TakeSent();
    ASSERT_TRUE(TGroupGuildArea::ItemRequestWaits() && Stall.ItemWindowWaits());
    Receive({6076});
    EXPECT_TRUE(TGroupGuildArea::ItemRequestWaits()) << "the second donation waits on";
    EXPECT_FALSE(Stall.ItemWindowWaits()) << "the put was answered";
}

// A manager's bag item dropped on the left grid while a move out of the temporary store (1071 kind 6)
// waits is not donated: the move's acceptance (6083) leaves it on the mouse, and the donation sent
// then is settled by its own answer (6084, the storage full: back into the bag).
TEST_F(GuildStorageTest, ADonationWaitsForAMoveOutOfTheTemporaryStore) {
    BecomeManager(true);
    storage().DGDStroageClick();
    storage().DGDGxClick(5);
    ReceivePage(6, 1, Records(1));
    ReceivePage(6, 1, Records(1));
    TakeSent();
    storage().DStroage2GridGridSelect(0, false);
    storage().DStroage1GridGridSelect(3, false);
    ASSERT_EQ(TakeSent().size(), 1u);
    ItemTables.CarriedItem = {7, Item("Sabre", 202)};
    ItemTables.CarriedItemActive = true;
    storage().DStroage1GridGridSelect(0, false);
    EXPECT_TRUE(TakeSent().empty()) << "the donation waits for the move's answer";
    Receive({6083});
    ASSERT_TRUE(ItemTables.CarriedItemActive) << "the move's answer leaves the bag item on the mouse";
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 202);
    storage().DStroage1GridGridSelect(0, false);
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1073);
    EXPECT_EQ(sent[0].header.param, 202);
    EXPECT_EQ(sent[0].header.tag, 0);
    Receive({6084});
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.BagSlots[7].Serial(), 202) << "the full storage gives it back to its bag slot";
}

// Leaving play ends a put's record: the same item carried again afterwards takes drops.
TEST_F(GuildStorageTest, LeavingPlayEndsTheRecordOfAnItemSent) {
    BecomeManager(true);
    storage().DGDStroageClick();
    ReceivePage(5, 1, {ItemRecord(2000, 2)}, 0, 0);
    storage().DGDGxClick(3);
    storage().DStroage1GridGridSelect(2, false);
    storage().DStroage2GridGridSelect(0, false);
    ASSERT_TRUE(CarriedWaitsForAnswer());
    dlg.Windows().ResetForPlay();
    EXPECT_FALSE(CarriedWaitsForAnswer());
    ItemTables.CarriedItem = {202, Item("Robe", 2000)};
    ItemTables.CarriedItemActive = true;
    storage().DStroage1GridGridSelect(2, false);
    EXPECT_FALSE(ItemTables.CarriedItemActive) << "put down into its cell";

    // A claim's record ends too, with the pages shown: the server may have settled the claim meanwhile,
    // and the next session's page shows where the item is.
    storage().DStroage1GridGridSelect(2, true);
    ASSERT_TRUE(TGroupGuildArea::ItemRequestWaits());
    dlg.Windows().ResetForPlay();
    EXPECT_FALSE(TGroupGuildArea::ItemRequestWaits());
    EXPECT_TRUE(GroupGuild.GuildStorageSlots2[2].IsEmpty());
}

// A donation's item is held until its answer wherever it shows: on the mouse a Ctrl and double click on
// the bag leaves it there, and laid back in the bag by a right click on the play area a double click
// does not use it. The acceptance (6083) takes it out of the bag; after a refusal (6081) it is the player's again.
TEST_F(GuildStorageTest, ADonationHoldsItsItemWhereverItShowsUntilTheAnswer) {
    BecomeManager(true);
    storage().DGDStroageClick();
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        TakeSent();
        ItemTables.BagSlots[7] = Item("Potion", 88);
        dlg.ItemBag().DItemGridGridSelect(1, 0, 0);
        storage().DStroage1GridGridSelect(4, false);
        auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, 1073);
        Input.CtrlHeld = true;
        dlg.DItemGrid->SelectedCol = dlg.DItemGrid->SelectedRow = 0;
        dlg.ItemBag().DItemGridDblClick();
        Input.CtrlHeld = false;
        EXPECT_TRUE(CarriedWaitsForAnswer()) << "a Ctrl and double click stores no waiting item";
        RightClickPlay();
        ASSERT_EQ(ItemTables.BagSlots[7].Serial(), 88);
        dlg.DItemGrid->SelectedCol = 1;
        dlg.ItemBag().DItemGridDblClick();
        EXPECT_TRUE(TakeSent().empty()) << "the held potion is not used";
        Receive({accepted ? uint16_t(6083) : uint16_t(6081)});
        EXPECT_EQ(BagHolds(Item("Potion", 88)), !accepted);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        ItemTables.BagSlots = {};
    }
}

// One item request of the guild storage waits at a time, as its answers name no item. A manager's right
// click claims a left-grid item into the bag; the cell shows it until the answer, neither picked up nor
// claimed again, and meanwhile no other claim, donation or bag drop goes out. The acceptance (6082)
// takes it out of the cell; a refusal (6079) leaves it there, to be claimed again.
TEST_F(GuildStorageTest, OneItemRequestWaitsAtATimeAndAClaimedCellShowsItsItemUntilTheAnswer) {
    BecomeManager(true);
    storage().DGDStroageClick();
    const auto& left = GroupGuild.GuildStorageSlots2;
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        ReceivePage(5, 2, {ItemRecord(2000, 2), ItemRecord(2001, 2)}, 0, 0);
        TakeSent();
        storage().DStroage1GridGridSelect(2, true);
        auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, 1072);
        EXPECT_EQ(sent[0].header.param, 2000);
        EXPECT_EQ(left[2].Serial(), 2000) << "the cell shows the claimed item until the answer";
        storage().DStroage1GridGridSelect(2, false);
        EXPECT_FALSE(ItemTables.CarriedItemActive) << "nor is it picked up";
        storage().DStroage1GridGridSelect(3, true);
        storage().DStroage1GridGridSelect(3, false);
        storage().DStroage1GridGridSelect(2, false);
        EXPECT_EQ(left[2].Serial(), 2000) << "the claimed item is not swapped onto the mouse";
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 2001);
        dlg.ItemBag().DItemGridGridSelect(3, 2, 0);
        EXPECT_TRUE(ItemTables.CarriedItemActive) << "the bag drop waits on the mouse";
        RightClickPlay();
        ItemTables.BagSlots[7] = Item("Potion", 88);
        dlg.ItemBag().DItemGridGridSelect(1, 0, 0);
        storage().DStroage1GridGridSelect(4, false);
        EXPECT_TRUE(TakeSent().empty()) << "no second request while the claim waits";
        RightClickPlay();

        Receive(accepted ? test::MsgFields{6082} : test::MsgFields{6079, 0, 1});
        EXPECT_EQ(left[2].IsEmpty(), accepted);
        EXPECT_EQ(left[3].Serial(), 2001);
        storage().DStroage1GridGridSelect(accepted ? 3 : 2, true);
        EXPECT_EQ(TakeSent().size(), 1u) << "the answer ended the wait";
        Receive({6079, 0, 1});
        ItemTables.BagSlots = {};
    }
}

// A manager's claim to the bag waits for its answer: a second right click sends nothing, so the first's
// acceptance takes its own item out of the page shown meanwhile.
TEST_F(GuildStorageTest, AManagersSecondClaimWaitsForTheFirstsAnswer) {
    BecomeManager(true);
    storage().DGDStroageClick();
    TakeSent();
    const auto& left = GroupGuild.GuildStorageSlots2;
    const std::vector<std::string> page = {ItemRecord(2000, 2), ItemRecord(2001, 2)};
    ReceivePage(5, 2, page);
    storage().DStroage1GridGridSelect(2, true);
    storage().DStroage1GridGridSelect(3, true);
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u) << "one claim at a time";
    EXPECT_EQ(sent[0].header.param, 2000);
    EXPECT_EQ(left[3].Serial(), 2001) << "the second item stays in its cell";
    storage().DStroage1GridGridSelect(3, false);
    dlg.ItemBag().DItemGridGridSelect(3, 2, 0);
    EXPECT_TRUE(TakeSent().empty()) << "nor is an item dropped on the bag claimed";
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    storage().DStroage1GridGridSelect(3, false);
    ASSERT_EQ(left[3].Serial(), 2001) << "put back";
    ReceivePage(5, 2, page);
    Receive({6082});
    form_->DecodePacket(test::Payload({200}, ItemRecord(2000, 2)));
    EXPECT_TRUE(BagHolds(Item("Robe", 2000)));
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](const TClientItem& c) { return c.Serial() == 2000; }))
        << "the claimed item shows in the bag alone";
    storage().DStroage1GridGridSelect(3, true);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u) << "the next claim goes out once the first is answered";
    EXPECT_EQ(sent[0].header.param, 2001);
}

// A manager's claim the server has carried out before its answer: a bag list (201) that names the item
// shows it in the bag alone, off the pane, and the claim's answer (6082 or 6083, then 200) keeps it so.
TEST_F(GuildStorageTest, ABagListBeforeAClaimsAnswerShowsTheItemInTheBagAlone) {
    const auto& left = GroupGuild.GuildStorageSlots2;
    const auto inPane = [&] { return std::count_if(left.begin(), left.end(), [](const TClientItem& c) { return c.Serial() == 2000; }); };
    const auto inBag = [] {
        return std::count_if(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(), [](const TClientItem& c) { return c.Serial() == 2000; });
    };
    BecomeManager(true);
    for (const uint16_t answer : {6082, 6083}) {
        SCOPED_TRACE(answer);
        storage().DGDStroageClick();
        TakeSent();
        ReceivePage(5, 1, {ItemRecord(2000, 2)});
        storage().DStroage1GridGridSelect(2, true);
        ASSERT_EQ(TakeSent().size(), 1u);
        ASSERT_EQ(inPane(), 1) << "the claim waits with its item in its cell";
        form_->DecodePacket(test::EncodedHeader({201}) + PageBody({ItemRecord(2000, 2)}));
        EXPECT_EQ(inPane(), 0);
        EXPECT_EQ(inBag(), 1);
        Receive({answer});
        form_->DecodePacket(test::Payload({200}, ItemRecord(2000, 2)));
        EXPECT_EQ(inPane(), 0);
        EXPECT_EQ(inBag(), 1);
        EXPECT_FALSE(TGroupGuildArea::ItemRequestWaits());
        ItemTables.BagSlots = {};
    }
}

// A bag list that finds the carried item in the bag, while the full bag could not take it back, empties
// the mouse's record and leaves the carried flag set. The manager's left grid then treats the mouse as
// empty: a click names no item to donate (a request for serial 0 would leave an answer that settles the
// next donation), and a cell's item may be picked up.
TEST_F(GuildStorageTest, AnEmptiedCarriedRecordDonatesNothing) {
    const struct {
        int32_t cell;
        int32_t carried;  // the serial on the mouse after the click (0 nothing)
    } cases[] = {{4, 0}, {2, 2000}};
    BecomeManager(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        storage().DGDStroageClick();
        ReceivePage(5, 1, {ItemRecord(2000, 1)});
        std::vector<std::string> listed;
        for (int32_t i = 0; i < static_cast<int32_t>(kBagSlotCount); ++i) {
            ItemTables.BagSlots[static_cast<size_t>(i)] = Item("Blade", 100 + i);
            if (i > 0) listed.push_back(ItemRecord(100 + i, 1));
        }
        listed.push_back(ItemRecord(88, 2));
        ItemTables.CarriedItem = {7, Item("Robe", 88)};
        ItemTables.CarriedItemActive = true;
        form_->DecodePacket(test::EncodedHeader({201}) + PageBody(listed));
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        ASSERT_TRUE(ItemTables.CarriedItem.Item.IsEmpty()) << "the bag holds the Robe";
        TakeSent();
        storage().DStroage1GridGridSelect(c.cell, false);
        EXPECT_TRUE(TakeSent().empty());
        EXPECT_EQ(ItemTables.CarriedItem.Item.IsEmpty() ? 0 : ItemTables.CarriedItem.Item.Serial(), c.carried);
        EXPECT_FALSE(TGroupGuildArea::ItemRequestWaits());
        ResetCarriedItem();
        ItemTables.BagSlots = {};
    }
}

// An unassigned item put into a category (1071) waits on the mouse; a page of the unassigned items that
// comes first gives it back into its cell, and the put's acceptance (6083) takes it out of that page.
TEST_F(GuildStorageTest, APutAcceptedAfterAPageTakesTheItemOutOfTheUnassignedPane) {
    BecomeManager(true);
    storage().DGDStroageClick();
    storage().DGDGxClick(3);
    TakeSent();
    const auto& left = GroupGuild.GuildStorageSlots2;
    ReceivePage(5, 1, {ItemRecord(2000, 2)});
    storage().DStroage1GridGridSelect(2, false);
    storage().DStroage2GridGridSelect(0, false);
    ASSERT_EQ(TakeSent().size(), 1u);
    ReceivePage(5, 1, {ItemRecord(2000, 2)});
    ASSERT_EQ(left[2].Serial(), 2000);
    Receive({6083});
    EXPECT_TRUE(left[2].IsEmpty()) << "the item is the category's now";
    EXPECT_FALSE(ItemTables.CarriedItemActive);
}

// A manager's donation waits for its answer past a page that gave its item back into the bag: a pane's
// item dropped on the bag meanwhile is not claimed, so the donation's refusal leaves it on the mouse.
TEST_F(GuildStorageTest, AClaimOnTheBagWaitsWhileADonationWaits) {
    BecomeManager(true);
    storage().DGDStroageClick();
    TakeSent();
    ItemTables.BagSlots[7] = Item("Robe", 88);
    dlg.ItemBag().DItemGridGridSelect(1, 0, 0);
    storage().DStroage1GridGridSelect(2, false);
    ASSERT_EQ(TakeSent().size(), 1u);
    ReceivePage(5, 1, {ItemRecord(2000, 2)});
    ASSERT_TRUE(BagHolds(Item("Robe", 88))) << "the page gave it back";
    storage().DStroage1GridGridSelect(2, false);
    dlg.ItemBag().DItemGridGridSelect(3, 2, 0);
    EXPECT_TRUE(TakeSent().empty());
    Receive({6081});
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 2000);
    EXPECT_TRUE(BagHolds(Item("Robe", 88)));
}

// Leaving play empties the storage's panes and ends a waiting claim: the next play's pages show the
// storage anew, and its claims go out.
TEST_F(GuildStorageTest, LeavingPlayEmptiesThePanesAndEndsAWaitingClaim) {
    BecomeManager(true);
    storage().DGDStroageClick();
    TakeSent();
    ReceivePage(5, 2, {ItemRecord(2000, 2), ItemRecord(2001, 2)});
    ReceivePage(1, 1, {ItemRecord(2002, 2)});
    storage().DStroage1GridGridSelect(2, true);
    ASSERT_EQ(TakeSent().size(), 1u);
    dlg.Windows().ResetForPlay();
    const auto empty = [](const auto& cells) {
        return std::all_of(cells.begin(), cells.end(), [](const TClientItem& c) { return c.IsEmpty(); });
    };
    EXPECT_TRUE(empty(GroupGuild.GuildStorageSlots2));
    EXPECT_TRUE(empty(GroupGuild.GuildStorageSlots));
    ReceivePage(5, 1, {ItemRecord(2001, 2)});
    TakeSent();
    storage().DStroage1GridGridSelect(2, true);
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u) << "the claim sent before leaving play holds no claim back";
    EXPECT_EQ(sent[0].header.param, 2001);
}

namespace {

// An item dropped on the bag is claimed (1072) and stays on the mouse; put back into its cell before
// the late acceptance (6082), it leaves the cell when the answer comes, so the bag's add-item shows it
// once. A refusal (6079) leaves it in the cell.
TEST_F(GuildStorageTest, AClaimAcceptedLateTakesTheItemOutOfTheCellItWasPutBackInto) {
    BecomeManager(true);
    ReceivePage(5, 47, {ItemRecord(2000, 2), ItemRecord(2001, 2)}, 0, 0);
    const auto& left = GroupGuild.GuildStorageSlots2;
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        const int32_t cell = accepted ? 0 : 1;
        storage().DStroage1GridGridSelect(cell, false);
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        dlg.ItemBag().DItemGridGridSelect(3, 2, 0);
        ASSERT_TRUE(ItemTables.CarriedItemActive) << "the claim's answer settles the carried item";
        dlg.ReturnCarriedItem();
        ASSERT_FALSE(left[size_t(cell)].IsEmpty());
        Receive(accepted ? test::MsgFields{6082} : test::MsgFields{6079, 0, 1});
        EXPECT_EQ(left[size_t(cell)].IsEmpty(), accepted);
    }
}

}  // namespace

namespace {

// A manager's right-grid item dropped on the left grid moves to the unassigned items (1073 mode 1; out
// of the temporary store 1071 kind 6): its cell shows it until the answer and it is not picked up
// again; another right-grid item waits on the mouse, as does a bag item; the answer settles the moved
// item only (the acceptance takes it out of its cell, a refusal leaves it) and leaves the mouse alone.
TEST_F(GuildStorageTest, AnItemMovedToTheUnassignedItemsKeepsItsRecordUntilTheAnswer) {
    const struct {
        const char* what;
        int32_t category;
        uint16_t ident, answer;
        int32_t kind;  // the request's mode (1073 Tag) or kind (1071 Recog)
    } cases[] = {
        {"a category's item accepted", 3, 1073, 6083, 1},
        {"a category's item refused", 3, 1073, 6079, 1},
        {"the temporary store's item accepted", 5, 1071, 6083, 6},
        {"the temporary store's item refused", 5, 1071, 6079, 6},
    };
    const auto& right = GroupGuild.GuildStorageSlots;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BecomeManager(true);
        storage().DGDStroageClick();
        storage().DGDGxClick(c.category);
        const int32_t code = c.category == 5 ? 6 : c.category;
        if (c.category == 5 && !storage().TempTabShown()) ReceivePage(code, 2, Records(2));
        ReceivePage(code, 2, Records(2));
        TakeSent();
        storage().DStroage2GridGridSelect(0, false);
        storage().DStroage1GridGridSelect(5, false);
        auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, c.ident);
        EXPECT_EQ(sent[0].header.param, 1000);
        EXPECT_EQ(c.ident == 1073 ? sent[0].header.tag : sent[0].header.recog, c.kind);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        EXPECT_EQ(right[0].Serial(), 1000) << "its cell shows it until the answer";
        EXPECT_TRUE(TGroupGuildArea::ItemRequestWaits());

        storage().DStroage2GridGridSelect(0, false);
        EXPECT_FALSE(ItemTables.CarriedItemActive) << "the moved item is not picked up again";
        storage().DStroage2GridGridSelect(1, false);
        storage().DStroage1GridGridSelect(6, false);
        EXPECT_TRUE(TakeSent().empty()) << "a second move waits for the first's answer";
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 1001);
        dlg.ReturnCarriedItem();
        ItemTables.CarriedItem = {7, Item("Robe", 88)};
        ItemTables.CarriedItemActive = true;

        Receive({c.answer, 0, 1});
        EXPECT_EQ(right[0].IsEmpty() ? 0 : right[0].Serial(), c.answer == 6083 ? 0 : 1000);
        EXPECT_EQ(right[1].Serial(), 1001);
        EXPECT_TRUE(ItemTables.CarriedItemActive) << "the answer leaves the bag item on the mouse";
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 88);
        EXPECT_FALSE(TGroupGuildArea::ItemRequestWaits()) << "the answer ended the record";
        ItemTables.CarriedItemActive = false;
        ItemTables.CarriedItem = TMovingItem{};
    }
}

// Leaving play ends a move's record: the next play's moves go out.
TEST_F(GuildStorageTest, LeavingPlayEndsTheRecordOfAMove) {
    BecomeManager(true);
    storage().DGDStroageClick();
    ReceivePage(1, 1, Records(1));
    storage().DStroage2GridGridSelect(0, false);
    storage().DStroage1GridGridSelect(5, false);
    ASSERT_TRUE(TGroupGuildArea::ItemRequestWaits());
    dlg.Windows().ResetForPlay();
    EXPECT_FALSE(TGroupGuildArea::ItemRequestWaits());
}

}  // namespace

// The star, attribute and refine windows from the wire: the server opens them and changes their slots;
// every move of a star or attribute slot is reported with request 20174, the refine window sends its
// three serials on OK; closing gives the items back to the bag.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/FState.h"
#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/craft/ItemOptWindow.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/trade/DealFixture.h"
#include "world/ItemSlots.h"

namespace vq::test {
namespace {

class CraftWindowsTest : public DealFixture {
protected:
    TAddstarWindow& Star() { return dlg.Addstar(); }
    TItemOptWindow& Option() { return dlg.ItemOpt(); }
    TItemsUpWindow& Refine() { return dlg.ItemsUp(); }
    TClientItem& StarSlot(size_t i) { return ItemExtras.AddstarSlots[i]; }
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

    Carry(10, Item("Blade", 71));
    Star().DbtAddStarItemClick();
    Carry(11, Item("Gem", 5));
    Star().DbtAddstarDiamondClick();
    TakeSent();
    Star().DbtAddStarOKClick();
    ExpectAddstar(20, 0);
    EXPECT_TRUE(StarSlot(1).IsEmpty()) << "the diamond leaves at once";
    Star().DbtAddStarOKClick();
    ExpectNothingSent();

    Message(6037, 0x30005);
    EXPECT_EQ(StarSlot(0).ItemValue(1), 0x30005);
    Message(6039);
    EXPECT_EQ(StarSlot(0).ItemValue(1), 5);
    for (int32_t code : {5, 9, 11, 4}) Message(6036, code);
    EXPECT_FALSE(StarSlot(0).IsEmpty());
    Message(6036, 1);
    EXPECT_TRUE(StarSlot(0).IsEmpty());
    Message(6038);
    EXPECT_FALSE(dlg.DWinAddstar->Visible);
    ExpectSent(81);
}

TEST_F(CraftWindowsTest, TheAttributeOkEmptiesTheSlotAndSendsItsSerial) {
    ItemExtras.OptionItem = Item("Old", 1);
    Message(6040);
    EXPECT_TRUE(dlg.DwinItemOpt->Visible && dlg.DItemBag->Visible);
    EXPECT_TRUE(ItemExtras.OptionItem.IsEmpty());
    Option().DbtItemOptOKClick();
    ExpectNothingSent();
    Carry(9, Item("Helm", 44));
    Option().DbtItemOptItemClick();
    TakeSent();
    Option().DbtItemOptOKClick();
    ExpectAddstar(23, 44);
    EXPECT_TRUE(ItemExtras.OptionItem.IsEmpty());
    Carry(9, Item("Helm", 45));
    Option().DbtItemOptItemClick();
    Message(6036, 10);
    EXPECT_TRUE(ItemExtras.OptionItem.IsEmpty());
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

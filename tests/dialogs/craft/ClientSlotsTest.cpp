// The slots that hold a bag item on the client alone (refine, star, attribute, wine places, brewing,
// the sell spot) from the wire and the player's clicks: an item a request waiting for its answer names
// is laid in none of them, and a late refine answer lays no second copy of one shown there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/FState.h"
#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/craft/ItemOptWindow.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/drink/DrinkFixture.h"
#include "dialogs/trade/SellWindow.h"
#include "world/MShareMarket.h"

namespace vq::test {
namespace {

class ClientSlotsTest : public DrinkFixture {
protected:
    // A standard item of a kind, and the bag list (201) that holds one of it.
    std::string BagList(const std::string& name, uint8_t kind, int32_t serial) {
        TStandardItem std;
        std.SetName(name);
        std.SetKind(kind);
        ItemTables.StdItemTable.push_back(std);
        return tools::GateSixBitEncode(ItemRecord(uint16_t(ItemTables.StdItemTable.size()), serial)) + "/";
    }
    void Bag(const std::string& list) {
        form_->DecodePacket(PlainPayload({201}, list));
        clock_.Advance(1);
    }
    // The bag items of these names laid in the refine slots in order.
    void LayInRefine(const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i) {
            CarryFromBag(names[i]);
            dlg.ItemsUp().DItemsUpBelt1Click(i);
        }
    }
    // The refine window opened, these bag items refined (20058), the window closed: their records as
    // the answer (20059) lays them back.
    std::vector<std::string> RefineAndClose(const std::vector<std::string>& names) {
        std::vector<std::string> records;
        for (const std::string& name : names) {
            const auto bytes = BagItem(name).ToBytes();
            records.push_back(tools::GateSixBitEncode(std::string(bytes.begin(), bytes.end())));
        }
        Message(20057);
        LayInRefine(names);
        dlg.ItemsUp().DItemsUpOkClick();
        const std::vector<SentRequest> sent = TakeSent();
        EXPECT_TRUE(sent.size() == 1 && sent[0].header.ident == 20058);
        dlg.ItemsUp().DItemsUpCloseClick();
        return records;
    }
};

// The item dropped on the ground waits for the drop's answer; a bag list shows it in the bag again,
// where the player picks it up: each slot leaves it on the mouse and reports nothing.
TEST_F(ClientSlotsTest, AnItemAWaitingDropNamesStaysOnTheMouse) {
    using Open = std::function<void()>;
    using Click = std::function<void(TFrmDlg&)>;
    const struct {
        const char* what;
        uint8_t kind;
        Open open;
        Click click;
        const TClientItem* slot;
    } cases[] = {
        {"refine", 5, [this] { Message(20057); }, [](TFrmDlg& d) { d.ItemsUp().DItemsUpBelt1Click(0); },
         &ItemExtras.RefineSlots[0]},
        {"star item", 5, [this] { Message(6035); }, [](TFrmDlg& d) { d.Addstar().DbtAddStarItemClick(); },
         &ItemExtras.AddstarSlots[0]},
        {"star diamond", 5, [this] { Message(6035); }, [](TFrmDlg& d) { d.Addstar().DbtAddstarDiamondClick(); },
         &ItemExtras.AddstarSlots[1]},
        {"star material", 5, [this] { Message(6035); }, [](TFrmDlg& d) { d.Addstar().DbtAddstarClClick(); },
         &ItemExtras.AddstarSlots[2]},
        {"attribute", 5, [this] { Message(6040); }, [](TFrmDlg& d) { d.ItemOpt().DbtItemOptItemClick(); },
         &ItemExtras.OptionItem},
        {"wine place", 60, [this] { Plain(20079, 0, 0, 2, 1, "Brewer"); },
         [](TFrmDlg& d) { d.PleaseDrink().DPDrink1Click(0); }, &ItemExtras.OfferedWines[0]},
        {"wine brewing", 8, [this] { Plain(20103, 0, 0, 0, 0, "Desk"); },
         [](TFrmDlg& d) { d.MakeWineDesk().DBMateriaClick(0); }, &ItemExtras.WineSlots[0]},
        {"medicinal brewing", 14, [this] { Plain(20103, 0, 1, 0, 0, "Desk"); },
         [](TFrmDlg& d) { d.MakeWineDesk().DBDrugClick(0); }, &ItemExtras.MedicinalSlots[0]},
        {"sell spot", 5, [this] { Message(646, kNpc); }, [](TFrmDlg& d) { d.SellWindow().DSellDlgSpotClick(); },
         &Merchant.SellDlgItem},
    };
    int32_t serial = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string list = BagList(c.what, c.kind, ++serial);
        c.open();
        Bag(list);
        CarryFromBag(c.what);
        dlg.DBackgroundBackgroundClick(dlg.DBackground);
        ASSERT_FALSE(ItemTables.CarriedItemActive);
        const std::vector<SentRequest> drop = TakeSent();
        ASSERT_EQ(drop.size(), 1u);
        ASSERT_EQ(drop[0].header.ident, 1000);
        Bag(list);
        CarryFromBag(c.what);
        c.click(dlg);
        EXPECT_TRUE(c.slot->IsEmpty());
        EXPECT_TRUE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), serial);
        ExpectNothingSent();
        ItemTables.CarriedItemActive = false;
    }
}

// A refining sent, then its window closed: its items show in the bag again while the request waits, and
// the player lays the first in another window's slot or puts it on (the window may open again). The late
// answer, accepted (the first laid back refined) or refused (all three laid back), leaves it there alone
// (a put-on keeps it until its own answer).
TEST_F(ClientSlotsTest, ALateRefineAnswerLeavesAnItemLaidElsewhereSinceThere) {
    const struct {
        const char* what;
        uint8_t kind;
        std::function<void()> open;
        std::function<void(const std::string&)> lay;
        const TClientItem* slot;
        size_t laidBack;
    } cases[] = {
        {"sell spot, accepted", 5, [this] { Message(646, kNpc); },
         [this](const std::string& name) {
             CarryFromBag(name);
             dlg.SellWindow().DSellDlgSpotClick();
         },
         &Merchant.SellDlgItem, 1},
        {"wine place, refused", 60, [this] { Plain(20079, 0, 0, 2, 1, "Brewer"); },
         [this](const std::string& name) {
             CarryFromBag(name);
             dlg.PleaseDrink().DPDrink1Click(0);
         },
         &ItemExtras.OfferedWines[0], 3},
        {"put on, refused", 5, [] {},
         [this](const std::string& name) {
             for (int32_t cell = 0; cell < kBagGridCells; ++cell)
                 if (ItemTables.BagSlots[size_t(kFirstBagGridSlot + cell)].Std.Name() == name)
                     dlg.ItemBag().DItemGridGridSelect(cell % 8, cell / 8, window::kRightButton);
         },
         nullptr, 3},
    };
    int32_t serial = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string first = std::string(c.what) + " first";
        const std::vector<std::string> names = {first, std::string(c.what) + " second", std::string(c.what) + " third"};
        std::string list;
        for (const std::string& name : names) list += BagList(name, c.kind, ++serial);
        Bag(list);
        const std::vector<std::string> records = RefineAndClose(names);
        c.open();
        c.lay(first);
        if (c.slot) {
            ASSERT_EQ(c.slot->Serial(), serial - 2);
        }
        Message(20057);
        std::string answer;
        for (size_t i = 0; i < c.laidBack; ++i) answer += records[i] + "/";
        Plain(20059, 0, 0, 0, 0, answer);
        if (c.slot) {
            EXPECT_EQ(c.slot->Serial(), serial - 2);
        }
        EXPECT_FALSE(InBag(first, serial - 2));
        for (const TClientItem& refine : ItemExtras.RefineSlots) EXPECT_NE(refine.Serial(), serial - 2);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        dlg.ItemsUp().DItemsUpCloseClick();
    }
}

// A refining sent, its window closed and opened again, three other items laid in it, the first sent item
// on the mouse and the bag filled by new items (200). The answer, accepted (the first laid back refined)
// or refused (all three laid back), lays its items before the others go back: the mouse and the bag
// slots it frees take them, the last onto the mouse, and none waits beyond the bag's slots.
TEST_F(ClientSlotsTest, ARefineAnswerGivesTheOthersBackAfterLayingItsItems) {
    const struct {
        const char* what;
        size_t laidBack;
    } cases[] = {{"accepted", 1}, {"refused", 3}};
    int32_t serial = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        const std::vector<std::string> sentNames = {what + " A", what + " B", what + " C"};
        const std::vector<std::string> otherNames = {what + " D", what + " E", what + " F"};
        std::string list;
        for (const std::string& name : sentNames) list += BagList(name, 5, ++serial);
        const int32_t firstOther = serial + 1;
        for (const std::string& name : otherNames) list += BagList(name, 5, ++serial);
        BagList(what + " filler", 5, 0);
        const auto fillerIndex = uint16_t(ItemTables.StdItemTable.size());
        // The grid and the overflow slots full; the belt takes no item of this kind.
        for (size_t n = sentNames.size() + otherNames.size(); n < kBagSlotCount - kFirstBagGridSlot; ++n)
            list += tools::GateSixBitEncode(ItemRecord(fillerIndex, ++serial)) + "/";
        Bag(list);
        const int32_t firstSent = BagItem(sentNames[0]).Serial();
        const std::vector<std::string> records = RefineAndClose(sentNames);
        Message(20057);
        LayInRefine(otherNames);
        CarryFromBag(sentNames[0]);
        for (int i = 0; i < 4; ++i)
            form_->DecodePacket(PlainPayload({200}, tools::GateSixBitEncode(ItemRecord(fillerIndex, ++serial))));
        ASSERT_TRUE(std::none_of(ItemTables.BagSlots.begin() + kFirstBagGridSlot, ItemTables.BagSlots.end(),
                                 [](const TClientItem& item) { return item.IsEmpty(); }));
        ASSERT_TRUE(ItemTables.BagBeyondSlots.empty());
        std::string answer;
        for (size_t i = 0; i < c.laidBack; ++i) answer += records[i] + "/";
        Plain(20059, 0, 0, 0, 0, answer);
        EXPECT_EQ(ItemExtras.RefineSlots[0].Serial(), firstSent);
        EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
        EXPECT_TRUE(InBag(otherNames[0], firstOther));
        EXPECT_TRUE(InBag(otherNames[1], firstOther + 1));
        EXPECT_TRUE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), firstOther + 2);
        ItemTables.CarriedItemActive = false;
        ItemTables.CarriedItem = {};
        ItemExtras.RefineSlots = {};
        dlg.ItemsUp().DItemsUpCloseClick();
    }
}

// The item laid in the sell spot is a bag item: the server's new values of it (203) show there, and
// its taking (202) empties the spot.
TEST_F(ClientSlotsTest, TheSellSpotsItemTakesTheServersValuesAndLeavesWhenTaken) {
    const std::string list = BagList("Blade", 5, 31);
    Message(646, kNpc);
    Bag(list);
    CarryFromBag("Blade");
    dlg.SellWindow().DSellDlgSpotClick();
    ASSERT_EQ(Merchant.SellDlgItem.Serial(), 31);
    std::string record = ItemRecord(uint16_t(ItemTables.StdItemTable.size()), 31);
    record[6] = 7;  // the durability
    form_->DecodePacket(PlainPayload({203}, tools::GateSixBitEncode(record)));
    EXPECT_EQ(Merchant.SellDlgItem.Durability(), 7);
    form_->DecodePacket(PlainPayload({202}, tools::GateSixBitEncode(record)));
    EXPECT_TRUE(Merchant.SellDlgItem.IsEmpty());
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_FALSE(InBag("Blade", 31));
}

// A bag list showed an item before the new item message (200) that a request's late answer sends for it;
// the player laid it on a crafting slot or the sell spot and took it up again. The message leaves it on
// the mouse alone: a copy in the bag, or beyond the full bag's slots, would show it twice.
TEST_F(ClientSlotsTest, ANewItemTheMouseTookFromAClientSlotStaysOnTheMouseAlone) {
    using Click = std::function<void(TFrmDlg&)>;
    const struct {
        const char* what;
        uint8_t kind;
        std::function<void()> open;
        Click click;
    } cases[] = {
        {"refine", 5, [this] { Message(20057); }, [](TFrmDlg& d) { d.ItemsUp().DItemsUpBelt1Click(0); }},
        {"wine place", 60, [this] { Plain(20079, 0, 0, 2, 1, "Brewer"); },
         [](TFrmDlg& d) { d.PleaseDrink().DPDrink1Click(0); }},
        {"wine brewing", 8, [this] { Plain(20103, 0, 0, 0, 0, "Desk"); },
         [](TFrmDlg& d) { d.MakeWineDesk().DBMateriaClick(0); }},
        {"sell spot", 5, [this] { Message(646, kNpc); }, [](TFrmDlg& d) { d.SellWindow().DSellDlgSpotClick(); }},
    };
    int32_t serial = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string list = BagList(c.what, c.kind, ++serial);
        const auto stdIndex = uint16_t(ItemTables.StdItemTable.size());
        c.open();
        Bag(list);
        CarryFromBag(c.what);
        c.click(dlg);
        ASSERT_FALSE(ItemTables.CarriedItemActive);
        c.click(dlg);
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        form_->DecodePacket(PlainPayload({200}, tools::GateSixBitEncode(ItemRecord(stdIndex, serial))));
        EXPECT_FALSE(InBag(c.what, serial));
        EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
        EXPECT_TRUE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), serial);
        ItemTables.CarriedItemActive = false;
        ItemTables.CarriedItem = {};
        dlg.CloseNpcDialogs();
        TakeSent();
    }
}

}  // namespace
}  // namespace vq::test

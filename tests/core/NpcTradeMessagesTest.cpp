// The NPC trade messages from the wire to the goods menu, the sell and repair window and the storage:
// what each window shows and which requests its clicks send.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/market/ExchangeWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/state/StateWindow.h"
#include "dialogs/trade/GoodsMenuWindow.h"
#include "dialogs/trade/SellWindow.h"
#include "dialogs/trade/StorageWindow.h"
#include "platform/app/Application.h"
#include "platform/window/WindowEvent.h"
#include "support/ItemFormFixture.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

using namespace vq;

namespace {

constexpr int32_t kNpc = 7;

class NpcTradeMessagesTest : public test::ItemFormFixture {
protected:
    NpcTradeMessagesTest() {
        Actors.PlayerActor = &player_;
        for (const char* name : {"sword", "potion"}) {
            TStandardItem std;
            std.SetName(name);
            std.SetKind(5);
            ItemTables.StdItemTable.push_back(std);
        }
        dialogs_.dlg.MessageBox().Answerer = [this](const std::string& text, int buttons) {
            boxes_.push_back(text);
            if ((buttons & mbInput) == 0) return static_cast<int>(mrOk);
            if (typed_.empty()) return static_cast<int>(mrCancel);
            dialogs_.dlg.MessageBox().MsgDlgInput = typed_.front();
            typed_.pop_front();
            return static_cast<int>(mrOk);
        };
    }
    ~NpcTradeMessagesTest() override { Actors.PlayerActor = nullptr; }

    void Wire(const test::MsgFields& f, const std::string& body = {}) { form_->DecodePacket(test::Payload(f, body)); }
    TFrmDlg& Dlg() { return dialogs_.dlg; }
    // Runs the application loop once after the clock has gone on by ms.
    void After(uint32_t ms) {
        clock_.Advance(ms);
        application_.ProcessMessages();
    }
    std::vector<uint16_t> SentIdents() {
        std::vector<uint16_t> idents;
        for (const test::SentRequest& r : TakeSent()) idents.push_back(r.header.ident);
        return idents;
    }
    // An item that is not a belt item, so that the bag puts it into the first slot from 6.
    static TClientItem Goods(const std::string& name, int32_t serial) { return Item(name, serial, 5); }
    void Carry(int32_t index, const TClientItem& item) {
        ItemTables.CarriedItem = {index, item};
        ItemTables.CarriedItemActive = true;
    }
    // The repair window opens and the sword laid on its spot is handed over: the repair (1023) waits.
    TSellWindow& HandTheSwordForRepair() {
        Wire({668, kNpc});
        TSellWindow& sell = Dlg().SellWindow();
        Carry(8, Goods("sword", 1));
        sell.DSellDlgSpotClick();
        After(1);
        sell.DSellDlgOkClick();
        return sell;
    }
    static int BagCount(const std::string& name) {
        int n = 0;
        for (const TClientItem& slot : ItemTables.BagSlots) n += !slot.IsEmpty() && slot.Std.Name() == name;
        return n;
    }
    static const TClientItem* InBag(int32_t serial) {
        for (const TClientItem& slot : ItemTables.BagSlots)
            if (!slot.IsEmpty() && slot.Serial() == serial) return &slot;
        return nullptr;
    }
    // A goods list of standard records, as its text body.
    static std::string GoodsBody(const std::vector<TStandardItem>& goods) {
        std::string body;
        for (const TStandardItem& std : goods) body += EncodeBodyBytes(std.Bytes()) + "/";
        return body;
    }
    // An 88-byte item message of a standard item (numbered from 1), encoded.
    static std::string ItemMessage(uint16_t stdIndex, int32_t serial) {
        std::array<uint8_t, kItemRecordSize> r{};
        for (int i = 0; i < 4; ++i) r[size_t(i)] = uint8_t(uint32_t(serial) >> (8 * i));
        r[4] = uint8_t(stdIndex);
        return EncodeBodyBytes(r);
    }

    app::Application application_;
    TActor player_;
    std::vector<std::string> boxes_;
    std::deque<std::string> typed_;  // what the player types into the next boxes; none left: Cancel
};

TEST_F(NpcTradeMessagesTest, TheGoodsMenuBuysByPlaceOnThePageAndAsksAQuantityInRange) {
    std::vector<TStandardItem> goods(6);
    for (size_t i = 0; i < goods.size(); ++i) goods[i].SetName("goods" + std::to_string(i));
    goods[5].SetStackLimit(10);
    goods[5].SetBookLevel(3);
    Wire({645, kNpc, /*page*/ 2, /*pages*/ 3}, GoodsBody(goods));
    ASSERT_TRUE(Dlg().DMenuDlg->Visible);
    EXPECT_EQ(Merchant.MerchantGoods.size(), 6u);
    EXPECT_EQ(Merchant.CurrentNpcId, kNpc);
    EXPECT_EQ(Dlg().DItemBag->Left, 414);

    TGoodsMenuWindow& menu = Dlg().GoodsMenu();
    const int L = Dlg().DMenuDlg->Left, T = Dlg().DMenuDlg->Top;
    menu.DMenuDlgMouseMove(L + 200, T + 51 + 2 * 38 + 10);  // right column, third row
    ASSERT_EQ(menu.GoodsHoverIndex, 5);
    EXPECT_EQ(Slots.HoverItem.Std.Name(), "goods5");
    EXPECT_EQ(Slots.HoverItem.Durability(), 3) << "the book level";

    menu.DMenuDlgMouseDown(engine::MouseButton::Right);
    std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1014);
    EXPECT_EQ(sent[0].header.recog, kNpc);
    EXPECT_EQ(sent[0].header.param, 29) << "page 2 x 12 + index 5";
    EXPECT_EQ(sent[0].header.series, 1);
    EXPECT_EQ(sent[0].body, "goods5");

    struct Case {
        std::vector<std::string> typed;
        int32_t count;  // 0: nothing sent
        size_t boxes;
    };
    const Case cases[] = {{{"70000", "12"}, 12, 3},  {{"0", "65535"}, 65535, 3},       {{"99999999999", "x"}, 0, 3},
                          {{"000010"}, 10, 1},       {{"0000070000", "7"}, 7, 3},    {{"1a"}, 0, 1},
                          {{""}, 0, 1},              {{}, 0, 1}};
    for (const Case& c : cases) {
        typed_.assign(c.typed.begin(), c.typed.end());
        boxes_.clear();
        menu.DMenuDlgMouseUp(engine::MouseButton::Left);
        sent = TakeSent();
        EXPECT_EQ(boxes_.size(), c.boxes) << c.typed.size();
        if (c.count == 0) {
            EXPECT_TRUE(sent.empty()) << (c.typed.empty() ? "cancel" : c.typed[0]);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.series, c.count);
        if (c.boxes > 1) {
            EXPECT_EQ(boxes_[1], GbkText(u8"请输入正确的数量！"));
        }
    }

    menu.DMenuDlgMouseMove(L + 40, T + 51 + 10);  // goods0 does not stack
    menu.DMenuDlgMouseUp(engine::MouseButton::Left);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(NpcTradeMessagesTest, ThePageButtonsStayInsideThePages) {
    Wire({645, kNpc, 1, 2}, GoodsBody({TStandardItem{}}));
    TGoodsMenuWindow& menu = Dlg().GoodsMenu();
    menu.DMenuPrevClick();
    EXPECT_TRUE(TakeSent().empty()) << "no page before the first";
    menu.DMenuNextClick();
    std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1015);
    EXPECT_EQ(sent[0].header.param, 2);
    menu.DMenuNextClick();
    EXPECT_TRUE(TakeSent().empty()) << "no page after the last";
}

TEST_F(NpcTradeMessagesTest, DetailedAndMakeListsBecomeGoodsLines) {
    std::string body;
    for (auto [serial, durability] : {std::pair{11, 2500}, {12, 3500}, {13, 2501}}) {
        TClientItem item;
        item.Std.SetName("blade");
        item.SetSerial(serial);
        item.SetDurability(uint16_t(durability));
        item.SetMaxDurability(9000);
        body += EncodeBodyBytes(item.ToBytes()) + "/";
    }
    Wire({652, kNpc, 0, /*menu tag*/ 4}, body);
    ASSERT_EQ(Merchant.MerchantGoods.size(), 3u);
    EXPECT_TRUE(Merchant.GoodsDetail);
    EXPECT_EQ(Merchant.DetailGoodsItems.size(), 3u);
    const std::array<int32_t, 4> expected[] = {{0, 9000, 11, 2}, {0, 9000, 12, 4}, {0, 9000, 13, 3}};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Merchant.MerchantGoods[i].Numbers, expected[i]) << i;

    TGoodsMenuWindow& menu = Dlg().GoodsMenu();
    const int L = Dlg().DMenuDlg->Left, T = Dlg().DMenuDlg->Top;
    menu.DMenuDlgMouseMove(L + 200, T + 51 + 10);
    menu.DMenuDlgMouseDown(engine::MouseButton::Right);
    std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.param, 12) << "a detailed line is bought by its serial";

    Wire({712, kNpc}, "ring/1/2/3/belt/4/5");
    ASSERT_EQ(Merchant.MerchantGoods.size(), 1u) << "an incomplete group ends the list";
    EXPECT_TRUE(Merchant.DetailGoodsItems.empty());
    EXPECT_EQ(Merchant.MerchantGoods[0].Numbers, (std::array<int32_t, 4>{1, 2, 3, -1}));
    menu.DMenuDlgMouseMove(L + 40, T + 51 + 10);
    menu.DMenuDlgMouseDown(engine::MouseButton::Right);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1034);
    EXPECT_EQ(sent[0].body, "ring");
}

TEST_F(NpcTradeMessagesTest, ASaleAsksThePriceHalfASecondLaterAndOkSendsOnceUntilTheAnswer) {
    Wire({646, kNpc});
    ASSERT_TRUE(Dlg().DSellDlg->Visible);
    EXPECT_EQ(Merchant.SellDlgMode, 0);
    TSellWindow& sell = Dlg().SellWindow();
    const TClientItem sword = Goods("sword", 0x20005);
    Carry(8, sword);
    sell.DSellDlgSpotClick();
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_EQ(Merchant.SellDlgItem.Serial(), 0x20005);

    After(500);
    EXPECT_TRUE(SentIdents().empty()) << "not yet";
    After(1);
    std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1012);
    EXPECT_EQ(sent[0].header.recog, kNpc);
    EXPECT_EQ(sent[0].header.param, 5);
    EXPECT_EQ(sent[0].header.tag, 2);
    EXPECT_EQ(sent[0].body, "sword");
    After(1000);
    EXPECT_TRUE(SentIdents().empty()) << "once";

    Wire({647, 1200});
    EXPECT_EQ(Merchant.SellPriceText, "1200 " + GbkText(u8"金币"));

    sell.DSellDlgOkClick();
    EXPECT_EQ(SentIdents(), std::vector<uint16_t>{1013});
    EXPECT_TRUE(Merchant.SellDlgItem.IsEmpty());
    EXPECT_EQ(Merchant.NpcPendingItem.Std.Name(), "sword");
    sell.DSellDlgOkClick();
    EXPECT_TRUE(SentIdents().empty()) << "an empty spot sends nothing";

    Carry(9, Goods("potion", 6));
    sell.DSellDlgSpotClick();
    After(1000);
    TakeSent();
    sell.DSellDlgOkClick();
    EXPECT_TRUE(SentIdents().empty()) << "locked for 5 s";

    Wire({648, 4321});
    EXPECT_EQ(player_.Gold, 4321);
    EXPECT_TRUE(Merchant.NpcPendingItem.IsEmpty());
    After(1);
    sell.DSellDlgOkClick();
    EXPECT_EQ(SentIdents(), std::vector<uint16_t>{1013}) << "the answer opened the lock";
}

TEST_F(NpcTradeMessagesTest, PriceAndCostLinesAndTheSpotSwap) {
    Wire({668, kNpc});
    EXPECT_EQ(Merchant.SellDlgMode, 1);
    Wire({671, 0});
    EXPECT_TRUE(Merchant.SellPriceText.empty()) << "ignored while the spot is empty";

    TSellWindow& sell = Dlg().SellWindow();
    Carry(8, Goods("sword", 1));
    sell.DSellDlgSpotClick();
    Carry(9, Goods("potion", 2));
    sell.DSellDlgSpotClick();
    EXPECT_EQ(Merchant.SellDlgItem.Std.Name(), "potion");
    EXPECT_EQ(ItemTables.CarriedItem.Index, -99);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Std.Name(), "sword");
    for (int32_t index : {-3, 52, 100, 200}) {
        Carry(index, Goods("ring", 3));
        sell.DSellDlgSpotClick();
        EXPECT_EQ(Merchant.SellDlgItem.Std.Name(), "potion") << "neither equipment nor a storage's item: " << index;
    }

    After(501);
    EXPECT_EQ(SentIdents(), std::vector<uint16_t>{1024});
    Wire({671, 0});
    EXPECT_EQ(Merchant.SellPriceText, "0 " + GbkText(u8"金币"));
    Wire({671, -1});
    EXPECT_EQ(Merchant.SellPriceText, GbkText(u8"无法修理"));
    Wire({647, 0});
    EXPECT_EQ(Merchant.SellPriceText, GbkText(u8"无法修理"));

    ItemTables.CarriedItemActive = false;
    Wire({646, kNpc});
    EXPECT_EQ(BagCount("potion"), 1) << "a new opening returns the spot's item";
    EXPECT_TRUE(Merchant.SellDlgItem.IsEmpty());
}

TEST_F(NpcTradeMessagesTest, ARepairComesBackRepairedOrRefusedAndASaleRefusedComesBackOnce) {
    TSellWindow& sell = HandTheSwordForRepair();
    EXPECT_EQ(SentIdents(), (std::vector<uint16_t>{1023}));
    Wire({669, 800, 5000, 6000});
    EXPECT_EQ(player_.Gold, 800);
    ASSERT_EQ(BagCount("sword"), 1);
    EXPECT_EQ(ItemTables.BagSlots[6].Durability(), 5000);
    EXPECT_EQ(ItemTables.BagSlots[6].MaxDurability(), 6000);
    Wire({669, 900, 1, 1});
    EXPECT_EQ(player_.Gold, 800) << "nothing waits";

    struct Case {
        uint16_t opening, ident;
        const char8_t* box;
    };
    const Case refusals[] = {{668, 670, u8"您不能修理此物品."}, {646, 649, u8"您不能出售此物品."}};
    for (const Case& c : refusals) {
        ClearBagSlots();
        Wire({c.opening, kNpc});
        After(1);
        Carry(8, Goods("potion", 2));
        sell.DSellDlgSpotClick();
        sell.DSellDlgOkClick();
        ASSERT_EQ(Merchant.NpcPendingItem.Serial(), 2);
        boxes_.clear();
        Wire({c.ident});
        EXPECT_EQ(BagCount("potion"), 1) << c.ident;
        EXPECT_TRUE(Merchant.NpcPendingItem.IsEmpty());
        EXPECT_EQ(boxes_, std::vector<std::string>{GbkText(c.box)});
    }
}

// A repair given back to view by the NPC's close, then put into the item window: its late answer mends
// the item the item window's request keeps, so the item window shows it repaired.
TEST_F(NpcTradeMessagesTest, ALateRepairMendsTheItemWhereverItWentSince) {
    HandTheSwordForRepair();
    ASSERT_EQ(SentIdents(), (std::vector<uint16_t>{1023}));
    Wire({644});
    ASSERT_EQ(BagCount("sword"), 1);
    form_->DecodePacket(test::Payload({6075, 1}, "t/f"));
    const TClientItem sword = ItemTables.BagSlots[6];
    ItemTables.BagSlots[6] = TClientItem{};
    Carry(6, sword);
    Dlg().Exchange().DWinMGridGridSelect(0, 0);
    ASSERT_EQ(SentIdents().size(), 1u);

    Wire({669, 900, 4000, 6000});
    Wire({6077});
    EXPECT_EQ(Slots.MItemSlots[0].Serial(), 1);
    EXPECT_EQ(Slots.MItemSlots[0].Durability(), 4000);
    EXPECT_EQ(Slots.MItemSlots[0].MaxDurability(), 6000);
    EXPECT_EQ(BagCount("sword"), 0);
}

TEST_F(NpcTradeMessagesTest, AnswerBoxesByReason) {
    struct Case {
        uint16_t ident;
        int32_t recog;
        std::string box;  // empty: none
    };
    const Case cases[] = {
        {651, 1, GbkText(u8"此物品被卖出.")},
        {651, 3, GbkText(u8"您没有足够的钱来购买此物品.")},
        {651, 9, ""},
        {65036, 3, GbkText(u8"金币不足.")},
        {65036, 4, GbkText(u8"你缺乏所必需的物品。")},
        {713, 50, GbkText(u8"您要的物品已经搞好了")},
        {714, 0, GbkText(u8"您不能提交此物品.")},
        {706, 0, GbkText(u8"您无法取回物品.")},
        {707, 0, GbkText(u8"您无法携带更多物品了.")},
        {707, 1, ""},
    };
    for (const Case& c : cases) {
        boxes_.clear();
        Wire({c.ident, c.recog});
        EXPECT_EQ(boxes_, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box})
            << c.ident << " " << c.recog;
    }
    EXPECT_EQ(player_.Gold, 50);
}

TEST_F(NpcTradeMessagesTest, StoringAndTakingBack) {
    form_->DecodePacket(test::PlainPayload({704, kNpc}, ItemMessage(1, 101) + "/" + ItemMessage(2, 102) + "/"));
    ASSERT_TRUE(Dlg().DStorage->Visible);
    ASSERT_EQ(Merchant.StorageItems.size(), 2u);
    EXPECT_EQ(Merchant.StorageItems[1].Std.Name(), "potion");
    EXPECT_EQ(Dlg().DItemBag->Left, 62);
    EXPECT_EQ(Dlg().DItemBag->Top, 77);
    EXPECT_EQ(Dlg().DStorage->Left, 62 + 353);

    TStorageWindow& storage = Dlg().Storage();
    Carry(3, Goods("sword", 200));
    storage.DStorageGridGridSelect(3, 0);
    EXPECT_TRUE(SentIdents().empty()) << "belt items are not stored";
    Carry(10, Goods("sword", 200));
    storage.DStorageGridGridSelect(3, 0);
    EXPECT_EQ(SentIdents(), std::vector<uint16_t>{1031});
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_EQ(Merchant.NpcPendingItem.Serial(), 200);

    Wire({702});
    EXPECT_EQ(boxes_, std::vector<std::string>{GbkText(u8"您的仓库已经满了，不能再保管任何东西了.")});
    Wire({701});
    EXPECT_EQ(BagCount("sword"), 1) << "back in the bag once";
    EXPECT_EQ(Merchant.StorageItems.size(), 2u) << "and not stored as well";

    Carry(11, Goods("sword", 201));
    storage.DStorageGridGridSelect(0, 1);
    TakeSent();
    Wire({701});
    ASSERT_EQ(Merchant.StorageItems.size(), 3u);
    EXPECT_EQ(Merchant.StorageItems[2].Serial(), 201);

    ItemTables.CarriedItemActive = false;
    storage.DStorageGridGridSelect(0, 0);
    std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1032);
    EXPECT_EQ(sent[0].header.param, 101);
    EXPECT_TRUE(Merchant.StorageItems[0].IsEmpty()) << "the cell shows empty at once";
    storage.DStorageGridGridSelect(5, 5);
    EXPECT_TRUE(TakeSent().empty()) << "no entry there";

    // The answer without the serial form names the carried item; one not from the storage stays, and
    // the take-back waiting is the one taken: its item comes into the bag.
    Carry(12, Goods("potion", 102));
    Wire({705, 102, /*Param*/ 0});
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "a carried item not from the storage stays";
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 102);
    ASSERT_EQ(Merchant.StorageItems.size(), 2u);
    EXPECT_EQ(Merchant.StorageItems[0].Serial(), 102);
    EXPECT_EQ(BagCount("sword"), 2) << "beside the refused one";
    form_->DecodePacket(test::PlainPayload({200}, ItemMessage(1, 101)));
    EXPECT_EQ(BagCount("sword"), 2) << "the server's own message shows it once";
    Wire({705, 102, 1});
    EXPECT_EQ(Merchant.StorageItems.size(), 1u);
}

// The NPC's answers name no item, so a store waits until the one before is answered: two quick right
// clicks in the bag send one store and leave the second item in its slot; a refusal returns the right one.
TEST_F(NpcTradeMessagesTest, TwoQuickStoresSendOneAndTheSecondStaysInTheBag) {
    Wire({700, kNpc});
    ItemTables.BagSlots[10] = Goods("sword", 201);
    ItemTables.BagSlots[11] = Goods("potion", 202);
    const auto rightClick = [&](int32_t slot) {
        Dlg().DItemGrid->OnGridSelect(Dlg().DItemGrid, (slot - 6) % 8, (slot - 6) / 8, window::kRightButton);
    };
    rightClick(10);
    rightClick(11);
    EXPECT_EQ(SentIdents(), std::vector<uint16_t>{1031});
    EXPECT_TRUE(ItemTables.BagSlots[10].IsEmpty());
    EXPECT_EQ(ItemTables.BagSlots[11].Serial(), 202) << "held in its slot until the answer";

    Wire({703});
    EXPECT_EQ(BagCount("sword"), 1) << "the refused sword comes back";
    EXPECT_EQ(ItemTables.BagSlots[11].Serial(), 202);
    EXPECT_TRUE(Merchant.StorageItems.empty());

    rightClick(11);
    EXPECT_EQ(SentIdents(), std::vector<uint16_t>{1031});
    Wire({701});
    ASSERT_EQ(Merchant.StorageItems.size(), 1u);
    EXPECT_EQ(Merchant.StorageItems[0].Serial(), 202);
    EXPECT_EQ(BagCount("potion"), 0);
}

// While a handed item waits for its answer, no other hand-over goes out: a bag item dropped on the
// storage stays on the mouse and the sell window keeps its item in every mode; the answer frees both.
TEST_F(NpcTradeMessagesTest, WhileAHandedItemWaitsNoOtherHandOverGoesOut) {
    Wire({700, kNpc});
    Carry(10, Goods("sword", 201));
    Dlg().Storage().DStorageGridGridSelect(0, 0);
    ASSERT_EQ(SentIdents(), std::vector<uint16_t>{1031});
    After(1000);

    Carry(11, Goods("potion", 202));
    Dlg().Storage().DStorageGridGridSelect(1, 0);
    EXPECT_TRUE(SentIdents().empty());
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "the potion stays on the mouse";
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 202);

    TSellWindow& sell = Dlg().SellWindow();
    for (const uint16_t opening : {646, 668, 20071}) {
        SCOPED_TRACE(opening);
        Wire({opening, kNpc});
        sell.DSellDlgSpotClick();
        After(600);
        TakeSent();  // the price or cost question
        sell.DSellDlgOkClick();
        EXPECT_TRUE(SentIdents().empty());
        EXPECT_EQ(Merchant.SellDlgItem.Serial(), 202) << "the spot keeps its item";
        sell.DSellDlgSpotClick();
    }

    sell.DSellDlgSpotClick();
    Wire({701});
    ASSERT_EQ(Merchant.StorageItems.size(), 1u);
    EXPECT_EQ(Merchant.StorageItems[0].Serial(), 201);
    After(1);
    sell.DSellDlgOkClick();
    EXPECT_EQ(SentIdents(), std::vector<uint16_t>{20072});
    EXPECT_EQ(Merchant.NpcPendingItem.Serial(), 202);
}

// The server answers in order and its answers name no item. An answer that has not come in 5 s (the
// clock passing 2^32 meanwhile), or the NPC's windows closing, gives the handed item back to the bag
// and lets the next hand-over go; the late answer, taking or refusing, still settles the first item
// (stored, sold or repaired where it shows), never the next one, which waits for its own answer.
TEST_F(NpcTradeMessagesTest, ALateAnswerSettlesTheReleasedHandOverAndNeverTheNext) {
    TSellWindow& sell = Dlg().SellWindow();
    const auto rightClick = [&](int32_t slot) {
        Dlg().DItemGrid->OnGridSelect(Dlg().DItemGrid, (slot - 6) % 8, (slot - 6) / 8, window::kRightButton);
    };
    const struct {
        const char* kind;
        uint16_t opening;
        std::function<void(const TClientItem&)> handOver;
        test::MsgFields taken;
        uint16_t refused;
        int swordsInBagOnceTaken, swordsStoredOnceTaken;
        bool keptInBag;  // the items stay in their slots while they wait
    } kinds[] = {
        {"store", 700, [&](const TClientItem& item) { Carry(10, item); Dlg().Storage().DStorageGridGridSelect(0, 0); },
         {701}, 703, 0, 1, false},
        {"sale", 646,
         [&](const TClientItem& item) {
             Carry(10, item);
             sell.DSellDlgSpotClick();
             sell.DSellDlgOkClick();
         },
         {648, 900}, 649, 0, 0, false},
        {"repair", 668,
         [&](const TClientItem& item) {
             Carry(10, item);
             sell.DSellDlgSpotClick();
             sell.DSellDlgOkClick();
         },
         {669, 900, 4000, 6000}, 670, 1, 0, false},
        {"sale by right click", 645,
         [&](const TClientItem& item) {
             PutBagItem(item, -1);
             for (int32_t slot = 6; slot < 46; ++slot)
                 if (SameItem(ItemTables.BagSlots[size_t(slot)], item)) rightClick(slot);
         },
         {648, 900}, 649, 0, 0, true},
    };
    const struct {
        const char* how;
        std::function<void()> release;
    } releases[] = {
        {"5 s without an answer", [&] { After(5001); }},
        {"the NPC's windows closed (644)", [&] { Wire({644}); }},
        {"the NPC text's X", [&] { Dlg().DMerchantDlgClose->OnClick(Dlg().DMerchantDlgClose, 0, 0); }},
    };
    for (const auto& k : kinds) {
        for (const auto& r : releases) {
            for (const bool lateTaken : {true, false}) {
                SCOPED_TRACE(std::string(k.kind) + ", " + r.how + (lateTaken ? ", taken late" : ", refused late"));
                ClearBagSlots();
                Merchant.StorageItems.clear();
                player_.Gold = 100;
                clock_.Set(0xFFFFFFFFu - 2000);
                const TClientItem sword = Goods("sword", 201), potion = Goods("potion", 202);
                Wire({643, kNpc}, "Shop/Hello");
                Wire({k.opening, kNpc}, k.opening == 645 ? GoodsBody({TStandardItem{}}) : "");
                After(1);
                TakeSent();
                k.handOver(sword);
                ASSERT_EQ(SentIdents().size(), 1u);
                After(4999);
                TakeSent();
                k.handOver(potion);
                ASSERT_TRUE(SentIdents().empty()) << "one hand-over at a time";
                if (!k.keptInBag) {
                    ItemTables.CarriedItemActive = false;
                    sell.ReturnSpotItem();
                    ClearBagSlots();
                }

                r.release();
                EXPECT_EQ(BagCount("sword"), 1) << "given back to view";
                EXPECT_TRUE(Merchant.NpcPendingItem.IsEmpty());
                Wire({643, kNpc}, "Shop/Hello");
                Wire({k.opening, kNpc}, k.opening == 645 ? GoodsBody({TStandardItem{}}) : "");
                After(1);
                TakeSent();
                k.handOver(potion);
                ASSERT_EQ(SentIdents().size(), 1u) << "the next hand-over goes";

                if (lateTaken) Wire(k.taken);
                else Wire({k.refused});
                EXPECT_EQ(BagCount("sword"), lateTaken ? k.swordsInBagOnceTaken : 1);
                EXPECT_EQ(Merchant.StorageItems.size(), lateTaken ? size_t(k.swordsStoredOnceTaken) : 0u);
                EXPECT_EQ(player_.Gold, lateTaken && k.taken.recog ? 900 : 100);
                if (lateTaken && k.taken.ident == 669) {
                    const TClientItem* mended = InBag(201);
                    ASSERT_NE(mended, nullptr);
                    EXPECT_EQ(mended->Durability(), 4000);
                    EXPECT_EQ(mended->MaxDurability(), 6000);
                }
                EXPECT_TRUE(Merchant.HandedItemWaits()) << "the potion waits for its own answer";
                EXPECT_EQ(BagCount("potion"), k.keptInBag ? 1 : 0);

                Wire({k.refused});
                EXPECT_EQ(BagCount("potion"), 1);
                EXPECT_FALSE(Merchant.HandedItemWaits());
                std::string listed;
                for (const TClientItem& stored : Merchant.StorageItems) listed += ItemMessage(1, stored.Serial()) + "/";
                form_->DecodePacket(test::PlainPayload({704, kNpc}, listed));
                EXPECT_EQ(BagCount("sword"), lateTaken ? k.swordsInBagOnceTaken : 1) << "shown once after the list";
                EXPECT_EQ(Merchant.StorageItems.size(), lateTaken ? size_t(k.swordsStoredOnceTaken) : 0u);
                Dlg().CloseNpcDialogs();
            }
        }
    }
}

// A wine offered and given back by the time-out is still the one the next answer is about: the late
// refusal leaves the next wine waiting, and the acceptance after it takes that one.
TEST_F(NpcTradeMessagesTest, AWineOfferAnsweredLateLeavesTheNextWineWaiting) {
    TSellWindow& sell = Dlg().SellWindow();
    const auto offer = [&](const TClientItem& wine) {
        Carry(10, wine);
        sell.DSellDlgSpotClick();
        TakeSent();
        sell.DSellDlgOkClick();
        ASSERT_EQ(SentIdents(), std::vector<uint16_t>{20072});
    };
    Wire({20071, kNpc});
    After(1);
    offer(Goods("sword", 201));
    After(5001);
    ASSERT_EQ(BagCount("sword"), 1);
    offer(Goods("potion", 202));
    Wire({20074});
    EXPECT_EQ(BagCount("sword"), 1);
    EXPECT_EQ(Merchant.NpcPendingItem.Serial(), 202) << "the potion waits for its own answer";
    Wire({20073});
    EXPECT_TRUE(Merchant.NpcPendingItem.IsEmpty());
    EXPECT_EQ(BagCount("potion"), 0);
    EXPECT_EQ(BagCount("sword"), 1);
}

// A storage list may have left the server before it read the store: the store still waits, and its
// answer, coming after the list, applies to it. A list sent after the server stored the item lists it:
// the answer then shows it once.
TEST_F(NpcTradeMessagesTest, AStorageListBeforeTheStoresAnswerLeavesItWaiting) {
    const struct {
        const char* what;
        bool listed;
        uint16_t answer;
    } cases[] = {{"stored (701)", false, 701}, {"refused (703)", false, 703}, {"listed, then stored (701)", true, 701}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBagSlots();
        Merchant.StorageItems.clear();
        Wire({700, kNpc});
        Carry(10, Goods("sword", 201));
        Dlg().Storage().DStorageGridGridSelect(0, 0);
        ASSERT_EQ(SentIdents(), std::vector<uint16_t>{1031});
        form_->DecodePacket(test::PlainPayload({704, kNpc}, c.listed ? ItemMessage(1, 201) + "/" : ""));
        EXPECT_TRUE(Merchant.HandedItemWaits() || c.listed);
        EXPECT_EQ(BagCount("sword"), 0);
        Wire({c.answer});
        const bool taken = c.answer == 701;
        EXPECT_EQ(Merchant.StorageItems.size(), taken ? 1u : 0u);
        EXPECT_EQ(BagCount("sword"), taken ? 0 : 1);
        EXPECT_TRUE(Merchant.NpcPendingItem.IsEmpty());
        EXPECT_FALSE(Merchant.HandedItemWaits());
    }
}

// A bought item a bag list showed before its purchase's answer, stored from there: the purchase's late
// new item (200) leaves it in the store's wait mark, and the store's answer settles it once.
TEST_F(NpcTradeMessagesTest, ANewItemTheStoreHoldsStaysInItsWaitMark) {
    for (const uint16_t answer : {701, 703}) {
        SCOPED_TRACE(answer);
        ClearBagSlots();
        Merchant.StorageItems.clear();
        Wire({700, kNpc});
        form_->DecodePacket(test::PlainPayload({201}, ItemMessage(1, 201) + "/"));
        ASSERT_EQ(BagCount("sword"), 1);
        for (TClientItem& slot : ItemTables.BagSlots)
            if (slot.Serial() == 201) slot = TClientItem{};
        Carry(6, Goods("sword", 201));
        Dlg().Storage().DStorageGridGridSelect(0, 0);
        ASSERT_EQ(SentIdents(), std::vector<uint16_t>{1031});
        form_->DecodePacket(test::PlainPayload({200}, ItemMessage(1, 201)));
        EXPECT_EQ(BagCount("sword"), 0);
        EXPECT_EQ(Merchant.NpcPendingItem.Serial(), 201);
        Wire({answer});
        EXPECT_EQ(BagCount("sword"), answer == 701 ? 0 : 1);
        EXPECT_EQ(Merchant.StorageItems.size(), answer == 701 ? 1u : 0u);
    }
}

// An item stored, given back to view by a close and stored again: the server stores it once and
// refuses the second store, and the item shows once, in the storage.
TEST_F(NpcTradeMessagesTest, AnItemStoredAgainAfterACloseIsStoredOnce) {
    Wire({700, kNpc});
    ItemTables.BagSlots[6] = Goods("sword", 201);
    const auto rightClick = [&] { Dlg().DItemGrid->OnGridSelect(Dlg().DItemGrid, 0, 0, window::kRightButton); };
    rightClick();
    Dlg().CloseNpcDialogs();
    ASSERT_EQ(BagCount("sword"), 1);
    rightClick();
    ASSERT_EQ(SentIdents(), (std::vector<uint16_t>{1031, 1031}));
    Wire({701});
    Wire({703});
    EXPECT_EQ(Merchant.StorageItems.size(), 1u);
    EXPECT_EQ(BagCount("sword"), 0);
    EXPECT_TRUE(Merchant.NpcPendingItem.IsEmpty());
}

// A stored item asked back shows empty in its cell while the answer is awaited: a refusal (706, 707,
// quiet or not), the time-out or a close shows it again, once; a late taking answer still removes it.
TEST_F(NpcTradeMessagesTest, AStoredItemAskedBackShowsAgainUntilItIsTaken) {
    const struct {
        const char* how;
        std::function<void()> end;
        bool answered;
    } cases[] = {
        {"refused (706)", [&] { Wire({706}); }, true},
        {"the bag is full (707)", [&] { Wire({707}); }, true},
        {"refused quietly", [&] { Wire({706, 1}); }, true},
        {"5 s without an answer", [&] { After(5001); }, false},
        {"the NPC's windows closed", [&] { Wire({644}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        form_->DecodePacket(test::PlainPayload({704, kNpc}, ItemMessage(1, 101) + "/" + ItemMessage(2, 102) + "/"));
        ItemTables.CarriedItemActive = false;
        Dlg().Storage().DStorageGridGridSelect(0, 0);
        ASSERT_EQ(SentIdents(), std::vector<uint16_t>{1032});
        ASSERT_TRUE(Merchant.StorageItems[0].IsEmpty());
        c.end();
        ASSERT_EQ(Merchant.StorageItems.size(), 2u);
        EXPECT_EQ(Merchant.StorageItems[0].Std.Name(), "sword") << "shown again";
        EXPECT_EQ(Merchant.StorageItems[0].Serial(), 101);
        if (c.answered) continue;
        Wire({705, 101, 1});
        ASSERT_EQ(Merchant.StorageItems.size(), 1u) << "taken back late";
        EXPECT_EQ(Merchant.StorageItems[0].Serial(), 102);
        Wire({706});
        EXPECT_EQ(Merchant.StorageItems.size(), 1u) << "nothing else waits";
    }
}

// The storage list belongs to the session it came in: the storage opened after leaving play and
// entering it again shows nothing of it until the server lists the storage again.
TEST_F(NpcTradeMessagesTest, LeavingPlayForgetsTheStorageList) {
    form_->CreateScenes();
    form_->DecodePacket(test::PlainPayload({704, kNpc}, ItemMessage(1, 101) + "/" + ItemMessage(2, 102) + "/"));
    Dlg().Storage().DStorageGridGridSelect(1, 0);
    ASSERT_EQ(SentIdents(), std::vector<uint16_t>{1032});
    form_->ResetForSelection();
    Actors.PlayerActor = &player_;
    Wire({700, kNpc});
    ASSERT_TRUE(Dlg().DStorage->Visible);
    EXPECT_TRUE(Merchant.StorageItems.empty());
}

// A bag list in play is the bag's truth: each item it lists shows once, in the bag. The wait mark and
// the sell spot let go of it and nothing is held back, but the list may predate the store: the store's
// answer coming after it still takes the item out of the bag into the storage.
TEST_F(NpcTradeMessagesTest, ABagListEndsTheHoldsOfTheItemsItListsButNotTheirRequests) {
    Wire({700, kNpc});
    Carry(10, Goods("sword", 201));
    Dlg().Storage().DStorageGridGridSelect(0, 0);
    ASSERT_EQ(SentIdents(), std::vector<uint16_t>{1031});
    Wire({646, kNpc});
    Carry(11, Goods("potion", 202));
    Dlg().SellWindow().DSellDlgSpotClick();
    ASSERT_EQ(Merchant.SellDlgItem.Serial(), 202);

    form_->DecodePacket(test::PlainPayload({201}, ItemMessage(1, 201) + "/" + ItemMessage(2, 202) + "/"));
    EXPECT_EQ(BagCount("sword"), 1);
    EXPECT_EQ(BagCount("potion"), 1);
    EXPECT_TRUE(Merchant.NpcPendingItem.IsEmpty());
    EXPECT_TRUE(Merchant.SellDlgItem.IsEmpty());
    EXPECT_FALSE(Merchant.HandedItemWaits());
    Wire({701});
    ASSERT_EQ(Merchant.StorageItems.size(), 1u);
    EXPECT_EQ(Merchant.StorageItems[0].Serial(), 201);
    EXPECT_EQ(BagCount("sword"), 0);
    EXPECT_EQ(BagCount("potion"), 1);
}

// A sale by right click waits as a handed item too, though its item stays in the bag: a store waits
// behind it, its sale takes the item out of the bag and its refusal leaves it there, and a store's
// answer leaves the sale's item where it is.
TEST_F(NpcTradeMessagesTest, ASaleByRightClickAndAStoreWaitForEachOther) {
    Wire({700, kNpc});
    Dlg().DMenuDlg->SetVisible(true);
    ItemTables.BagSlots[10] = Goods("sword", 201);
    const auto sellByRightClick = [&] {
        Dlg().DItemGrid->OnGridSelect(Dlg().DItemGrid, (10 - 6) % 8, (10 - 6) / 8, window::kRightButton);
    };
    for (const uint16_t answer : {648, 649}) {
        SCOPED_TRACE(answer);
        ItemTables.BagSlots[10] = Goods("sword", 201);
        sellByRightClick();
        ASSERT_EQ(SentIdents(), std::vector<uint16_t>{1013});
        Carry(11, Goods("potion", 202));
        Dlg().Storage().DStorageGridGridSelect(0, 0);
        EXPECT_TRUE(SentIdents().empty()) << "the store waits behind the sale";
        Wire({answer, 500});
        EXPECT_EQ(BagCount("sword"), answer == 648 ? 0 : 1) << "the sale's answer settles its item";
        ItemTables.BagSlots[10] = Goods("sword", 201);
        boxes_.clear();
        Dlg().Storage().DStorageGridGridSelect(0, 0);
        ASSERT_EQ(SentIdents(), std::vector<uint16_t>{1031});
        sellByRightClick();
        EXPECT_TRUE(SentIdents().empty()) << "the sale waits behind the store";
        Wire({701});
        EXPECT_EQ(Merchant.StorageItems.back().Serial(), 202);
        EXPECT_EQ(BagCount("sword"), 1);
    }
}

// The goods menu's tip says that a right click on a bag item sells it: so it does with every kind of
// list the menu shows (goods, a detailed list, a make list), the bag beside it.
TEST_F(NpcTradeMessagesTest, EveryKindOfGoodsMenuSellsABagItemByRightClickAsItsTipSays) {
    TClientItem blade;
    blade.Std.SetName("blade");
    blade.SetSerial(11);
    struct Case {
        const char* kind;
        test::MsgFields opening;
        std::string body;
    };
    const Case cases[] = {
        {"goods", {645, kNpc, 1, 1}, GoodsBody(std::vector<TStandardItem>(2))},
        {"a detailed list", {652, kNpc}, EncodeBodyBytes(blade.ToBytes()) + "/"},
        {"a make list", {712, kNpc}, "ring/1/2/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Dlg().CloseNpcDialogs();
        Wire(c.opening, c.body);
        ASSERT_TRUE(Dlg().DMenuDlg->Visible && Dlg().DItemBag->Visible);
        ItemTables.BagSlots[10] = Goods("sword", 201);
        boxes_.clear();
        Dlg().DItemGrid->OnGridSelect(Dlg().DItemGrid, (10 - 6) % 8, (10 - 6) / 8, window::kRightButton);
        EXPECT_EQ(boxes_, std::vector<std::string>{GbkText(u8"你确定要卖出「sword」")});
        const std::vector<test::SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, 1013);
        EXPECT_EQ(sent[0].header.recog, kNpc);
        Wire({648, 500});
        EXPECT_EQ(BagCount("sword"), 0);
    }
}

// The server spends a handed item for another request (202): the wait mark lets go of it, another
// hand-over may go, and the offer's refusal, still awaited, gives nothing back.
TEST_F(NpcTradeMessagesTest, AHandedItemTheServerTakesLeavesTheWaitMarkAndItsRefusalGivesNothingBack) {
    TSellWindow& sell = Dlg().SellWindow();
    Wire({20071, kNpc});
    After(1);
    Carry(10, Goods("sword", 201));
    sell.DSellDlgSpotClick();
    TakeSent();
    sell.DSellDlgOkClick();
    ASSERT_EQ(SentIdents(), std::vector<uint16_t>{20072});
    ASSERT_EQ(Merchant.NpcPendingItem.Serial(), 201);
    form_->DecodePacket(test::PlainPayload({202}, ItemMessage(1, 201)));
    EXPECT_TRUE(Merchant.NpcPendingItem.IsEmpty());
    EXPECT_FALSE(Merchant.HandedItemWaits());
    Wire({20074});
    EXPECT_EQ(BagCount("sword"), 0);
}

// The server's taking of a handed item ends every hold of it: an item sold by right click, or a store
// or spot sale given back to view by a close, that the player then put on, used, dropped, laid in the
// refine window or stored leaves wherever it shows when the late sale or store is answered (a store
// keeps it in the storage), and the refusal of the player's later request gives nothing back.
TEST_F(NpcTradeMessagesTest, AHandedItemTheServerTookLeavesWhereverThePlayerPutIt) {
    constexpr int32_t kSerial = 301;
    constexpr uint8_t kWeapon = 6, kPotion = 0;
    TSellWindow& sell = Dlg().SellWindow();
    const auto cell = [&](int32_t slot, engine::ShiftState shift) {
        Dlg().DItemGrid->OnGridSelect(Dlg().DItemGrid, (slot - 6) % 8, (slot - 6) / 8, shift);
    };
    const auto slotOf = [&] {
        for (int32_t slot = 0; slot < 46; ++slot)
            if (ItemTables.BagSlots[size_t(slot)].Serial() == kSerial) return slot;
        return 6;
    };
    const struct {
        const char* kind;
        std::function<void()> handOver;
        uint16_t taken;
        bool holds = false;  // still holds its item when the player moves it (no time-out, no close)
    } handOvers[] = {
        {"sale by right click",
         [&] {
             Dlg().DMenuDlg->SetVisible(true);
             cell(slotOf(), window::kRightButton);
             Dlg().DMenuDlg->SetVisible(false);
         },
         648, true},
        {"spot sale given back by the close",
         [&] {
             Wire({646, kNpc});
             After(1);
             cell(slotOf(), 0);
             sell.DSellDlgSpotClick();
             TakeSent();
             sell.DSellDlgOkClick();
             Wire({644});
         },
         648},
        {"store given back by the close",
         [&] {
             Wire({700, kNpc});
             cell(slotOf(), window::kRightButton);
             Wire({644});
         },
         701},
    };
    const struct {
        const char* how;
        uint8_t kind;
        std::function<void()> move;
        std::vector<uint16_t> sent;
        test::MsgFields refused;
    } moves[] = {
        {"put on", kWeapon, [&] { cell(slotOf(), 0), Dlg().StateWindow().DSWWeaponClick(Dlg().DSWWeapon); }, {1003}, {616}},
        {"used", kPotion, [&] { form_->ItemsArea().UseBagItem(slotOf()); }, {1006}, {636}},
        {"dropped", kWeapon, [&] { cell(slotOf(), 0), Dlg().DBackgroundBackgroundClick(Dlg().DBackground); }, {1000},
         {601}},
        {"laid in a refine slot", kWeapon, [&] { Wire({20057}), cell(slotOf(), 0), Dlg().ItemsUp().DItemsUpBelt1Click(0); },
         {}, {0}},
        {"stored after the time-out", kWeapon,
         [&] {
             After(5001);
             TakeSent();
             Wire({700, kNpc});
             cell(slotOf(), window::kRightButton);
         },
         {1031}, {703}},
    };
    const auto seen = [&] {
        int n = BagCount("thing");
        for (const TClientItem* at : {&Merchant.NpcPendingItem, &ItemWaits.PendingEquipItem.Item,
                                      &ItemWaits.ItemInUse.Item, &Merchant.SellDlgItem})
            n += at->Serial() == kSerial && !at->IsEmpty();
        for (const std::span<const TClientItem> slots :
             {std::span<const TClientItem>(ItemTables.EquipSlots), std::span<const TClientItem>(ItemExtras.RefineSlots),
              std::span<const TClientItem>(ItemWaits.DroppingItems)})
            for (const TClientItem& slot : slots) n += !slot.IsEmpty() && slot.Serial() == kSerial;
        return n + (ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == kSerial);
    };
    for (const auto& h : handOvers) {
        for (const auto& m : moves) {
            if (h.taken == 701 && m.refused.ident == 703) continue;
            SCOPED_TRACE(std::string(h.kind) + ", then " + m.how);
            ClearBagSlots();
            ItemTables.EquipSlots.fill(TClientItem{});
            ItemExtras.RefineSlots.fill(TClientItem{});
            ItemWaits.Reset();
            Merchant.StorageItems.clear();
            After(400);
            ItemTables.BagSlots[12] = Item("thing", kSerial, m.kind);
            h.handOver();
            ASSERT_EQ(SentIdents(), std::vector<uint16_t>{h.taken == 701 ? uint16_t(1031) : uint16_t(1013)});
            ASSERT_EQ(seen(), 1) << "shown again";
            m.move();
            // A sale that still holds its item lets it go out in no other request until its answer.
            const bool held = h.holds && m.refused.ident != 703;
            ASSERT_EQ(SentIdents(), held ? std::vector<uint16_t>{} : m.sent);
            Wire({h.taken, 900});
            EXPECT_EQ(seen(), 0) << "the server has it";
            EXPECT_EQ(Merchant.StorageItems.size(), h.taken == 701 ? 1u : 0u);
            if (m.refused.ident) Wire(m.refused);
            Dlg().ItemsUp().DItemsUpCloseClick();
            EXPECT_EQ(seen(), 0) << "the refusal gives nothing back";
            EXPECT_FALSE(Merchant.HandedItemWaits());
            Dlg().CloseNpcDialogs();
        }
    }
}

// An item sold by right click never leaves the bag, where the player may pick it up while the sale
// waits: the refusal, or the end of the wait, puts no second one into the bag.
TEST_F(NpcTradeMessagesTest, ASaleByRightClickThatEndsUnsoldLeavesItsItemWhereThePlayerPutIt) {
    const struct {
        const char* how;
        std::function<void()> end;
    } cases[] = {
        {"refused", [&] { Wire({649}); }},
        {"no answer in 5 s", [&] { After(5001); }},
        {"the NPC windows closed", [&] { Wire({644}); }},
    };
    const auto cell = [&](int32_t slot, engine::ShiftState shift) {
        Dlg().DItemGrid->OnGridSelect(Dlg().DItemGrid, (slot - 6) % 8, (slot - 6) / 8, shift);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Dlg().DMenuDlg->SetVisible(true);
        ItemTables.BagSlots[10] = Goods("sword", 201);
        cell(10, window::kRightButton);
        ASSERT_EQ(SentIdents(), std::vector<uint16_t>{1013});
        cell(10, 0);
        ASSERT_EQ(ItemTables.CarriedItem.Item.Serial(), 201);
        boxes_.clear();
        c.end();
        EXPECT_EQ(BagCount("sword"), 0);
        EXPECT_TRUE(ItemTables.CarriedItemActive) << "on the mouse, and only there";
        EXPECT_FALSE(Merchant.HandedItemWaits());
        ItemTables.CarriedItemActive = false;
    }
}

// The quiet refusals (706, 707 with Recog 1) drop only an item carried out of the storage; a bag item
// on the mouse stays there.
TEST_F(NpcTradeMessagesTest, AQuietTakeBackRefusalDropsOnlyAStorageItem) {
    for (uint16_t ident : {706, 707}) {
        SCOPED_TRACE(ident);
        Carry(12, Goods("potion", 102));
        Wire({ident, 1});
        EXPECT_TRUE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 102);
        Carry(kStorageSourceFirst + 1, Goods("sword", 101));
        Wire({ident, 1});
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        EXPECT_TRUE(boxes_.empty());
    }
}

// Off the grid, the storage window ends the stored item's hint as the bag does.
TEST_F(NpcTradeMessagesTest, TheStoredItemsHintEndsOffTheGrid) {
    form_->DecodePacket(test::PlainPayload({704, kNpc}, ItemMessage(1, 101) + "/"));
    Dlg().DStorageGrid->OnGridMouseMove(Dlg().DStorageGrid, 0, 0, 0);
    EXPECT_EQ(Slots.HoverItem.Serial(), 101);
    Dlg().DStorage->OnMouseMove(Dlg().DStorage, 0, 300, 300);
    EXPECT_TRUE(Slots.HoverItem.IsEmpty());
}

TEST_F(NpcTradeMessagesTest, AStorageListWithAnUnknownItemShowsNothing) {
    Wire({700, kNpc});
    EXPECT_TRUE(Dlg().DStorage->Visible) << "an empty grid";
    Dlg().Storage().Close();
    form_->DecodePacket(test::PlainPayload({704, kNpc + 1}, ItemMessage(1, 1) + "/" + ItemMessage(42, 2) + "/"));
    EXPECT_FALSE(Dlg().DStorage->Visible);
    EXPECT_EQ(Merchant.CurrentNpcId, kNpc);
}

TEST_F(NpcTradeMessagesTest, TheLostItemListPutsTheOwnEntriesFirstAndKeepsItsStringsInside) {
    form_->CharName = "Me";
    std::string body;
    for (auto [owner, length] : {std::pair{"Other", 5}, {"Me", 2}, {"MeToo", 2}, {"Long", 250}}) {
        std::array<uint8_t, kLostItemRecordSize> r{};
        r[4] = uint8_t(body.size());
        r[48] = uint8_t(length);
        for (size_t i = 0; owner[i]; ++i) r[49 + i] = uint8_t(owner[i]);
        r[69] = 200;
        body += EncodeBodyBytes(r) + "/";
    }
    Wire({688, kNpc, 3, 9}, body);
    ASSERT_EQ(Merchant.LostItems.size(), 4u);
    EXPECT_EQ(Merchant.GoodsPage, 3);
    EXPECT_EQ(Merchant.GoodsPageCount, 9);
    EXPECT_EQ(Merchant.LostItems[0][49 + 1], 'e') << "the newest own entry first";
    EXPECT_EQ(Merchant.LostItems[0][51], 'T');
    EXPECT_EQ(Merchant.LostItems[2][49], 'O');
    EXPECT_EQ(Merchant.LostItems[3][48], 20) << "clamped inside the record";
    EXPECT_EQ(Merchant.LostItems[3][69], 20);

    Wire({6078});
    std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1069);
    EXPECT_EQ(sent[0].header.recog, kNpc);
    EXPECT_EQ(sent[0].header.param, 3);
}

// The mouse on the spot makes its item the hovered one, whose hint the bar draws at the mouse every
// frame; once the item has left the spot (sold, carried off, or back in the bag with the window closed)
// nothing under the mouse would empty it, and the hint of an item no longer there would stay on screen.
// The server takes (202) the item the player laid on the sell spot, in the spot or picked up off it
// again: it shows nowhere.
TEST_F(NpcTradeMessagesTest, AnItemTheServerTakesLeavesTheSpotAndTheMouseThatTookItOff) {
    TSellWindow& sell = Dlg().SellWindow();
    for (const bool pickedUp : {false, true}) {
        SCOPED_TRACE(pickedUp ? "picked up off the spot" : "on the spot");
        Wire({646, kNpc});
        After(1);
        Carry(8, Goods("sword", 5));
        sell.DSellDlgSpotClick();
        if (pickedUp) sell.DSellDlgSpotClick();
        ASSERT_EQ(ItemTables.CarriedItemActive, pickedUp);
        form_->DecodePacket(test::PlainPayload({202}, ItemMessage(1, 5)));
        EXPECT_TRUE(Merchant.SellDlgItem.IsEmpty());
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        EXPECT_EQ(BagCount("sword"), 0);
        Dlg().CloseNpcDialogs();
    }
}

TEST_F(NpcTradeMessagesTest, AnItemLeavingTheSpotTakesItsHintWithIt) {
    TSellWindow& sell = Dlg().SellWindow();
    const struct {
        const char* how;
        std::function<void()> leave;
        bool shown, backInBag;
    } cases[] = {
        {"closed by x", [&] { Dlg().DSellDlgClose->OnClick(Dlg().DSellDlgClose, 0, 0); }, false, true},
        {"NPC windows closed", [&] { Dlg().CloseNpcDialogs(); }, false, true},
        {"sold by OK", [&] { sell.DSellDlgOkClick(); }, true, false},
        {"carried off", [&] { sell.DSellDlgSpotClick(); }, true, false},
    };
    int32_t serial = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Wire({646, kNpc});
        After(1);  // OK opens once the opening's tick has passed
        const int swords = BagCount("sword");
        Carry(8, Goods("sword", serial++));
        sell.DSellDlgSpotClick();
        sell.DSellDlgSpotMouseMove();
        ASSERT_EQ(Slots.HoverItem.Std.Name(), "sword");
        c.leave();
        EXPECT_EQ(Dlg().DSellDlg->Visible, c.shown);
        EXPECT_TRUE(Merchant.SellDlgItem.IsEmpty());
        EXPECT_TRUE(Slots.HoverItem.IsEmpty());
        EXPECT_EQ(BagCount("sword"), swords + (c.backInBag ? 1 : 0));
        ItemTables.CarriedItemActive = false;
        Merchant.NpcPendingItem = TClientItem{};
        Dlg().CloseNpcDialogs();
    }
}

TEST_F(NpcTradeMessagesTest, LeavingTheNpcReturnsTheSpotItemAndClosesTheMenus) {
    Wire({645, kNpc, 1, 1}, GoodsBody({TStandardItem{}}));
    Wire({646, kNpc});
    EXPECT_FALSE(Dlg().DMenuDlg->Visible) << "the sell window hides the goods menu";
    Carry(8, Goods("sword", 1));
    Dlg().SellWindow().DSellDlgSpotClick();
    Wire({645, kNpc, 1, 1}, GoodsBody({TStandardItem{}}));
    EXPECT_EQ(BagCount("sword"), 1) << "a new goods list closes the sell window";

    Wire({646, kNpc});
    Carry(8, Goods("potion", 2));
    Dlg().SellWindow().DSellDlgSpotClick();
    Dlg().CloseNpcDialogs();
    EXPECT_FALSE(Dlg().DSellDlg->Visible);
    EXPECT_EQ(BagCount("potion"), 1);
    EXPECT_TRUE(Merchant.SellDlgItem.IsEmpty());
}

}  // namespace

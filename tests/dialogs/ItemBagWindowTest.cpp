// The bag window: the move table (carried source x target slot x open windows x button -> requests
// and slot contents), the split prompt's checks, the merge lock on the manual clock, the double
// clicks, the sell price, and the prompts whose frames let a server message take the item away.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/window/WindowEvent.h"
#include "support/ItemFormFixture.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace {

constexpr int32_t kNpc = 77;
constexpr int32_t kNothing = -1000;  // no carried item
constexpr uint16_t kArrowStd = 1;    // the standard item table's arrow

class ItemBagWindowTest : public ItemFormFixture {
protected:
    ItemBagWindowTest() {
        Merchant.CurrentNpcId = kNpc;
        TStandardItem arrow;
        arrow.SetName("Arrow");
        arrow.SetKind(40);
        arrow.SetStackLimit(20);
        ItemTables.StdItemTable.push_back(arrow);
        player_.Sex = 0;
        Actors.PlayerActor = &player_;
    }
    ~ItemBagWindowTest() override { Actors.PlayerActor = nullptr; }

    static void Carry(int32_t index, const TClientItem& item) {
        ItemTables.CarriedItem = {index, item};
        ItemTables.CarriedItemActive = true;
    }
    // A release over the grid cell of bag slot s.
    void Select(int32_t slot, engine::ShiftState shift = 0) {
        dlg.DItemGrid->OnGridSelect(dlg.DItemGrid, (slot - 6) % 8, (slot - 6) / 8, shift);
    }
    // Press, release (select), double click: the double click sees what the select did.
    void DoubleClick(int32_t slot) {
        Select(slot);
        dlg.DItemGrid->SelectedCol = (slot - 6) % 8;
        dlg.DItemGrid->SelectedRow = (slot - 6) / 8;
        dlg.DItemGrid->OnDblClick(dlg.DItemGrid);
    }
    static TClientItem Stack(const std::string& name, int32_t serial, uint16_t count, uint16_t limit = 20) {
        TClientItem item = Item(name, serial, 40);
        item.Std.SetStackLimit(limit);
        item.SetItemValue(1, count);
        return item;
    }
    std::vector<uint16_t> Idents() {
        std::vector<uint16_t> idents;
        for (const SentRequest& r : TakeSent()) idents.push_back(r.header.ident);
        return idents;
    }
    // The server removes an item (message 202), from the wire.
    void ServerDeletes(uint16_t stdIndex, int32_t serial) {
        std::string record(kItemRecordSize, '\0');
        for (int i = 0; i < 4; ++i) record[size_t(i)] = static_cast<char>(static_cast<uint32_t>(serial) >> (8 * i));
        record[4] = static_cast<char>(stdIndex);
        form_->DecodePacket(Payload({msgid::kDeleteItem}, record));
    }
    // The item record of an arrow stack, as the server sends it.
    static std::string ArrowRecord(int32_t serial, int32_t count) {
        std::string r(kItemRecordSize, '\0');
        r[0] = static_cast<char>(serial);
        r[4] = 1;  // the arrow
        r[32] = static_cast<char>(count);
        return r;
    }
    // The bag slot that shows the item of this serial, -1 where none does.
    static int32_t BagSlotOf(int32_t serial) {
        for (int32_t slot = 6; slot < 46; ++slot)
            if (ItemTables.BagSlots[size_t(slot)].Serial() == serial && !ItemTables.BagSlots[size_t(slot)].IsEmpty())
                return slot;
        return -1;
    }
    // The stack of the carried serial laid on the target's, which sends the merge.
    void Merge(int32_t carried, int32_t target) {
        clock_.Advance(1000);
        Select(BagSlotOf(carried));
        Select(BagSlotOf(target));
        ASSERT_EQ(Idents(), std::vector<uint16_t>{reqid::kItemStackMerge});
    }
    // The bag's items, serial x count.
    static std::string ShownStacks() {
        std::string shown;
        for (const TClientItem& item : ItemTables.BagSlots)
            if (!item.IsEmpty()) shown += std::to_string(item.Serial()) + "x" + std::to_string(item.ItemValue(1)) + " ";
        return shown;
    }
    TFrmDlg& dlg = dialogs_.dlg;
    TActor player_;
};

TEST_F(ItemBagWindowTest, TheMoveTable) {
    struct Case {
        const char* what;
        int32_t carriedIndex;
        TClientItem carried;
        std::optional<TClientItem> target;  // slot 10's item
        bool lostItem, goodsMenu, storage, right;
        std::vector<uint16_t> sent;
        std::string slotName;     // slot 10 afterwards
        std::string carriedName;  // "" when nothing is carried afterwards
    };
    TClientItem bound = Item("Seal", 5, 22);
    bound.SetBindFlags(1);
    const Case cases[] = {
        {"equipment -3 on a full slot takes off slot 2", -3, Item("Helm", 1, 15), Item("Cup", 2), false, false, false,
         false, {reqid::kUnequipItem}, "Cup", ""},
        {"an NPC storage item asks to be taken back and stays carried", 150, Item("Helm", 1, 15), {}, false, false,
         false, false, {reqid::kItemTakeBack}, "", "Helm"},
        {"a guild storage item is claimed into the bag and stays carried", 210, Item("Helm", 1, 15), {}, false, false,
         false, false, {reqid::kGuildStorageClaim}, "", "Helm"},
        {"a consignment offer is taken back and put down", -31, Item("Helm", 1, 15), {}, false, false, false, false,
         {reqid::kSellOffRemoveItem}, "Helm", ""},
        {"an own stake is withdrawn and put down", -57, Item("Helm", 1, 15), {}, false, false, false, false,
         {reqid::kDelChallengeItem}, "Helm", ""},
        {"the bag's gold stays on the mouse", -98, Item("gold", 0), {}, false, false, false, false, {}, "", "gold"},
        {"a bag item swaps with a different one", 12, Item("Helm", 1, 15), Item("Cup", 2), false, false, false, false,
         {}, "Helm", "Cup"},
        {"stack limit 1 swaps stacks of one name", 12, Stack("Arrow", 1, 3, 1), Stack("Arrow", 2, 4, 1), false, false,
         false, false, {}, "Arrow", "Arrow"},
        {"stacks of one name merge", 12, Stack("Arrow", 1, 3), Stack("Arrow", 2, 4), false, false, false, false,
         {reqid::kItemStackMerge}, "", ""},
        {"stacks of different names swap", 12, Stack("Arrow", 1, 3), Stack("Bolt", 2, 4), false, false, false, false,
         {}, "Arrow", "Bolt"},
        {"hand-in beats sale", kNothing, {}, bound, true, true, false, true, {reqid::kItemSubmit}, "Seal", ""},
        {"sale to the open goods menu keeps the item", kNothing, {}, Item("Cup", 2), false, true, false, true,
         {reqid::kItemSell}, "Cup", ""},
        {"storing empties the slot", kNothing, {}, Item("Cup", 2), false, false, true, true, {reqid::kItemStore}, "",
         ""},
        {"a left click picks up", kNothing, {}, Item("Cup", 2), false, false, false, false, {}, "", "Cup"},
        {"a right click on a plain item does nothing", kNothing, {}, Item("Cup", 2), false, false, false, true, {},
         "Cup", ""},
        {"a right click on a ring puts it on", kNothing, {}, Item("Ring", 8, 22), false, false, false, true,
         {reqid::kEquipItem}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTables.Reset();
        ItemWaits.Reset();
        Merchant.EndHandOvers();  // no sale or store of an earlier case waits
        dialogs_.boxes.clear();
        if (c.carriedIndex != kNothing) Carry(c.carriedIndex, c.carried);
        if (c.target) ItemTables.BagSlots[10] = *c.target;
        dlg.DLostItem->Visible = c.lostItem;
        dlg.DMenuDlg->Visible = c.goodsMenu;
        dlg.DStorage->Visible = c.storage;
        Select(10, c.right ? window::kRightButton : 0);
        EXPECT_EQ(Idents(), c.sent);
        EXPECT_EQ(ItemTables.BagSlots[10].Std.Name(), c.slotName);
        EXPECT_EQ(ItemTables.CarriedItemActive, !c.carriedName.empty());
        if (!c.carriedName.empty()) {
            EXPECT_EQ(ItemTables.CarriedItem.Item.Std.Name(), c.carriedName);
        }
        clock_.Advance(1000);
    }
}

TEST_F(ItemBagWindowTest, TheRequestsCarryTheSlotsAndSerials) {
    Carry(-3, Item("Helm", 41, 15));
    Select(10);
    std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.param, 2) << "equipment slot -(-3) - 1";
    EXPECT_EQ(sent[0].header.recog, 41);
    EXPECT_EQ(sent[0].body, "Helm");
    EXPECT_EQ(ItemWaits.EquipPendingFlag, 1);
    EXPECT_EQ(ItemWaits.PendingEquipItem.Index, -3);

    ItemTables.BagSlots[10] = Stack("Arrow", 52, 4);
    Carry(12, Stack("Arrow", 51, 3));
    Select(10);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.recog, 51);
    EXPECT_EQ(sent[0].header.param, 52);

    ItemTables.BagSlots[11] = Item("Cup", 0x00070003);
    dlg.DStorage->Visible = true;
    clock_.Advance(1000);
    Select(11, window::kRightButton);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.recog, kNpc);
    EXPECT_EQ(sent[0].header.param, 3);
    EXPECT_EQ(sent[0].header.tag, 7);
    EXPECT_EQ(Merchant.NpcPendingItem.Serial(), 0x00070003) << "the stored item waits for the NPC's answer";
}

TEST_F(ItemBagWindowTest, TheHandInQuestionComesFirstAndCancelSendsNothing) {
    TClientItem bound = Item("Seal", 5, 22);
    bound.SetBindFlags(3);
    ItemTables.BagSlots[10] = bound;
    dlg.DLostItem->Visible = dlg.DMenuDlg->Visible = true;
    dialogs_.answer = mrCancel;
    Select(10, window::kRightButton);
    EXPECT_EQ(dialogs_.boxes, std::vector<std::string>{GbkText(u8"你确定要提交？")});
    EXPECT_TRUE(TakeSent().empty());

    dialogs_.boxes.clear();
    dlg.DLostItem->Visible = false;
    Select(10, window::kRightButton);
    EXPECT_EQ(dialogs_.boxes, std::vector<std::string>{GbkText(u8"你确定要卖出「Seal」")});
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ItemBagWindowTest, ARefineSlotsItemLeavesTheRefineSlotsAlone) {
    for (size_t i = 0; i < 3; ++i) ItemExtras.RefineSlots[i] = Item("ore" + std::to_string(i), int32_t(i) + 1);
    for (int32_t index : {-41, -42, -43}) {
        SCOPED_TRACE(index);
        ItemTables.BagSlots[10] = Item("Cup", 2);
        Carry(index, Item("gem", 9));
        Select(10);
        EXPECT_EQ(ItemTables.BagSlots[10].Std.Name(), "gem");
        EXPECT_EQ(ItemTables.CarriedItem.Item.Std.Name(), "Cup") << "swapped";
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ItemExtras.RefineSlots[i].Std.Name(), "ore" + std::to_string(i));
    }
}

TEST_F(ItemBagWindowTest, TheSplitPromptChecksTheCount) {
    struct Case {
        const char* typed;
        std::string refusal;  // "" when 1056 goes out
    };
    const Case cases[] = {
        {"10", GbkText(u8"拆分数量超限！")},
        {"99999999999999", GbkText(u8"拆分数量超限！")},
        {"9", ""},
        {"0", GbkText(u8"数量不能为空或0！")},
        {"   ", GbkText(u8"数量不能为空或0！")},
        {"", GbkText(u8"数量不能为空或0！")},
        {" 5", GbkText(u8"请输入数字，请重新输入！")},
        {"+5", GbkText(u8"请输入数字，请重新输入！")},
        {"5x", GbkText(u8"请输入数字，请重新输入！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ItemTables.BagSlots[10] = Stack("Arrow", 61, 10);
        dialogs_.boxes.clear();
        dlg.MessageBox().Answerer = [&](const std::string& text, int) {
            dialogs_.boxes.push_back(text);
            dlg.MessageBox().MsgDlgInput = c.typed;
            return int(mrOk);
        };
        Select(10, window::kRightButton);
        ASSERT_FALSE(dialogs_.boxes.empty());
        EXPECT_EQ(dialogs_.boxes[0], GbkText(u8"输入拆分数量，最大为：9"));
        const std::vector<SentRequest> sent = TakeSent();
        if (c.refusal.empty()) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].header.ident, reqid::kItemStackSplit);
            EXPECT_EQ(sent[0].header.recog, 61);
            EXPECT_EQ(sent[0].header.param, 9);
        } else {
            EXPECT_TRUE(sent.empty());
            ASSERT_EQ(dialogs_.boxes.size(), 2u);
            EXPECT_EQ(dialogs_.boxes[1], c.refusal);
        }
    }
}

// The prompts run frames: a server message that takes the item away while one is open leaves nothing
// to split, sell or hand in, and nothing is sent.
TEST_F(ItemBagWindowTest, AnItemRemovedWhileThePromptIsOpenIsLeftAlone) {
    struct Case {
        const char* what;
        bool goodsMenu;
    };
    for (const Case& c : {Case{"split", false}, Case{"sale", true}}) {
        SCOPED_TRACE(c.what);
        TClientItem arrow = Stack("Arrow", 61, 10);
        ItemTables.BagSlots[10] = arrow;
        dlg.DMenuDlg->Visible = c.goodsMenu;
        dlg.MessageBox().Answerer = [&](const std::string&, int) {
            ServerDeletes(kArrowStd, 61);
            dlg.MessageBox().MsgDlgInput = "5";
            return int(mrOk);
        };
        Select(10, window::kRightButton);
        EXPECT_TRUE(ItemTables.BagSlots[10].IsEmpty()) << "the server's message took it";
        EXPECT_TRUE(TakeSent().empty());
    }
}

TEST_F(ItemBagWindowTest, AMergeLocksPicksAndDoubleClicksFor500Ms) {
    // The second merge is sent 200 ms before the tick counter wraps: its lock spans the wrap.
    for (const uint32_t start : {10000u, 0xFFFFFF38u}) {
        SCOPED_TRACE(start);
        clock_.Set(start);
        ItemTables.BagSlots = {};
        ItemTables.CarriedItemActive = false;
        SellOff.Reset();  // no take-back of the helm of the case before waits
        ItemTables.BagSlots[10] = Stack("Arrow", 2, 4);
        ItemTables.BagSlots[20] = Item("potion", 5, 0);
        Carry(12, Stack("Arrow", 1, 3));
        Select(10);
        EXPECT_EQ(Idents(), std::vector<uint16_t>{reqid::kItemStackMerge});
        clock_.Advance(500);
        Select(20);
        EXPECT_FALSE(ItemTables.CarriedItemActive) << "still locked at 500 ms";
        dlg.DItemGrid->SelectedCol = 6, dlg.DItemGrid->SelectedRow = 1;
        dlg.DItemGrid->OnDblClick(dlg.DItemGrid);
        EXPECT_TRUE(TakeSent().empty()) << "no use while locked";
        Carry(-31, Item("Helm", 1, 15));
        Select(11);
        EXPECT_EQ(ItemTables.BagSlots[11].Std.Name(), "Helm") << "a carried item is put down all the same";
        TakeSent();
        clock_.Advance(1);
        Select(20);
        EXPECT_TRUE(ItemTables.CarriedItemActive);
    }
}

// Clicks on the grid as the window gives them, at ticks of a machine up for weeks: a pick-up and a put
// down at each, with no lock ever taken, are taken at any tick.
// A bag list between a merge and its answer shows both stacks again: the merged stack (200 of the
// target) spends the carried one there, also after an earlier answer sent the carried stack again and
// when it fills the target to its limit of 20, the rest coming as a stack of its own; a refusal (200 of
// each, the carried one first) keeps both.
TEST_F(ItemBagWindowTest, AMergedStackSpendsTheCarriedStackABagListShowedAgain) {
    auto record = [](int32_t serial, int32_t count) {
        std::string r(kItemRecordSize, '\0');
        r[0] = static_cast<char>(serial);
        r[4] = 1;  // the arrow
        r[32] = static_cast<char>(count);
        return r;
    };
    struct Case {
        const char* what;
        uint16_t heldTarget, heldCarried;                 // the counts the bag held at the merge
        int32_t target, carried;                          // the counts the list shows
        std::vector<std::pair<int32_t, int32_t>> answer;  // the stacks the server sends (200), in order
        std::string shown;                                // the arrows' serials the bag shows afterwards
    };
    const Case cases[] = {
        {"merged", 4, 3, 0, 0, {{2, 0}}, "2 "},
        {"refused", 4, 3, 0, 0, {{1, 0}, {2, 0}}, "2 1 "},
        {"refused, target first", 4, 3, 0, 0, {{2, 0}, {1, 0}}, "2 1 "},
        {"merged whole", 12, 5, 12, 5, {{2, 17}}, "2 "},
        {"merged whole, the carried stack sent first by an earlier answer", 12, 5, 12, 5, {{1, 5}, {2, 17}}, "2 "},
        {"merged in part, the rest a new stack", 18, 5, 18, 5, {{1, 5}, {2, 20}, {3, 3}}, "2 3 "},
        {"refused, the target at the limit for another reason", 12, 5, 12, 5, {{1, 5}, {2, 20}}, "2 1 "},
        {"refused, the target full already", 20, 5, 20, 5, {{1, 5}, {2, 20}}, "2 1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTables.Reset();
        ItemWaits.Reset();
        ItemTables.StdItemTable.assign(1, Stack("Arrow", 0, 0).Std);
        clock_.Advance(1000);
        ItemTables.BagSlots[10] = Stack("Arrow", 2, c.heldTarget);
        Carry(12, Stack("Arrow", 1, c.heldCarried));
        Select(10);
        ASSERT_EQ(Idents(), std::vector<uint16_t>{reqid::kItemStackMerge});
        const std::string list = tools::GateSixBitEncode(record(2, c.target)) + "/" +
                                 tools::GateSixBitEncode(record(1, c.carried)) + "/";
        form_->DecodePacket(PlainPayload({msgid::kBagItems}, list));
        for (const auto& [serial, count] : c.answer)
            form_->DecodePacket(Payload({msgid::kAddItem}, record(serial, count)));
        std::string shown;
        for (const TClientItem& item : ItemTables.BagSlots)
            if (!item.IsEmpty()) shown += std::to_string(item.Serial()) + " ";
        EXPECT_EQ(shown, c.shown);
    }
}

// Two merges wait at once (a list between showed both stacks again): each answer settles its own merge.
// The target sent at the count it had (a refusal's other half, a split's late answer naming it) is not the
// merged stack: the carried stack stays until the merged one comes. The carried stack sent first (a
// take-back's late answer naming it) does not keep the merged stack from spending it.
TEST_F(ItemBagWindowTest, EachWaitingMergeIsSettledByItsOwnAnswer) {
    const std::string bothListed =
        tools::GateSixBitEncode(ArrowRecord(2, 4)) + "/" + tools::GateSixBitEncode(ArrowRecord(1, 3)) + "/";
    // Merge: stack 1 (3 arrows) laid on stack 2 (4 arrows); MergeBack: stack 2 laid on stack 1; List:
    // the bag lists both again; Add: the server sends a stack (200).
    enum class Step { Merge, MergeBack, List, Add };
    struct Event {
        Step step;
        int32_t serial = 0, count = 0;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::string shown;  // the arrows the bag shows afterwards, serial x count
    };
    const Case cases[] = {
        {"the first merge refused, the second merged",
         {{Step::Merge}, {Step::List}, {Step::Merge}, {Step::Add, 1, 3}, {Step::Add, 2, 4}, {Step::Add, 2, 7}},
         "2x7 "},
        {"the first merge refused, the second refused",
         {{Step::Merge}, {Step::List}, {Step::Merge}, {Step::Add, 1, 3}, {Step::Add, 2, 4}, {Step::Add, 1, 3},
          {Step::Add, 2, 4}},
         "1x3 2x4 "},
        {"the target named at its own count before the merged stack",
         {{Step::Merge}, {Step::Add, 2, 4}, {Step::List}, {Step::Add, 2, 7}},
         "2x7 "},
        {"the carried stack named by an earlier request's late answer before the merged stack",
         {{Step::Merge}, {Step::List}, {Step::Add, 1, 3}, {Step::Add, 2, 7}},
         "2x7 "},
        {"the first merge's stack, the second's carried one, merged before the second's answer",
         {{Step::Merge}, {Step::List}, {Step::MergeBack}, {Step::Add, 2, 7}, {Step::Add, 1, 10}},
         "1x10 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTables.Reset();
        ItemWaits.Reset();
        ItemTables.StdItemTable.assign(1, Stack("Arrow", 0, 0).Std);
        form_->DecodePacket(PlainPayload({msgid::kBagItems}, bothListed));
        for (const Event& e : c.events) {
            switch (e.step) {
                case Step::Merge: Merge(1, 2); break;
                case Step::MergeBack: Merge(2, 1); break;
                case Step::List: form_->DecodePacket(PlainPayload({msgid::kBagItems}, bothListed)); break;
                case Step::Add: form_->DecodePacket(Payload({msgid::kAddItem}, ArrowRecord(e.serial, e.count))); break;
            }
        }
        EXPECT_EQ(ShownStacks(), c.shown);
        EXPECT_TRUE(ItemWaits.StackMerges.empty());
    }
}

// The server takes a stack a waiting merge names (the list 709) before it handles the merge: the merge is
// refused, and only the other stack comes back. That return ends the merge, so a later merge's answer
// naming the same stacks settles the later merge. A stack an earlier merge grew is the later merge's
// target at its new count: a refusal sends it back at that count, not at the two counts' sum. Stacks 1
// and 3 hold 3 arrows each, stack 2 holds 4; List: the bag lists stacks 2 and 3.
TEST_F(ItemBagWindowTest, ALaterMergeFindsTheStacksAsTheServerLeftThem) {
    enum class Step { Merge, Take, List, Add };
    struct Event {
        Step step;
        int32_t serial = 0;
        int32_t other = 0;  // Merge: the target's serial; Add: the count
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::string shown;  // the arrows the bag shows afterwards, serial x count
    };
    const Case cases[] = {
        {"the carried stack taken, the target back, then another stack merged onto it",
         {{Step::Merge, 1, 2}, {Step::Take, 1}, {Step::Add, 2, 4}, {Step::Merge, 3, 2}, {Step::Add, 2, 7}},
         "2x7 "},
        {"the carried stack taken, another merge onto the target sent before the refusal",
         {{Step::Merge, 1, 2}, {Step::Take, 1}, {Step::List}, {Step::Merge, 3, 2}, {Step::Add, 2, 4}, {Step::Add, 2, 7}},
         "2x7 "},
        {"the target taken, the carried stack back, then merged onto another",
         {{Step::Merge, 1, 2}, {Step::Take, 2}, {Step::Add, 1, 3}, {Step::Merge, 3, 1}, {Step::Add, 1, 6}},
         "1x6 "},
        {"both stacks taken: nothing comes back", {{Step::Merge, 1, 2}, {Step::Take, 2}, {Step::Take, 1}}, "3x3 "},
        {"the target merged, then a second merge onto it refused",
         {{Step::Merge, 1, 2}, {Step::List}, {Step::Merge, 3, 2}, {Step::Add, 2, 7}, {Step::Add, 3, 3}, {Step::Add, 2, 7}},
         "2x7 3x3 "},
        {"the target merged, then a second merge onto it merged",
         {{Step::Merge, 1, 2}, {Step::List}, {Step::Merge, 3, 2}, {Step::Add, 2, 7}, {Step::Add, 2, 10}},
         "2x10 "},
    };
    const std::string lastTwo =
        tools::GateSixBitEncode(ArrowRecord(2, 4)) + "/" + tools::GateSixBitEncode(ArrowRecord(3, 3)) + "/";
    const std::string listed = tools::GateSixBitEncode(ArrowRecord(1, 3)) + "/" + lastTwo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemTables.Reset();
        ItemWaits.Reset();
        ItemTables.StdItemTable.assign(1, Stack("Arrow", 0, 0).Std);
        form_->DecodePacket(PlainPayload({msgid::kBagItems}, listed));
        for (const Event& e : c.events) {
            switch (e.step) {
                case Step::Merge: Merge(e.serial, e.other); break;
                case Step::Take:
                    form_->DecodePacket(Payload({msgid::kDeleteItems}, "Arrow/" + std::to_string(e.serial)));
                    break;
                case Step::List: form_->DecodePacket(PlainPayload({msgid::kBagItems}, lastTwo)); break;
                case Step::Add: form_->DecodePacket(Payload({msgid::kAddItem}, ArrowRecord(e.serial, e.other))); break;
            }
        }
        EXPECT_EQ(ShownStacks(), c.shown);
        EXPECT_TRUE(ItemWaits.StackMerges.empty());
    }
}

TEST_F(ItemBagWindowTest, TheGridTakesClicksAtAnyTickOfTheCounter) {
    dlg.LayoutGameDialogs();
    dlg.AssignControlImages(form_->WinManager(), {});
    dlg.DItemBag->SetVisible(true);
    const auto click = [&](int32_t slot) {
        const engine::TEngDGrid& grid = *dlg.DItemGrid;
        const int cell = slot - 6;
        window::WindowEvent event;
        event.x = grid.AbsoluteX(grid.Left + cell % grid.ColCount * grid.ColWidth + grid.ColWidth / 2);
        event.y = grid.AbsoluteY(grid.Top + cell / grid.ColCount * grid.RowHeight + grid.RowHeight / 2);
        for (const window::EventKind kind :
             {window::EventKind::MouseMove, window::EventKind::MouseDown, window::EventKind::MouseUp}) {
            event.kind = kind;
            event.shift = kind == window::EventKind::MouseDown ? window::kLeftButton : 0;
            form_->HandleWindowEvent(event);
        }
    };
    ItemTables.BagSlots[6] = Item("potion", 5, 0);
    for (const uint32_t tick : {0x7FFFFFF0u, 0x80000010u, 0xC0000000u, 0xFFFFFF00u}) {
        SCOPED_TRACE(testing::Message() << std::hex << tick);
        clock_.Set(tick);
        click(6);
        ASSERT_TRUE(ItemTables.CarriedItemActive) << "picked up";
        EXPECT_TRUE(ItemTables.BagSlots[6].IsEmpty());
        clock_.Advance(100);
        click(6);
        ASSERT_FALSE(ItemTables.CarriedItemActive) << "put down";
        EXPECT_EQ(ItemTables.BagSlots[6].Std.Name(), "potion");
    }
}

TEST_F(ItemBagWindowTest, DoubleClicksUseMoveToTheBeltAndPutOn) {
    ItemTables.BagSlots[10] = Item("potion", 3, 0);
    DoubleClick(10);
    EXPECT_EQ(Idents(), std::vector<uint16_t>{reqid::kItemUse}) << "the first click picked it up";

    clock_.Advance(1000);
    ItemWaits.Reset();
    ItemTables.Reset();
    ItemTables.BagSlots[11] = Item("potion", 4, 0);
    Input.CtrlHeld = true;
    dlg.DItemGrid->SelectedCol = 5, dlg.DItemGrid->SelectedRow = 0;
    dlg.DItemGrid->OnDblClick(dlg.DItemGrid);
    Input.CtrlHeld = false;
    EXPECT_TRUE(ItemTables.BagSlots[11].IsEmpty());
    EXPECT_EQ(ItemTables.BagSlots[0].Serial(), 4) << "into the first free belt slot";
    EXPECT_TRUE(TakeSent().empty());
    ItemTables.BagSlots[12] = Item("ring", 6, 22);
    DoubleClick(12);
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, reqid::kEquipItem);
    EXPECT_EQ(sent[0].header.recog, 6);
}

TEST_F(ItemBagWindowTest, TheGoldButtonPicksUpAndDropsTheGold) {
    dlg.DGold->OnClick(dlg.DGold, 0, 0);
    EXPECT_FALSE(ItemTables.CarriedItemActive) << "no gold, nothing to carry";
    player_.Gold = 300;
    dlg.DGold->OnClick(dlg.DGold, 0, 0);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Index, TItemBagWindow::kGoldIndex);
    EXPECT_EQ(ItemTables.CarriedItem.Item.Std.Name(), Texts.CurrencyNames[0]);
    Select(10);
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "the grid does not take gold";
    dlg.DGold->OnClick(dlg.DGold, 0, 0);
    EXPECT_FALSE(ItemTables.CarriedItemActive);
}

TEST_F(ItemBagWindowTest, TheHoverFillsTheHintItemUnlessShiftAndTheRightButtonHoldAWornOne) {
    ItemTables.BagSlots[6] = Item("ring", 6, 22);
    ItemTables.BagSlots[7] = Item("potion", 7, 0);
    dlg.DItemGrid->OnGridMouseMove(dlg.DItemGrid, 0, 0, 0);
    EXPECT_EQ(Slots.HoverItem.Std.Name(), "ring");
    EXPECT_EQ(Slots.HoverItemOwner, 1);
    const engine::ShiftState held = window::kShift | window::kRightButton;
    dlg.DItemGrid->OnGridMouseMove(dlg.DItemGrid, 1, 0, held);
    EXPECT_EQ(Slots.HoverItem.Std.Name(), "potion");
    ItemTables.BagSlots[8] = Item("sword", 8, 5);
    dlg.DItemGrid->OnGridMouseMove(dlg.DItemGrid, 2, 0, held);
    EXPECT_EQ(Slots.HoverItem.Std.Name(), "potion") << "a weapon keeps the hint shown";
}

TEST_F(ItemBagWindowTest, TheSellPriceIsHalfThePriceHalvesToEven) {
    EXPECT_EQ(TItemBagWindow::SellPrice(5), 2);
    EXPECT_EQ(TItemBagWindow::SellPrice(7), 4);
    EXPECT_EQ(TItemBagWindow::SellPrice(8), 4);
    EXPECT_EQ(TItemBagWindow::SellPrice(0), 0);
}

}  // namespace
}  // namespace vq::test

// Using consumables from the bag, the belt, the mouse and the hero's bag.
#include <gtest/gtest.h>

#include "core/ClMainItems.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "support/ItemFormFixture.h"
#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "core/ProtocolIds.h"
#include "world/MShare.h"
#include "world/MShareMagic.h"
#include "world/MShareTables.h"

using namespace vq;

namespace {

// Drives item use through the form's items area and checks the requests sent, the slots left
// behind and the waiting-use record. A player's use moves the item out of its slot into
// ItemWaits.ItemInUse, where it stays until a server answer settles it; a refusal returns it. The
// tests therefore fill slots or the carried item, call the use, drain the sent requests, then move
// the clock or feed a packet before trying again. Hero-bag uses and magic look-ups are checked
// separately at the end.
class UseBagItemTest : public test::ItemFormFixture {};

// A used kind leaves its slot and is sent with its serial as recog and its name as body; an unused
// kind stays where it was and sends nothing.
TEST_F(UseBagItemTest, OnlyConsumableKindsAreUsedFromASlot) {
    struct Case {
        uint8_t kind;
        bool used;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {31, true}, {60, true},
                          {4, false}, {5, false}, {48, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Without the reset, the previous round's unanswered use would block this one.
        ResetGameState();
        // Puts each round well past the 380 ms gap between requests.
        clock_.Advance(1000);
        ItemTables.BagSlots[10] = Item("thing", 7, c.kind);
        form_->ItemsArea().UseBagItem(10);
        std::vector<test::SentRequest> sent = TakeSent();
        // Stops the test on a wrong count, so sent[0] below is read only when it exists.
        ASSERT_EQ(sent.size(), c.used ? 1u : 0u);
        EXPECT_EQ(ItemTables.BagSlots[10].IsEmpty(), c.used);
        if (!c.used) continue;
        EXPECT_EQ(sent[0].header.ident, 1006);
        EXPECT_EQ(sent[0].header.recog, 7);
        EXPECT_EQ(sent[0].body, "thing");
        EXPECT_EQ(ItemWaits.ItemInUse.Index, 10);
    }
}

TEST_F(UseBagItemTest, OneUseWaitsForItsAnswerAndUsesAre380MsApart) {
    ItemTables.BagSlots[6] = Item("a", 1);
    ItemTables.BagSlots[7] = Item("b", 2);
    form_->ItemsArea().UseBagItem(6);
    ASSERT_EQ(TakeSent().size(), 1u);
    // 400 ms is already past the 380 ms gap, so only the unanswered use can hold back slot 7.
    clock_.Advance(400);
    form_->ItemsArea().UseBagItem(7);  // the first use is unanswered
    EXPECT_TRUE(TakeSent().empty());

    ResetGameState();
    ItemTables.BagSlots[6] = Item("a", 1);
    ItemTables.BagSlots[7] = Item("b", 2);
    form_->ItemsArea().UseBagItem(6);
    // Drains the first request, so the later checks count only what slot 7 sends.
    TakeSent();
    ItemWaits.ItemInUse = TMovingItem{};  // answered
    clock_.Advance(300);
    form_->ItemsArea().UseBagItem(7);  // answered, but within 380 ms of the last request
    EXPECT_TRUE(TakeSent().empty());
    // 300 + 80 = 380, so a use exactly at the limit goes out, and the blocked try at 300 ms did
    // not restart the gap.
    clock_.Advance(80);
    form_->ItemsArea().UseBagItem(7);
    EXPECT_EQ(TakeSent().size(), 1u);
}

TEST_F(UseBagItemTest, AnUnansweredUseHoldsTheNextUntilTheServerAnswers) {
    ItemTables.BagSlots[6] = Item("a", 1);
    ItemTables.BagSlots[7] = Item("b", 2);
    form_->ItemsArea().UseBagItem(6);
    TakeSent();
    clock_.Advance(60000);
    form_->ItemsArea().UseBagItem(7);
    EXPECT_TRUE(TakeSent().empty()) << "no time gives the waiting use up";
    EXPECT_EQ(ItemWaits.ItemInUse.Item.Std.Name(), "a");

    TActor player;  // the server's messages reach a player in play
    Actors.PlayerActor = &player;
    form_->DecodePacket(test::Payload({636}));
    // The pointer refers to a local actor, so it is cleared before that actor goes out of scope.
    Actors.PlayerActor = nullptr;
    EXPECT_EQ(ItemTables.BagSlots[6].Std.Name(), "a") << "the refusal puts it back";
    form_->ItemsArea().UseBagItem(7);
    EXPECT_EQ(TakeSent().size(), 1u);
    EXPECT_EQ(ItemWaits.ItemInUse.Item.Std.Name(), "b");
}

// The server takes the item of a waiting use (here a sale accepted meanwhile): the use's record waits
// on, emptied, for its own answer, which gives nothing back and settles no later use.
TEST_F(UseBagItemTest, AUseWhoseItemTheServerTookWaitsForItsOwnAnswer) {
    TActor player;
    Actors.PlayerActor = &player;
    ItemTables.BagSlots[12] = Item("relic", 1);
    ItemTables.BagSlots[1] = Item("elixir", 2);
    form_->ItemsArea().UseBagItem(12);
    ASSERT_EQ(TakeSent().size(), 1u);
    // The body names the item as name/serial/, matching the relic whose use is waiting.
    form_->DecodePacket(test::Payload({709}, "relic/1/"));
    // Rules out the 380 ms gap as the reason the next use is held.
    clock_.Advance(1000);
    form_->ItemsArea().UseBagItem(1);
    EXPECT_TRUE(TakeSent().empty()) << "the taken item's use still waits";
    EXPECT_EQ(ItemTables.BagSlots[1].Std.Name(), "elixir");

    form_->DecodePacket(test::Payload({636}));
    EXPECT_TRUE(ItemTables.BagSlots[12].IsEmpty()) << "the refusal gives nothing back";
    form_->ItemsArea().UseBagItem(1);
    EXPECT_EQ(TakeSent().size(), 1u);
    // Accepting the elixir's use clears the record and leaves its slot empty, where the 636
    // refusal would have returned the item.
    form_->DecodePacket(test::Payload({635}));
    EXPECT_TRUE(ItemTables.BagSlots[1].IsEmpty());
    EXPECT_TRUE(ItemWaits.ItemInUse.Item.IsEmpty());
    Actors.PlayerActor = nullptr;
}

// The refill is matched by name: using the potion in slot 2 records slot 20 and serial 2, while
// the second potion stays in the bag.
TEST_F(UseBagItemTest, ABeltUseChoosesItsRefillWithoutMovingIt) {
    ItemTables.BagSlots[2] = Item("potion", 1);
    ItemTables.BagSlots[20] = Item("potion", 2);
    form_->ItemsArea().UseBagItem(2);
    EXPECT_EQ(ItemWaits.BeltRefillSlot, 2);
    EXPECT_EQ(ItemWaits.BeltRefillSource, 20);
    EXPECT_EQ(ItemWaits.BeltRefillItem.Serial(), 2);
    EXPECT_TRUE(ItemTables.BagSlots[2].IsEmpty());
    EXPECT_FALSE(ItemTables.BagSlots[20].IsEmpty());
}

// Slot -1 means the carried item, whose Index is the slot it came from and the place it returns
// to.
TEST_F(UseBagItemTest, CarriedItemsByKind) {
    // A chest opens the chest window and sends nothing.
    ItemTables.CarriedItem = {12, Item("chest", 3, 48)};
    ItemTables.CarriedItemActive = true;
    form_->ItemsArea().UseBagItem(-1);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(dialogs_.dlg.DBoxs->Visible);
    EXPECT_FALSE(ItemTables.CarriedItemActive);

    // A skill book asks; No puts it back at its source and allows the next use at once.
    dialogs_.dlg.DBoxs->SetVisible(false);
    // Empties the use record so that nothing left by the chest step can hold back the book.
    ItemWaits.ItemInUse = TMovingItem{};
    ItemTables.CarriedItem = {9, Item("book", 4, 4, 5)};
    ItemTables.CarriedItemActive = true;
    dialogs_.answer = mrNo;
    form_->ItemsArea().UseBagItem(-1);
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0], GbkText(u8"[book] 你想要开始训练吗？"));
    EXPECT_EQ(ItemTables.BagSlots[9].Std.Name(), "book");
    EXPECT_TRUE(ItemWaits.ItemInUse.Item.IsEmpty());
    EXPECT_TRUE(TakeSent().empty());

    // Yes reads it.
    ItemTables.CarriedItem = {9, ItemTables.BagSlots[9]};
    // The book is now on the mouse, so its slot is emptied to keep a single copy of it.
    ItemTables.BagSlots[9] = TClientItem{};
    ItemTables.CarriedItemActive = true;
    dialogs_.answer = mrYes;
    form_->ItemsArea().UseBagItem(-1);
    // The clock has not been advanced since the No, so this request also shows that a declined
    // question does not start the 380 ms gap.
    ASSERT_EQ(TakeSent().size(), 1u);
    EXPECT_EQ(ItemWaits.ItemInUse.Index, 9);
}

TEST_F(UseBagItemTest, TheTrainingQuestionNeverCutsACharacter) {
    // 40 bytes of two-byte characters: the name is cut to 31 bytes, which would split the 16th.
    std::string name;
    for (int i = 0; i < 20; ++i) name += GbkText(u8"剑");
    ItemTables.CarriedItem = {9, Item(name, 4, 4, 5)};
    ItemTables.CarriedItemActive = true;
    dialogs_.answer = mrNo;
    form_->ItemsArea().UseBagItem(-1);
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    const std::string& box = dialogs_.boxes[0];
    // Bracket 1 + name 30 + "] " 2 + nine two-byte characters 18 = 51 bytes.
    EXPECT_LE(box.size(), 51u);
    // Fifteen whole characters make 30 bytes; with the bracket they fill indexes 0 to 30, which
    // puts the closing bracket at 31.
    EXPECT_EQ(box.substr(0, 31), "[" + name.substr(0, 30));
    EXPECT_EQ(box[31], ']');
}

// Kind 31 can be used from the player's bag but is ignored in the hero's.
TEST_F(UseBagItemTest, HeroBagUseLeavesBundlesAndExpiresAfterFiveSeconds) {
    Slots.HeroBagSlots[3] = Item("bundle", 1, 31);
    Slots.HeroBagSlots[4] = Item("potion", 2, 0);
    Slots.HeroBagSlots[5] = Item("potion", 3, 0);
    form_->ItemsArea().UseHeroBagItem(3);
    EXPECT_TRUE(TakeSent().empty());
    form_->ItemsArea().UseHeroBagItem(4);
    std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 5043);
    form_->ItemsArea().UseHeroBagItem(5);
    EXPECT_TRUE(TakeSent().empty());
    // One millisecond past five seconds, the unanswered hero use no longer blocks, whereas a
    // player's use waits without limit.
    clock_.Advance(5001);
    form_->ItemsArea().UseHeroBagItem(5);
    EXPECT_EQ(TakeSent().size(), 1u);
}

TEST_F(UseBagItemTest, MagicLookUps) {
    std::array<uint8_t, 88> record{};
    // Byte 0 of the record is read back as the key and byte 8 as the magic id, so both look-ups
    // must reach this same entry.
    record[0] = 'E';
    record[8] = 12;
    AddMagic(MagicLists, TClientMagic::FromBytes(record), 0);
    EXPECT_TRUE(form_->ItemsArea().GetMagicByID(12));
    EXPECT_FALSE(form_->ItemsArea().GetMagicByID(13));
    ASSERT_NE(form_->ItemsArea().GetMagicByKey('E'), nullptr);
    EXPECT_EQ(form_->ItemsArea().GetMagicByKey('E')->MagicId(), 12);
    // An id that is not in the lists gives a null pointer, so callers must check before using the
    // result.
    EXPECT_EQ(form_->ItemsArea().FindMagic(99), nullptr);
}

}  // namespace

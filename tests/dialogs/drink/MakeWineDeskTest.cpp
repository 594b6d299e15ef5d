// The brewing desk from the wire: opening in either mode, the ingredients each slot takes, the start
// sequence and the request that ends it, and the answers that empty the slots.
#include <gtest/gtest.h>

#include "core/ClMainDrink.h"
#include "dialogs/drink/DrinkFixture.h"
#include "platform/text/Gbk.h"

namespace vq::test {
namespace {

class MakeWineDeskTest : public DrinkFixture {
protected:
    // Lays an ingredient of a kind with a serial into wine slot t (medicinal slot t when asked).
    void Lay(size_t t, uint8_t kind, int32_t serial, bool medicinal = false) {
        Carry(10, Item("Stuff", serial, kind));
        if (medicinal) Desk().DBDrugClick(t);
        else Desk().DBMateriaClick(t);
    }
};

TEST_F(MakeWineDeskTest, SlotsTakeOnlyTheirKind) {
    Plain(20103, 0, 0, 0, 0, "Brewer");
    struct Case {
        size_t slot;
        bool medicinal;
        uint8_t kind;
        bool taken;
    };
    const Case cases[] = {
        {0, false, 8, true},  {1, false, 13, true}, {2, false, 9, true},  {3, false, 12, true},
        {4, false, 8, true},  {6, false, 8, true},  {0, false, 60, false}, {3, false, 9, false},
        {1, true, 60, true},  {2, true, 12, true},  {0, true, 14, true},  {0, true, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + (c.medicinal ? " medicinal" : " wine") + " kind " + std::to_string(c.kind));
        const std::span<TClientItem> slots = c.medicinal ? std::span<TClientItem>(ItemExtras.MedicinalSlots) : std::span<TClientItem>(ItemExtras.WineSlots);
        slots[c.slot] = TClientItem{};
        Lay(c.slot, c.kind, 5, c.medicinal);
        EXPECT_EQ(!slots[c.slot].IsEmpty(), c.taken);
        EXPECT_EQ(ItemTables.CarriedItemActive, !c.taken);
        ItemTables.CarriedItemActive = false;
    }
    // Between two main-ingredient slots an ingredient moves; onto the water slot it does not.
    ItemExtras.WineSlots[5] = TClientItem{};
    Desk().DBMateriaClick(4);
    EXPECT_EQ(ItemTables.CarriedItem.Index, -51);
    Desk().DBMateriaClick(2);
    EXPECT_TRUE(ItemTables.CarriedItemActive);
    Desk().DBMateriaClick(5);
    EXPECT_FALSE(ItemExtras.WineSlots[5].IsEmpty());
}

TEST_F(MakeWineDeskTest, TheStartSequenceSendsTheSerialsAtItsNineteenthStep) {
    Plain(20103, 0, 0, 0, 0, "Brewer");
    EXPECT_TRUE(Desk().Shown());
    EXPECT_EQ(dlg.DItemBag->Left, 20);
    EXPECT_EQ(dlg.DWMakeWineDesk->Left, 380);
    EXPECT_TRUE(dlg.DBMateria->Visible && !dlg.DBDrug->Visible);
    const uint8_t kinds[] = {8, 13, 9, 12, 8, 8, 8};
    for (size_t t = 0; t < 7; ++t)
        if (t != 1) Lay(t, kinds[t], int32_t(t) + 10);
    ItemExtras.WineSlots[3] = TClientItem{};
    Desk().DStartMakeWineClick();
    EXPECT_FALSE(Desk().Brewing()) << "the jar is missing";
    Lay(3, 12, 13);
    Desk().DMakeWineHelpClick();
    EXPECT_FALSE(dlg.DBMateria->Visible);
    Desk().DStartMakeWineClick();
    ASSERT_TRUE(Desk().Brewing());
    EXPECT_FALSE(dlg.DBMateria->Visible) << "the slots stay hidden";
    Desk().DMakeWineDeskCloseClick();
    EXPECT_TRUE(Desk().Shown()) << "no closing while brewing";
    Frames(dlg.DWMakeWineDesk, 18);
    ExpectNothingSent();
    Frames(dlg.DWMakeWineDesk, 1);
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 20104);
    EXPECT_EQ(sent[0].header.series, 0);
    EXPECT_EQ(sent[0].body, "10/0/12/13/14/15/16");
    EXPECT_FALSE(Desk().Brewing());

    Plain(20106, 0, 2, 0, 0);
    EXPECT_TRUE(Desk().Shown()) << "mode 2 is no mode";
    Plain(20106, 0, 0, 0, 0);
    EXPECT_FALSE(Desk().Shown() || dlg.DItemBag->Visible);
    EXPECT_TRUE(ItemExtras.WineSlots[0].IsEmpty());
    EXPECT_FALSE(InBag("Stuff", 10)) << "the ingredients are used up";
}

// The server may end the brewing before the jar animation does: the next desk takes ingredients at
// once, and the old animation sends nothing.
TEST_F(MakeWineDeskTest, AnAnswerDuringTheAnimationEndsTheBrewing) {
    const uint16_t answers[] = {20106, 20108};
    for (const uint16_t answer : answers) {
        SCOPED_TRACE(answer);
        Plain(20103, 0, 0, 0, 0, "Brewer");
        const uint8_t kinds[] = {8, 13, 9, 12, 8, 8, 8};
        for (size_t t = 0; t < 7; ++t) Lay(t, kinds[t], int32_t(t) + 10);
        Desk().DStartMakeWineClick();
        ASSERT_TRUE(Desk().Brewing());
        Frames(dlg.DWMakeWineDesk, 5);
        Plain(answer, 0, 0, 0, 0);
        EXPECT_FALSE(Desk().Shown());
        EXPECT_FALSE(Desk().Brewing());

        Plain(20103, 0, 0, 0, 0, "Brewer");
        Lay(0, 8, 30);
        EXPECT_FALSE(ItemExtras.WineSlots[0].IsEmpty()) << "the new desk takes an ingredient at once";
        Frames(dlg.DWMakeWineDesk, 25);
        ExpectNothingSent();
        Plain(20108, 0, 0, 0, 0);
    }
}

TEST_F(MakeWineDeskTest, MedicinalWineNeedsAllThreeAndTheAnswerSpendsTheSentOnesAfterAClose) {
    Plain(20103, 0, 2, 0, 0, "Brewer");
    Plain(20103, 0, 1, 0, 0, "");
    EXPECT_FALSE(Desk().Shown());
    Plain(20103, 0, 1, 0, 0, "Healer");
    EXPECT_TRUE(Desk().Shown() && dlg.DBDrug->Visible && !dlg.DBMateria->Visible);
    EXPECT_EQ(DrinkState.DrinkNpcName, "Healer");
    Lay(0, 14, 1, true);
    Lay(1, 60, 2, true);
    form_->DrinkArea().SendMakeWineItems();
    ExpectNothingSent();
    Lay(2, 12, 3, true);
    form_->DrinkArea().SendMakeWineItems();
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.series, 1);
    EXPECT_EQ(sent[0].body, "1/2/3");
    Desk().DMakeWineDeskCloseClick();
    EXPECT_FALSE(Desk().Shown());
    EXPECT_TRUE(InBag("Stuff", 1) && InBag("Stuff", 3)) << "the close shows the sent ingredients again";
    Plain(20108, 0, 1, 0, 0);
    EXPECT_TRUE(ItemExtras.MedicinalSlots[0].IsEmpty() && !InBag("Stuff", 1) && !InBag("Stuff", 3));
}

// The desk shows the slots of its mode only: opened in the other mode, it gives what lies in the first
// mode's slots back to the bag instead of keeping it where no window shows it.
TEST_F(MakeWineDeskTest, OpenedInTheOtherModeTheDeskGivesTheFirstModesIngredientsBack) {
    Plain(20103, 0, 0, 0, 0, "Brewer");
    Lay(0, 8, 1);
    Lay(2, 9, 2);
    Plain(20103, 0, 1, 0, 0, "Healer");
    EXPECT_TRUE(InBag("Stuff", 1) && InBag("Stuff", 2));
    EXPECT_TRUE(ItemExtras.WineSlots[0].IsEmpty() && ItemExtras.WineSlots[2].IsEmpty());

    Lay(0, 14, 3, true);
    Plain(20103, 0, 1, 0, 0, "Healer");
    EXPECT_EQ(ItemExtras.MedicinalSlots[0].Serial(), 3) << "the same mode keeps its slots";
    EXPECT_FALSE(InBag("Stuff", 3));
    Plain(20103, 0, 0, 0, 0, "Brewer");
    EXPECT_TRUE(InBag("Stuff", 3));
    EXPECT_TRUE(ItemExtras.MedicinalSlots[0].IsEmpty());
}

// A waiting 20104 keeps what it sent through a desk opened in the other mode; its answer uses that up
// and gives back what the other mode's slots hold, which it did not send.
TEST_F(MakeWineDeskTest, TheOtherModeShowsWhatTheBrewingRequestSentInTheBagUntilItsAnswer) {
    Plain(20103, 0, 0, 0, 0, "Brewer");
    const uint8_t kinds[] = {8, 13, 9, 12, 8, 8, 8};
    for (size_t t = 0; t < 7; ++t) Lay(t, kinds[t], int32_t(t) + 10);
    Desk().DStartMakeWineClick();
    Frames(dlg.DWMakeWineDesk, 19);
    ASSERT_EQ(TakeSent().size(), 1u);
    Plain(20103, 0, 1, 0, 0, "Healer");
    for (int32_t s = 10; s < 17; ++s) EXPECT_TRUE(InBag("Stuff", s)) << s;
    for (const TClientItem& slot : ItemExtras.WineSlots) EXPECT_TRUE(slot.IsEmpty());
    Lay(0, 14, 30, true);
    Plain(20106, 0, 0, 0, 0);
    EXPECT_FALSE(Desk().Shown());
    for (int32_t s = 10; s < 17; ++s) EXPECT_FALSE(InBag("Stuff", s)) << "used up: " << s;
    for (const TClientItem& slot : ItemExtras.WineSlots) EXPECT_TRUE(slot.IsEmpty());
    EXPECT_TRUE(InBag("Stuff", 30) && ItemExtras.MedicinalSlots[0].IsEmpty()) << "not sent: back in the bag";
}

// A brewing the server leaves unanswered: the desk closed gives its ingredients back, and the next
// brewing starts only once the first's answer time has run out (read across 2^31 and the wrap of the
// tick); its answer uses up its own ingredients, and the first's stay the player's.
TEST_F(MakeWineDeskTest, ABrewingLeftUnansweredLeavesTheNextItsOwnAnswer) {
    for (const uint32_t start : {10000u, 0x80000000u - 2000u, 0u - 2000u}) {
        SCOPED_TRACE(start);
        clock_.Set(start);
        ItemTables.BagSlots.fill(TClientItem{});
        ItemExtras.BrewSent.Reset();
        const auto lay = [&](int32_t first) {
            Plain(20103, 0, 1, 0, 0, "Healer");
            Lay(0, 14, first, true);
            Lay(1, 60, first + 1, true);
            Lay(2, 12, first + 2, true);
        };
        lay(1);
        Desk().DStartMakeWineClick();
        Frames(dlg.DWMakeWineDesk, 19);
        ASSERT_EQ(TakeSent().size(), 1u);
        Desk().DMakeWineDeskCloseClick();
        lay(11);
        Desk().DStartMakeWineClick();
        Frames(dlg.DWMakeWineDesk, 19);
        ExpectNothingSent();
        clock_.Advance(TDrinkArea::kAnswerMs);
        Desk().DStartMakeWineClick();
        Frames(dlg.DWMakeWineDesk, 19);
        const std::vector<SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, "11/12/13");
        Plain(20106, 0, 1, 0, 0);
        for (int32_t s : {11, 12, 13}) EXPECT_FALSE(InBag("Stuff", s)) << "used up: " << s;
        for (int32_t s : {1, 2, 3}) EXPECT_TRUE(InBag("Stuff", s)) << "left unanswered: " << s;
        EXPECT_TRUE(ItemExtras.BrewSent.Waiting.empty());
    }
}

// The desk left open after a brewing left unanswered holds what it sent only while the server may
// still answer: then its start sends again.
TEST_F(MakeWineDeskTest, ABrewingLeftUnansweredFreesTheOpenDesk) {
    Plain(20103, 0, 1, 0, 0, "Healer");
    Lay(0, 14, 1, true);
    Lay(1, 60, 2, true);
    Lay(2, 12, 3, true);
    const auto start = [&] {
        form_->DrinkArea().EndTurnedDownHolds();
        Desk().DStartMakeWineClick();
        Frames(dlg.DWMakeWineDesk, 19);
    };
    start();
    ASSERT_EQ(TakeSent().size(), 1u);
    start();
    ExpectNothingSent();
    clock_.Advance(TDrinkArea::kAnswerMs);
    start();
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "1/2/3");
}

}  // namespace
}  // namespace vq::test

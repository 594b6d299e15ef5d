// The dialog form's shared routines: the painters' counters on the manual clock, hiding and bringing
// back the native edits, the open and toggle routines, the small-button painter and the name tables.
#include <algorithm>

#include "core/EdChat.h"
#include "core/IdPassWin1.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/state/StateWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "dialogs/state/AdjustAbilityWindow.h"
#include "dialogs/trade/DealNotice.h"
#include "engine/EngImpl.h"
#include "platform/forms/FormManager.h"
#include "platform/text/Gbk.h"
#include "world/MShareItems.h"

namespace vq::test {
namespace {

// Checks the dialog form's shared routines against state that many windows use, such as ItemAnim,
// Bonus, ItemTables and Merchant. Tests of time set or advance the fixture's clock by hand and
// then call the counter routines or paint, so each period is checked to the millisecond. Tests of
// looks paint one control on a black frame and search the resulting pixels for known colours or
// compare a single pixel. The remaining tests call open, toggle and hide routines and read the
// visible flags and saved values they leave.
class HelpersTest : public DialogFixture {
protected:
    void TearDown() override {
        DialogFixture::TearDown();
    }

    // The back buffer after painting one control on black.
    std::vector<uint32_t> Paint(engine::TEngDConTrol* control) {
        // ASSERT_TRUE would not compile here, because it returns without a value and this function
        // returns a vector.
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF000000);
        control->PaintTree(2);
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        // The pixels are copied out, so a frame kept by a test stays unchanged when the next
        // control is painted. Pixel (x, y) is at index y * 800 + x.
        return {device.BackBuffer(), device.BackBuffer() + size_t(800) * 600};
    }
};

TEST_F(HelpersTest, CountersAdvanceOnlyAfterTheirPeriod) {
    // All four start ticks are set to the same moment, so the periods below are counted from one
    // common start.
    ItemAnim.ItemGlowTick = ItemAnim.ItemFlashTick = dlg->Blink500Tick = dlg->Blink200Tick = clock.NowMs();
    const auto tick = [&] {
        dlg->ItemLightTimeImg();
        dlg->ItemLightTimeImg();  // a second painter in the same frame changes nothing
        dlg->ItemFlashTime();
        dlg->typeTimeimg();
    };
    tick();
    EXPECT_EQ(ItemAnim.ItemGlowFrame, 0);
    clock.Advance(200);
    tick();
    EXPECT_EQ(ItemAnim.ItemGlowFrame, 0) << "200 ms is not more than 200 ms";
    // At 201 ms the 200 ms counters take one step, and only one although the glow routine runs
    // twice per tick. Blink500 has to wait for its own period.
    clock.Advance(1);
    tick();
    EXPECT_EQ(ItemAnim.ItemGlowFrame, 1);
    EXPECT_EQ(ItemAnim.ItemFlash8, 1);
    EXPECT_EQ(ItemAnim.ItemFlashLong, 1);
    EXPECT_EQ(dlg->Blink200, 1);
    EXPECT_EQ(dlg->Blink500, 0);
    // This makes 501 ms since the start, just enough for Blink500. For Blink200 it is 300 ms since
    // its last step at 201 ms, so it flips from 1 back to 0.
    clock.Advance(300);
    tick();
    EXPECT_EQ(dlg->Blink500, 1) << "501 ms after the start";
    EXPECT_EQ(dlg->Blink200, 0);

    // Where each counter wraps.
    ItemAnim.ItemGlowFrame = 5, ItemAnim.ItemFlash8 = 7, ItemAnim.ItemFlashLong = 9999999;
    // One more step from the highest value must give 0, so the glow runs through 0 to 5, the short
    // flash through 0 to 7 and the long one through 0 to 9999999.
    clock.Advance(201);
    tick();
    EXPECT_EQ(ItemAnim.ItemGlowFrame, 0);
    EXPECT_EQ(ItemAnim.ItemFlash8, 0);
    EXPECT_EQ(ItemAnim.ItemFlashLong, 0);
    // One below the highest value must still step up to it, which rules out a wrap that comes one
    // step early.
    ItemAnim.ItemGlowFrame = 4, ItemAnim.ItemFlash8 = 6, ItemAnim.ItemFlashLong = 9999998;
    clock.Advance(201);
    tick();
    EXPECT_EQ(ItemAnim.ItemGlowFrame, 5);
    EXPECT_EQ(ItemAnim.ItemFlash8, 7);
    EXPECT_EQ(ItemAnim.ItemFlashLong, 9999999);
}

TEST_F(HelpersTest, FlashCountersGoOnAcrossTheTickWrap) {
    // The clock goes from 0xFFFFFF00 to 0x100. The unsigned difference is still 0x200, or 512 ms,
    // and so more than the period, whereas comparing the two ticks directly would put the new one
    // before the old.
    clock.Set(0xFFFFFF00u);
    ItemAnim.ItemFlashTick = clock.NowMs();
    clock.Advance(0x200);  // past the wrap of the 32-bit tick
    dlg->ItemFlashTime();
    EXPECT_EQ(ItemAnim.ItemFlash8, 1);
}

TEST_F(HelpersTest, OnlyTheVisibleEditsAreHiddenAndBroughtBack) {
    window::HeadlessWindow window;
    forms::FormManager manager{&window};
    TForm4 chat{manager};
    TForm7 login{manager};
    chat.Show();
    dlg->HideVisibleEdits();
    EXPECT_FALSE(chat.Visible());
    EXPECT_EQ(dlg->HiddenEdits, std::vector<forms::Form*>{&chat});
    dlg->RestoreHiddenEdits();
    EXPECT_TRUE(chat.Visible());
    EXPECT_FALSE(login.Visible()) << "it was hidden before";
    // A second modal dialog starts from an empty list.
    login.Show();
    chat.Hide();
    dlg->HideVisibleEdits();
    EXPECT_EQ(dlg->HiddenEdits, std::vector<forms::Form*>{&login});
}

TEST_F(HelpersTest, OpenAndToggleRoutines) {
    // Group 1 and a visible State5 are left over on purpose, so that opening has to put the window
    // back to the first group.
    dlg->StateWindow().StatePage = 0;
    dlg->StateWindow().StateTabGroup = 1;
    dlg->State5->Visible = true;
    dlg->StateWindow().ToggleStateWindow();
    EXPECT_TRUE(dlg->DStateWin->Visible);
    EXPECT_EQ(dlg->StateWindow().StateTabGroup, 0);
    EXPECT_TRUE(dlg->DSWWeapon->Visible) << "the equipment page shows its slots";
    EXPECT_FALSE(dlg->State5->Visible);
    // The same call now closes the window. With page 4 current, the equipment slot is hidden but
    // DAttfashi is expected to be visible afterwards.
    dlg->StateWindow().StatePage = 4;
    dlg->StateWindow().ToggleStateWindow();
    EXPECT_FALSE(dlg->DStateWin->Visible);
    EXPECT_FALSE(dlg->DSWWeapon->Visible);
    EXPECT_TRUE(dlg->DAttfashi->Visible);

    // The belt is already shown, so this checks that showing the bar leaves it alone and that
    // hiding the bar takes the belt with it.
    dlg->DBeltDlg->Visible = true;
    dlg->BottomBar().Show(true);
    EXPECT_TRUE(dlg->DBottom->Visible);
    EXPECT_TRUE(dlg->DBeltDlg->Visible);
    dlg->BottomBar().Show(false);
    EXPECT_FALSE(dlg->DBottom->Visible);
    EXPECT_FALSE(dlg->DBeltDlg->Visible);

    Bonus.BonusPoints = 7;
    Bonus.BonusDistribution.DC = 3;
    dlg->AdjustAbility().Open();
    EXPECT_TRUE(dlg->DAdjustAbility->Visible);
    EXPECT_EQ(dlg->DAdjustAbility->Left, 303);
    EXPECT_EQ(dlg->DAdjustAbility->Top, 104);
    EXPECT_EQ(Bonus.BonusPointsSaved, 7);
    EXPECT_EQ(Bonus.BonusDistribution.DC, 0);
    // Opening it again while open keeps what is being edited.
    Bonus.BonusPoints = 5;
    Bonus.BonusDistribution.DC = 2;
    dlg->DAdjustAbility->Left = 10;
    dlg->AdjustAbility().Open();
    // A fresh opening would have saved 5, cleared DC to 0 and moved the window back to 303, so
    // each of these three values shows that the second call left the edit alone.
    EXPECT_EQ(Bonus.BonusPointsSaved, 7);
    EXPECT_EQ(Bonus.BonusDistribution.DC, 2);
    EXPECT_EQ(dlg->DAdjustAbility->Left, 10);
}

TEST_F(HelpersTest, OpeningTheBagTidiesIt) {
    TClientItem sword;
    sword.Std.SetName("sword");
    // The same name and serial number in three slots make the entries copies of one item. Tidying
    // keeps the one in the lowest slot, 10, and empties 20 and 47.
    sword.SetSerial(42);
    ItemTables.BagSlots[10] = sword;
    ItemTables.BagSlots[20] = sword;
    ItemTables.BagSlots[47] = sword;
    dlg->DItemBag->OnDirectPaint = [](engine::TEngDConTrol*, int32_t) {};  // the bag window built
    dlg->ToggleItemBag();
    EXPECT_TRUE(dlg->DItemBag->Visible);
    EXPECT_FALSE(ItemTables.BagSlots[10].IsEmpty());
    EXPECT_TRUE(ItemTables.BagSlots[20].IsEmpty());
    EXPECT_TRUE(ItemTables.BagSlots[47].IsEmpty());
    // Slot 10 still holds the sword, so this is a duplicate again and would vanish if closing
    // tidied too.
    ItemTables.BagSlots[47] = sword;
    dlg->ToggleItemBag();
    EXPECT_FALSE(dlg->DItemBag->Visible);
    EXPECT_FALSE(ItemTables.BagSlots[47].IsEmpty()) << "closing the bag tidies nothing";
}

TEST_F(HelpersTest, SmallButtonsShowTheirPictureOnlyWhilePressedOrTheirCategoryIsCurrent) {
    for (const char* name : {"DGrpDlgClose", "DShopBuy", "DHeroOrder", "DbtThere", "dbtCity", "CallHero", "DShopHair"})
        EXPECT_TRUE(static_cast<bool>(dlg->ControlByName(name)->OnDirectPaint)) << name;
    EXPECT_EQ(dlg->DShopHair->Tag, 6);

    const auto hasPicture = [](const std::vector<uint32_t>& frame) {
        return std::count(frame.begin(), frame.end(), 0xFF3070C0u) > 0;  // the fill of the OK face
    };
    const auto hasLabel = [](const std::vector<uint32_t>& frame) {
        return std::count(frame.begin(), frame.end(), 0xFFFFFFFFu) > 0;
    };
    for (engine::TEngDButton* b : {dlg->DShopDecorate, dlg->DShopSupplies, dlg->DHeroOrder}) {
        // All three buttons get the same face, so its fill colour in a frame tells that the
        // picture was drawn, and pure white tells that a label was.
        b->UseLibraryImage(skin.get(), kOkFace);
        b->Left = 100, b->Top = 100;
    }
    dlg->DShop->Left = dlg->DShop->Top = 0;
    dlg->DLevelOrder->Left = dlg->DLevelOrder->Top = 0;
    Merchant.ShopCategory = 0;
    const auto current = Paint(dlg->DShopDecorate);
    EXPECT_TRUE(hasPicture(current));
    EXPECT_TRUE(hasLabel(current));
    const auto other = Paint(dlg->DShopSupplies);
    EXPECT_FALSE(hasPicture(other));
    EXPECT_TRUE(hasLabel(other)) << "a tab always shows its label";
    // The category is still 0, so only the press can bring up the picture now.
    dlg->DShopSupplies->Pressed = true;
    EXPECT_TRUE(hasPicture(Paint(dlg->DShopSupplies)));
    // Only the tabs follow the category: a ranking button with Tag 1 stays up.
    dlg->DHeroOrder->Tag = 1;
    const auto ranking = Paint(dlg->DHeroOrder);
    EXPECT_FALSE(hasPicture(ranking));
    EXPECT_FALSE(hasLabel(ranking));
    dlg->DHeroOrder->Pressed = true;
    EXPECT_TRUE(hasPicture(Paint(dlg->DHeroOrder)));
}

// A notice that no library gives a picture still blinks once a second: its face in the lit half of a
// second is not its face in the other half.
TEST_F(HelpersTest, ANoticeWithoutAPictureBlinks) {
    // The casts give both pointers the common base type, without which the braced list has no
    // single element type to loop over.
    for (TRequestNoticeWindow* notice : {static_cast<TRequestNoticeWindow*>(&dlg->DealNotice()),
                                         static_cast<TRequestNoticeWindow*>(&dlg->ChallengeNotice())}) {
        // 2147484000 divides evenly by 1000, yet lies above 2147483648. Read as a signed number it
        // would be negative, and so would its remainder within a second.
        clock.Set(2147484000u);  // a tick past 2^31 at the start of a second
        notice->ShowNotice("Bob");
        engine::TEngDButton* button = notice == &dlg->DealNotice() ? dlg->dbtTryDeal : dlg->dbtChallenge;
        ASSERT_FALSE(button->HasPicture());
        const auto face = [&] {
            const std::vector<uint32_t> frame = Paint(button);
            // One pixel near the lower left corner, 4 in from the left and 4 up from the bottom
            // edge, stands for the whole face.
            return frame[size_t(button->Top + button->Height - 4) * 800 + size_t(button->Left + 4)];
        };
        const uint32_t lit = face();
        clock.Advance(500);
        EXPECT_EQ(face(), lit) << "still the lit half at 500 ms";
        // The lit part runs from 0 to 500 ms inclusive and the dark part from 501 to 999, so the
        // next 499 ms end exactly on the new second.
        clock.Advance(1);
        const uint32_t dark = face();
        EXPECT_NE(dark, lit);
        clock.Advance(499);
        EXPECT_EQ(face(), lit) << "lit again with the next second";
    }
}

TEST_F(HelpersTest, NameTables) {
    // GbkText converts the UTF-8 literal, so both sides are compared in the encoding of the table.
    EXPECT_EQ(AbilityNames.front(), GbkText(u8"攻击点"));
    EXPECT_EQ(AbilityNames.back(), GbkText(u8"敏捷点"));
    EXPECT_EQ(EmoteNames[0], GbkText(u8"可爱"));
    EXPECT_EQ(EmoteNames[8], GbkText(u8"难过"));  // row 1, column 0
    // With eight names to a row, 39 is row 4, column 7.
    EXPECT_EQ(EmoteNames[39], GbkText(u8"便便"));
}

}  // namespace
}  // namespace vq::test

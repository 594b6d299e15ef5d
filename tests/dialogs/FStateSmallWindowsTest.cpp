// The small windows: revive buttons, the progress window's bar and figure, the deleted characters
// and their restore, the check-number request; and the press on the bottom bar's chat area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EdChat.h"
#include "core/NativeForms.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "dialogs/login/RecoverChrWindow.h"
#include "engine/EngImpl.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/forms/FormManager.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShareItems.h"
#include "world/MShareWorld.h"

namespace vq::test {
namespace {

// Counted by exact value, so the test pictures must not use the text colours.
constexpr uint32_t kBarColour = 0xFF30C050, kPercentRed = 0xFFFF0000, kYellow = 0xFFFFFF00;

// Drives the small windows through a real engine and a recording main form: handlers are called
// directly, then the test reads the drawn frame, the requests sent, or the shared state they
// changed.
class SmallWindowsTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        tools::FixturePictures plan(196);
        // Frame and fill share one colour so that every pixel of the bar counts. At 100 x 10, one
        // percent is one column of 10 pixels.
        plan[194] = Framed(100, 10, kBarColour, kBarColour);
        plan[195] = Framed(512, 60, 0xFF303030, 0xFF808080);
        // The library and item files are written before FormCreate and OpenImageLibraries run.
        OpenLibrary("Vq/GamePlan.qil", plan);
        folder.Write("Vq/StdItem.txt", tools::StdItemLine(1, "potion", {}) + "\r\n");
        mainForm->FormCreate();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();
        // Set by hand, as no picture gives the bar its height here. On a 600 high screen the bar
        // then starts at 463, and the chat rows, 22 lower, at 485.
        dlg->DBottom->Height = 137;
    }
    void TearDown() override {
        // The libraries are freed while the base fixture's engine still runs.
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    std::vector<uint32_t> Draw(engine::TEngDConTrol* control) {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF000000);
        control->PaintTree(2);
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        return {device.BackBuffer(), device.BackBuffer() + size_t(800) * 600};
    }
    // Counts exact matches over whole rows, from top up to but not including bottom. Blended edges
    // of letters do not match, so text is tested with "more than zero" and only the solid bar with
    // an exact number.
    static int Count(const std::vector<uint32_t>& frame, uint32_t colour, int top = 0, int bottom = 600) {
        return int(std::count(frame.begin() + top * 800, frame.begin() + bottom * 800, colour));
    }
    // The requests sent so far as their headers and decoded bodies; forgets them.
    std::vector<std::pair<tools::GateHeader, std::string>> Sent() {
        std::vector<std::pair<tools::GateHeader, std::string>> requests;
        for (const std::string& frame : mainForm->sent) {
            // Starts at 1 to pass the opening mark, then skips the number after it, however many
            // digits it has.
            const size_t at = frame.find_first_not_of("0123456789", 1);
            // Leaves out the frame's closing character; the first 32 characters are the header and
            // the rest is the body.
            const std::string payload = frame.substr(at, frame.size() - at - 1);
            requests.push_back({tools::GateDecodeHeader(payload), tools::GateSixBitDecode(payload.substr(32))});
        }
        mainForm->sent.clear();
        return requests;
    }
    TDrawScreen& Board() { return mainForm->DrawScreen(); }

    app::Application application;
    window::HeadlessWindow headless;
    // Takes the address of headless, and chatLine takes the manager, so these members must keep
    // this order.
    forms::FormManager manager{&headless};
    TForm4 chatLine{manager};
};

TEST_F(SmallWindowsTest, TheReviveButtonsAskForTheirPlaceAndHideTheWindow) {
    struct Case {
        engine::TEngDButton* button;
        int32_t place;
    };
    for (const Case& c : {Case{dlg->DbtThere, 1}, Case{dlg->dbtCity, 2}}) {
        // Shown anew in each round, since the click before has hidden it.
        dlg->DWinRealive->SetVisible(true);
        c.button->OnClick(c.button, 0, 0);
        EXPECT_FALSE(dlg->DWinRealive->Visible);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].first.ident, 1060);
        // The chosen place travels in the header's recog field: 1 for DbtThere, 2 for dbtCity.
        EXPECT_EQ(sent[0].first.recog, c.place);
    }
    dlg->DCheckNumChange->OnClick(dlg->DCheckNumChange, 0, 0);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first.ident, 20099);
}

TEST_F(SmallWindowsTest, TheProgressWindowDrawsItsBarPercentageAndText) {
    dlg->DWinStone->UseLibraryImage(ImageLibrary(LibSlot::GamePlan), 195);
    dlg->DWinStone->SetVisible(true);
    // The figure and the text are looked for in bands relative to this edge: 12 rows above it, and
    // rows 13 to 28 below it.
    const int top = dlg->DWinStone->Top;
    WorldInfo.StoneWindowState = 0;
    std::vector<uint32_t> frame = Draw(dlg->DWinStone);
    EXPECT_EQ(Count(frame, kBarColour), 0) << "an empty bar";
    EXPECT_GT(Count(frame, kPercentRed, top - 12, top), 0) << "\"0%\" above the window";

    WorldInfo.StoneWindowState = 50;
    WorldInfo.StoneText = "digging";
    frame = Draw(dlg->DWinStone);
    // 50 of the picture's 100 columns, each 10 pixels high, make 500.
    EXPECT_EQ(Count(frame, kBarColour), 50 * 10) << "half the bar";
    // The window's own picture holds only greys, so white can come only from the text.
    EXPECT_GT(Count(frame, 0xFFFFFFFF, top + 13, top + 29), 0) << "the text in white";
}

TEST_F(SmallWindowsTest, ADeletedCharacterIsRestoredOnlyOnceARowIsChosen) {
    LoginStage.DeletedChrList = {{"Ann"}, {"Bob"}};
    dlg->dwRecoverChr->SetVisible(true);
    dlg->RecoverChr().btnRecoverClick();
    EXPECT_TRUE(Sent().empty()) << "no row chosen yet";
    // Row 5 of a two-entry list must count as no choice, not read past the end.
    dlg->RecoverChr().dgrdRecoverNameGridSelect(0, 5);
    dlg->RecoverChr().btnRecoverClick();
    EXPECT_TRUE(Sent().empty()) << "a row without a character";
    EXPECT_EQ(Count(Draw(dlg->dwRecoverChr), kYellow), 0);

    dlg->RecoverChr().dgrdRecoverNameGridSelect(0, 1);
    EXPECT_GT(Count(Draw(dlg->dwRecoverChr), kYellow), 0) << "the chosen name is marked";
    mainForm->Account = "acct";
    dlg->RecoverChr().btnRecoverClick();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first.ident, 106);
    // The account and the name from row 1, joined by a slash.
    EXPECT_EQ(sent[0].second, "acct/Bob");
    EXPECT_FALSE(dlg->dwRecoverChr->Visible);
    // Sending uses up the list as well as closing the window.
    EXPECT_TRUE(LoginStage.DeletedChrList.empty());

    // A choice does not outlive its window: the next list starts without one.
    LoginStage.DeletedChrList = {{"Cy"}};
    dlg->dwRecoverChr->SetVisible(true);
    dlg->RecoverChr().dgrdRecoverNameGridSelect(0, 0);
    // Closed by its button with row 0 still chosen. Had that choice survived, the recover click
    // below would ask for "Dee", who is now in row 0.
    dlg->btnRecvChrClose->OnClick(dlg->btnRecvChrClose, 0, 0);
    LoginStage.DeletedChrList = {{"Dee"}};
    dlg->dwRecoverChr->SetVisible(true);
    dlg->RecoverChr().btnRecoverClick();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SmallWindowsTest, APressOnTheChatAreaWhispersToTheSenderOfTheRowItShows) {
    struct Case {
        const char* what;
        std::vector<std::string> pinned;
        int x, y;  // H = 600, the bar 137 high: rows from y 485, 12 pixels each
        bool ctrl;
        const char* text;
    };
    const Case cases[] = {
        {"the first row", {}, 300, 485, false, "/Alice "},
        {"dividers before the name are skipped", {}, 566, 497, false, "/Bob "},
        {"Ctrl takes the whole line", {}, 208, 485, true, "/Alice: hi "},
        {"left of the area", {}, 207, 485, false, "kept"},
        {"right of the rows", {}, 567, 485, false, "kept"},
        {"a row past the last line", {}, 300, 521, false, "kept"},
        {"the line under the last row", {}, 300, 557, false, "kept"},
        {"a pinned line", {"Notice: pinned"}, 300, 485, false, "/Notice "},
        {"a line under one pinned line", {"Notice: pinned"}, 300, 521, false, "/Carol "},
        {"Ctrl under one pinned line", {"Notice: pinned"}, 300, 521, true, "/Carol[g]: yo "},
        {"the second pinned line", {"Notice: a", "Warden: b"}, 300, 497, false, "/Warden "},
        {"the last line under two pinned lines", {"Notice: a", "Warden: b"}, 300, 533, false, "/Carol "},
    };
    // Three lines fill rows 0 to 2, so y 521, row 3, is empty until a line is pinned. The names
    // end at different marks: a colon, an equals sign and a bracket.
    Board().ChatLines = {{"Alice: hi", 0xFFFFFF, 0}, {"(!Bob=shouts", 0xFFFFFF, 0}, {"Carol[g]: yo", 0xFFFFFF, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board().ChatPlainLines = c.pinned;
        Board().ChatTopSmall = 0;
        // A known text, so that a press which must do nothing can be told from one that writes.
        chatLine.EdChat.SetText("kept");
        dlg->BottomBar().DBottomMouseDown(c.ctrl ? window::kCtrl : 0, c.x, c.y);
        EXPECT_EQ(chatLine.EdChat.Text(), c.text);
    }
}

TEST_F(SmallWindowsTest, ABagItemDroppedOnTheChatAreaGoesBackToTheBag) {
    TClientItem potion;
    potion.Std.SetName("belt potion");
    // Index 2 marks the item as taken from the belt; the sword below comes from index 20.
    ItemTables.CarriedItem = {2, potion};
    ItemTables.CarriedItemActive = true;
    dlg->BottomBar().DBottomMouseDown(0, 300, 500);
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "a belt item stays carried";

    TClientItem sword;
    sword.Std.SetName("bag sword");
    sword.Std.SetKind(5);
    sword.SetSerial(6);
    ItemTables.CarriedItem = {20, sword};
    // One pixel left of the area, which starts at 208 for drops as it does for whispers.
    dlg->BottomBar().DBottomMouseDown(0, 207, 500);
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "outside the chat area";
    // Drops are accepted further out than whispers: 582 is right of the last whisper column, 566,
    // and 578 is below the last chat row.
    dlg->BottomBar().DBottomMouseDown(0, 582, 578);
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    // The hand has to be emptied along with the return, or the item would exist twice.
    EXPECT_TRUE(ItemTables.CarriedItem.Item.IsEmpty());
    // It lands in slot 6, not at the index 20 it was carried from.
    EXPECT_EQ(ItemTables.BagSlots[6].Serial(), 6);
    EXPECT_TRUE(mainForm->sent.empty()) << "announcing the item sends nothing";
}

}  // namespace
}  // namespace vq::test

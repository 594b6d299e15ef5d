// The login window's buttons and the server-selection window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/ChgPass.h"
#include "core/IdPassWin1.h"
#include "core/NativeFormsFixture.h"
#include "core/NewAccount.h"
#include "dialogs/FState.h"
#include "engine/DrawEIImages.h"
#include "engine/EngFixture.h"
#include "engine/EngVorn3QIL.h"
#include "lib/GateCodec.h"
#include "lib/ImageLibraryWriter.h"
#include "platform/app/Application.h"
#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"
#include "support/DialogFormScope.h"
#include "support/TempFolder.h"
#include "world/GameState.h"
#include "world/MShare.h"

using namespace vq;

namespace {

// Runs the login form's button handlers without an engine: each test fills LoginStage or the
// native windows, calls a handler through Click, then reads the form, the frames recorded in
// main->sent, or the application's state. The manager that the native windows take comes from the
// base fixture.
struct LoginDialogsTest : native_test::NativeFormsTest {
    ~LoginDialogsTest() override {
        // A destructor body runs before the members are destroyed, so the global state is reset
        // while the form and the main form still exist.
        ResetGameState();
    }

    // Calls the handler directly at (0, 0), with no hit test, so a hidden button can be clicked
    // too.
    void Click(engine::TEngDButton* button) { button->OnClick(button, 0, 0); }

    app::Application application;
    test::DialogFormScope dialogs;
    // Refers into dialogs, so it has to be declared after it.
    TFrmDlg& dlg = dialogs.dlg;
    std::unique_ptr<native_test::RecordingMainForm> main = MakeMainForm();
};

TEST_F(LoginDialogsTest, ServerButtonsShowOnePerServerAtTheirPlaces) {
    // The cases run in order on one form, so each also checks that the former layout is undone.
    // The full column is 45 pixels apart from 100; two servers use its third and fourth places,
    // 190 and 235. An empty list shows all six buttons, just as six servers do.
    struct Case {
        size_t servers;
        std::vector<int> tops;  // of the buttons shown, in order; the others are hidden
    } const cases[] = {
        {1, {204}},
        {3, {100, 145, 190}},  // a button moved for one server goes back to its place
        {2, {190, 235}},
        {5, {100, 145, 190, 235, 280}},
        {0, {100, 145, 190, 235, 280, 325}},
        {6, {100, 145, 190, 235, 280, 325}},
    };
    engine::TEngDButton* const buttons[] = {dlg.DSServer1, dlg.DSServer2, dlg.DSServer3,
                                            dlg.DSServer4, dlg.DSServer5, dlg.DSServer6};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.servers);
        LoginStage.ServerList.assign(c.servers, TServerEntry{"S", 1});
        // Hidden again for each case, so that finding it visible proves that this call showed it.
        dlg.DSelServerDlg->Visible = false;
        dlg.ShowServerSelection();
        EXPECT_TRUE(dlg.DSelServerDlg->Visible);
        std::vector<int> tops;
        for (engine::TEngDButton* button : buttons) {
            // Collecting only the visible buttons' tops lets one comparison check both how many
            // are shown and where.
            if (button->Visible) tops.push_back(button->Top);
        }
        EXPECT_EQ(tops, c.tops);
    }
}

TEST_F(LoginDialogsTest, AServerButtonSendsItsServerAndKeepsASafeName) {
    LoginStage.ServerList = {{GbkText(u8"一区"), 1}, {"..\\..\\evil", 2}};
    dlg.ShowServerSelection();
    Click(dlg.DSServer3);  // beyond the list: no name, nothing happens
    EXPECT_TRUE(main->sent.empty());
    EXPECT_TRUE(dlg.DSelServerDlg->Visible);

    Click(dlg.DSServer2);
    ASSERT_EQ(main->sent.size(), 1u);
    const std::string& frame = main->sent[0];
    // The header is the 32 characters after a two-character lead. The body starts at 34 and leaves
    // out the closing character, hence size - 34 - 1 = size - 35.
    EXPECT_EQ(tools::GateDecodeHeader(frame.substr(2, 32)).ident, 104);
    EXPECT_EQ(tools::GateSixBitDecode(frame.substr(34, frame.size() - 35)), "..\\..\\evil")
        << "the server gets its name as it gave it";
    // Only the part after the last backslash is kept locally, while the request above carried the
    // full name.
    EXPECT_EQ(LoginStage.ServerName, "evil");
    EXPECT_FALSE(dlg.DSelServerDlg->Visible);
}

TEST_F(LoginDialogsTest, ClosingTheServerChoiceEndsTheProgram) {
    dlg.DSelServerDlg->Visible = true;
    Click(dlg.DSSrvClose);
    EXPECT_FALSE(dlg.DSelServerDlg->Visible);
    // Ending is a state of the fixture's Application object, so the test itself runs on and can
    // read it.
    EXPECT_TRUE(application.Terminated()) << "it does not go back to the login window";
}

TEST_F(LoginDialogsTest, NewOpensAnEmptiedNewAccountWindowInPlaceOfTheLoginFields) {
    TForm7 fields(manager);
    TFrmNewAccount account(manager);
    account.EditAccount.SetText("old");
    account.EditQQ.SetText("12345");
    account.Edit2.SetText("13800000000");
    // Disabled beforehand to show that opening the window enables it again.
    account.ButtonOK.SetEnabled(false);
    bool seen = false;
    // Set before the click, because the window is open only while the handler runs: the callback
    // looks at it from inside and closes it, and the result is checked after Click returns.
    manager.SetModalFrame([&] {
        // The account and QQ fields are emptied, but Edit2 keeps its number; the login fields must
        // be hidden meanwhile.
        seen = account.Visible() && account.Modal() && !fields.Visible() && account.EditAccount.Text().empty() &&
               account.EditQQ.Text().empty() && account.Edit2.Text() == "13800000000" && account.ButtonOK.Enabled();
        account.Close();
    });
    fields.Show();
    Click(dlg.DLoginNew);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(account.Visible());
}

TEST_F(LoginDialogsTest, ChangePasswordOpensItsWindowModally) {
    TFrmChgPass change(manager);
    bool seen = false;
    // Same pattern as above: observe from within the modal frame, then close so that the click can
    // return.
    manager.SetModalFrame([&] {
        seen = change.Visible() && change.Modal();
        change.Close();
    });
    Click(dlg.DLoginChgPw);
    EXPECT_TRUE(seen);
}

}  // namespace

// The painters, drawn through a running engine.
class LoginPaintTest : public engine::EngFixture {
protected:
    // The two faces differ by 96 steps in green and in blue, far beyond Near's default tolerance
    // of 8, so a pixel matches at most one of them.
    static constexpr uint32_t kFace = 0xFF2040A0;
    static constexpr uint32_t kPressedFace = 0xFF20A040;

    void SetUp() override {
        ASSERT_TRUE(Start());
        fs::SetGameFolder(folder.Path().string());
        // Four entries make 3 a valid index; 0 and 1 stay empty. A face and its pressed form must
        // be neighbours, as the server buttons take the next picture.
        tools::FixturePictures pictures(4);
        pictures[2] = Solid(120, 30, kFace);
        pictures[3] = Solid(120, 30, kPressedFace);
        ASSERT_TRUE(tools::WriteLibraryFiles((folder.Path() / "Data" / "Prguse3.qzl").string(),
                                             tools::BuildCompressedLibrary(pictures, tools::DemoPalette(), {2, false})));
        // Relative to the game folder, so SetGameFolder has to come before the library is opened.
        library.FileName = "Data\\Prguse3.qzl";
        library.OpenLibrary();
        ImageDraw = std::make_unique<engine::TEiImageDraw>();
        ImageDraw->FontName = u"宋体";
        ImageDraw->FontSize = 12;
        ImageDraw->InitFonts();
    }
    void TearDown() override {
        // The drawing object goes before the engine it was set up under is torn down.
        ImageDraw.reset();
        ResetGameState();
        fs::SetGameFolder(".");
        EngFixture::TearDown();
    }

    static tools::FixturePicture Solid(int width, int height, uint32_t argb) {
        tools::FixturePicture picture;
        picture.width = width;
        picture.height = height;
        picture.argb.assign(size_t(width) * size_t(height), argb);
        return picture;
    }

    // The back buffer after the control painted itself on black.
    std::vector<uint32_t> Paint(engine::TEngDConTrol* control) {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        // On opaque black, any pixel the control leaves alone reads as colour 0.
        engine->Gfx_ClearTarget(0xFF000000);
        control->PaintTree(2);
        engine->Gfx_FinishScene();
        const uint32_t* p = Dev().BackBuffer();
        // Copies all 800 x 600 pixels, so a later Paint cannot change a frame already taken.
        return {p, p + size_t(800) * 600};
    }
    // Rows are 800 pixels long: (66, 101) is element 101 * 800 + 66 = 80866.
    static uint32_t At(const std::vector<uint32_t>& frame, int x, int y) { return frame[size_t(y) * 800 + size_t(x)]; }
    static bool Near(uint32_t pixel, uint32_t argb, int tolerance = 8) {
        // Compares the three colour bytes one by one; the alpha byte at shift 24 is ignored.
        for (int shift : {0, 8, 16}) {
            if (std::abs(int((pixel >> shift) & 0xFF) - int((argb >> shift) & 0xFF)) > tolerance) return false;
        }
        return true;
    }

    test::TempFolder folder;
    engine::TEngZvImages library;
};

TEST_F(LoginPaintTest, APressedServerButtonShowsTheNextPictureAndItsNameOneDownOneRight) {
    TFrmDlg dlg;
    LoginStage.ServerList = {{GbkText(u8"一区电信"), 1}};
    engine::TEngDButton* button = dlg.DSServer1;
    button->UseLibraryImage(&library, 2);
    button->Left = 65;
    button->Top = 100;
    struct Box {
        // Starts inside out, so a frame without the name leaves right < left, which the ASSERT_GE
        // below catches.
        int left = 800, top = 600, right = -1, bottom = -1;
    };
    // Where the name's colour shows inside the button.
    const auto nameBox = [&](const std::vector<uint32_t>& frame) {
        Box box;
        // The bounds are the button's own area: 120 x 30 at (65, 100) covers x 65 to 184 and y 100
        // to 129.
        for (int y = 100; y < 130; ++y) {
            for (int x = 65; x < 185; ++x) {
                if (!Near(At(frame, x, y), 0xFFF7EF8C, 24)) continue;
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    };
    const std::vector<uint32_t> up = Paint(button);
    button->Pressed = true;
    const std::vector<uint32_t> down = Paint(button);
    // One pixel inside the corner, where the face shows and not the name.
    EXPECT_TRUE(Near(At(up, 66, 101), kFace));
    EXPECT_TRUE(Near(At(down, 66, 101), kPressedFace));
    const Box a = nameBox(up), b = nameBox(down);
    ASSERT_GE(a.right, a.left) << "the name is drawn";
    // All four edges must move by one: the name is shifted whole, neither stretched nor cut.
    EXPECT_EQ(b.left, a.left + 1);
    EXPECT_EQ(b.right, a.right + 1);
    EXPECT_EQ(b.top, a.top + 1);
    EXPECT_EQ(b.bottom, a.bottom + 1);

    // The list has one entry, so the second button has a picture but no name to draw.
    dlg.DSServer2->UseLibraryImage(&library, 2);
    dlg.DSServer2->Top = 145;
    const std::vector<uint32_t> nameless = Paint(dlg.DSServer2);
    EXPECT_TRUE(Near(At(nameless, 100, 160), kFace)) << "a button beyond the list shows no name";
}

TEST_F(LoginPaintTest, LoginButtonsDrawTheirFaceOnlyWhilePressed) {
    TFrmDlg dlg;
    for (engine::TEngDButton* button : {dlg.DLoginOk, dlg.DLoginChgPw, dlg.DLoginNew, dlg.DLoginClose, dlg.DSSrvClose}) {
        button->UseLibraryImage(&library, 2);
        button->Left = 10;
        button->Top = 10;
        button->Pressed = false;
        EXPECT_EQ(At(Paint(button), 20, 20) & 0xFFFFFF, 0u);
        button->Pressed = true;
        // Picture 2 itself, not the next one as on a server button: here pressing decides whether
        // the face is drawn at all.
        EXPECT_TRUE(Near(At(Paint(button), 20, 20), kFace));
    }
}

TEST_F(LoginPaintTest, TheLoginWindowShowsTheVersionAtTheTopRight) {
    TFrmDlg dlg;
    const std::vector<uint32_t> frame = Paint(dlg.DLogIn);
    // Each yellow pixel falls into one of two counts: inside x 720 to 799, y 5 to 24, or anywhere
    // else. The second must stay at zero, so text that strays from the corner fails the test.
    int yellow = 0, elsewhere = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (!Near(At(frame, x, y), 0xFFFFFF00, 16)) continue;
            (x >= 720 && y >= 5 && y < 25 ? yellow : elsewhere)++;
        }
    }
    EXPECT_GT(yellow, 20);
    EXPECT_EQ(elsewhere, 0);
}

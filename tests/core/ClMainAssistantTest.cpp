// The assistant window's toggle: hiding it saves the character's settings and frees the focus.
#include <filesystem>

#include "PlayInputFixture.h"
#include "core/ClMainAssistant.h"
#include "dialogs/FState.h"
#include "engine/EngVorn3WinCtl.h"

using namespace vq;

namespace {

using ClMainAssistantTest = test::PlayInputDialogFixture;

TEST_F(ClMainAssistantTest, ClosingTheWindowSavesTheSettings) {
    LoginStage.ServerName = "S1";
    Form().CharName = "Hero";
    const std::filesystem::path file = folder_.Path() / "Config/KoS1_Hero/KivAssistant.ini";
    Form().AssistantArea().OpenKivAssistant();
    EXPECT_TRUE(dlg_.DWNewKivAssistant->Visible);
    EXPECT_FALSE(std::filesystem::exists(file)) << "opening saves nothing";
    engine::SetControlFocus(dlg_.DNewKivBasic);
    dlg_.DNewKivAssistantClose->OnClick(dlg_.DNewKivAssistantClose, 0, 0);
    EXPECT_FALSE(dlg_.DWNewKivAssistant->Visible);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(engine::EngFocusControl, nullptr);
}

// The window's place leaves its close button (at 330 in a window of its picture's width) past the
// screen's right edge: opening pulls the window in until the button can be clicked.
TEST_F(ClMainAssistantTest, OpeningBringsTheCloseButtonOnScreen) {
    dlg_.LayoutGameDialogs();
    engine::TEngDWindow& window = *dlg_.DWNewKivAssistant;
    window.Width = 352;  // as the pictures size them
    window.Height = 140;
    engine::TEngDButton& close = *dlg_.DNewKivAssistantClose;
    close.Width = close.Height = 16;
    for (const bool fromStateWindow : {true, false}) {
        window.Visible = false;
        window.Left = 585;
        window.Top = 446;
        if (fromStateWindow) dlg_.DBatterSort->OnClick(dlg_.DBatterSort, 0, 0);
        else Form().AssistantArea().OpenKivAssistant();
        ASSERT_TRUE(window.Visible);
        EXPECT_EQ(window.Left, 800 - 352);
        EXPECT_EQ(window.Top, 446) << "it fits from top to bottom";
        EXPECT_LE(close.AbsoluteX(close.Left) + close.Width, 800);
        EXPECT_LE(close.AbsoluteY(close.Top) + close.Height, 600);
    }
}

}  // namespace

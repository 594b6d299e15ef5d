// The assistant window's toggle: hiding it saves the character's settings and frees the focus.
#include <filesystem>

#include "PlayInputFixture.h"
#include "dialogs/FState.h"
#include "engine/EngVorn3WinCtl.h"

using namespace vq;

namespace {

using ClMainAssistantTest = test::PlayInputDialogFixture;

TEST_F(ClMainAssistantTest, ClosingTheWindowSavesTheSettings) {
    LoginStage.ServerName = "S1";
    Form().CharName = "Hero";
    const std::filesystem::path file = folder_.Path() / "Config/KoS1_Hero/KivAssistant.ini";
    Form().OpenKivAssistant();
    EXPECT_TRUE(dlg_.DWNewKivAssistant->Visible);
    EXPECT_FALSE(std::filesystem::exists(file)) << "opening saves nothing";
    engine::SetControlFocus(dlg_.DNewKivBasic);
    dlg_.DNewKivAssistantClose->OnClick(dlg_.DNewKivAssistantClose, 0, 0);
    EXPECT_FALSE(dlg_.DWNewKivAssistant->Visible);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(engine::EngFocusControl, nullptr);
}

}  // namespace

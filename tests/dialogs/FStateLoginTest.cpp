// The login window's buttons and the server-selection window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ChgPass.h"
#include "core/IdPassWin1.h"
#include "core/NativeFormsFixture.h"
#include "core/NewAccount.h"
#include "dialogs/FState.h"
#include "platform/app/Application.h"
#include "platform/text/Gbk.h"
#include "support/DialogFormScope.h"
#include "support/FakeGateCodec.h"
#include "world/MShare.h"

using namespace vq;

namespace {

struct LoginDialogsTest : native_test::NativeFormsTest {
    ~LoginDialogsTest() override {
        ServerList.clear();
        ServerName.clear();
    }

    void Click(engine::TEngDButton* button) { button->OnClick(button, 0, 0); }

    app::Application application;
    test::DialogFormScope dialogs;
    TFrmDlg& dlg = dialogs.dlg;
    std::unique_ptr<native_test::RecordingMainForm> main = MakeMainForm();
};

TEST_F(LoginDialogsTest, ServerButtonsShowOnePerServerAtTheirPlaces) {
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
        ServerList.assign(c.servers, TServerEntry{"S", 1});
        dlg.DSelServerDlg->Visible = false;
        dlg.ShowServerSelection();
        EXPECT_TRUE(dlg.DSelServerDlg->Visible);
        std::vector<int> tops;
        for (engine::TEngDButton* button : buttons) {
            if (button->Visible) tops.push_back(button->Top);
        }
        EXPECT_EQ(tops, c.tops);
    }
}

TEST_F(LoginDialogsTest, AServerButtonSendsItsServerAndKeepsASafeName) {
    ServerList = {{GbkText(u8"一区"), 1}, {"..\\..\\evil", 2}};
    dlg.ShowServerSelection();
    Click(dlg.DSServer3);  // beyond the list: no name, nothing happens
    EXPECT_TRUE(main->sent.empty());
    EXPECT_TRUE(dlg.DSelServerDlg->Visible);

    Click(dlg.DSServer2);
    ASSERT_EQ(main->sent.size(), 1u);
    const std::string& frame = main->sent[0];
    EXPECT_EQ(test::FakeDecodeHeader(frame.substr(2, 32)).ident, 104);
    EXPECT_EQ(test::FakeSixBitDecode(frame.substr(34, frame.size() - 35)), "..\\..\\evil")
        << "the server gets its name as it gave it";
    EXPECT_EQ(ServerName, "evil");
    EXPECT_FALSE(dlg.DSelServerDlg->Visible);
}

TEST_F(LoginDialogsTest, ClosingTheServerChoiceEndsTheProgram) {
    dlg.DSelServerDlg->Visible = true;
    Click(dlg.DSSrvClose);
    EXPECT_FALSE(dlg.DSelServerDlg->Visible);
    EXPECT_TRUE(application.Terminated()) << "it does not go back to the login window";
}

TEST_F(LoginDialogsTest, NewOpensAnEmptiedNewAccountWindowInPlaceOfTheLoginFields) {
    TForm7 fields(manager);
    TFrmNewAccount account(manager);
    account.EditAccount.SetText("old");
    account.EditQQ.SetText("12345");
    account.Edit2.SetText("13800000000");
    account.ButtonOK.SetEnabled(false);
    bool seen = false;
    manager.SetModalFrame([&] {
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
    manager.SetModalFrame([&] {
        seen = change.Visible() && change.Modal();
        change.Close();
    });
    Click(dlg.DLoginChgPw);
    EXPECT_TRUE(seen);
}

}  // namespace

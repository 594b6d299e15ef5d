// The login gate's messages and requests: refusal texts, the login fields after the account answers,
// the server list with its fee notices and server choice, and the road from the login to the
// selection gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainFormGate.h"
#include "core/BodyCodec.h"
#include "core/ClMainLogin.h"
#include "core/HeaderCodec.h"
#include "core/IdPassWin1.h"
#include "core/IntroScn.h"
#include "core/NewAccount.h"
#include "platform/forms/FormManager.h"
#include "support/DialogFormScope.h"
#include "world/DrawScrn.h"

using namespace vq;
using vq::test::FakeGate;

namespace {

// Most tests here pass a message straight to the form's decoder with Receive and compare the boxes
// collected in dialogs_. The tests that must see what the form sends also script a fake gate,
// because Receive bypasses the socket on the way in while the answers still go out through it.
class LoginGateTest : public test::MainFormGate {
protected:
    void TearDown() override {
        MainFormGate::TearDown();
    }

    // A message of the login gate as the decoder gets it, with a text body.
    void Receive(uint16_t ident, int32_t recog = 0, const std::string& text = {}, int32_t series = 0,
                 int32_t param = 0, int32_t tag = 0) {
        // The packet is the encoded header with the encoded body directly behind it. BuildHeader
        // takes param, tag and series in that order while Receive takes series first, so the
        // arguments are reordered here.
        form_->DecodePacket(EncodeHeader(BuildHeader(ident, recog, param, tag, series, 0)) + EncodeBodyText(text));
    }

    // The sources hold UTF-8 and the boxes hold GBK, so expected texts are converted before they
    // are compared.
    std::vector<std::string> Boxes(std::initializer_list<const char8_t*> texts) {
        std::vector<std::string> gbk;
        for (const char8_t* text : texts) gbk.push_back(GbkText(text));
        return gbk;
    }

    // The order of these members matters: the manager keeps the window's address and the fields
    // are built on the manager. Destruction runs backwards, so each is gone before the one it was
    // built on.
    window::HeadlessWindow window_;
    forms::FormManager manager_{&window_};
    test::DialogFormScope dialogs_;
    TForm7 fields_{manager_};
};

TEST_F(LoginGateTest, RefusalsAndResultsShowTheirTexts) {
    TfrmMain& form = MakeForm();
    // Message 505 with recog 0 quotes this name in its text, so it has to be set before the cases
    // run.
    form.LoginArea().NewAccountName = "newbie";
    struct Case {
        uint16_t ident;
        int32_t recog;
        std::string text;
    } const cases[] = {
        {503, -1, GbkText(u8"密码输入错误。")},
        {503, -2, GbkText(u8"密码输入错误超过3次，此帐号被暂时锁定，请稍候再登录。")},
        {503, -3, GbkText(u8"此帐号已经登录或被异常锁定，请稍候再登录！")},
        {503, -4, GbkText(u8"这个帐号访问失败。")},
        {503, -5, GbkText(u8"这个帐号被锁定。")},
        {503, -6, GbkText(u8"客户端版本过低，请更新最新版本！")},
        {503, -7, GbkText(u8"帐号不存在，请检查你的帐号。")},
        {503, 0, GbkText(u8"帐号不存在，请检查你的帐号。")},
        {504, 0, GbkText(u8"您的帐号创建成功。\\请妥善保管您的帐号和密码，\\并且不要因任何原因把帐号和密码告诉任何其他人。\\如果忘记了密码，您可以通过登录器重新找回。")},
        {505, 0, "\"newbie" + GbkText(u8"\"这个帐号已注册.\\")},
        {505, -2, GbkText(u8"此帐号名被禁止使用！")},
        {505, 3, GbkText(u8"帐号无法创建，请不要用空格及非法字符注册 :  3")},
        {505, -9, GbkText(u8"帐号无法创建，请不要用空格及非法字符注册 :  -9")},
        {506, 0, GbkText(u8"密码已修改成功。")},
        {507, -1, GbkText(u8"输入的原始密码不正确。")},
        {507, -2, GbkText(u8"此帐号被服务器锁定。")},
        {507, 0, GbkText(u8"输入的新密码长度小于四位。")},
        {526, 0, GbkText(u8"此服务器满员！")},
        {532, 0, GbkText(u8"帐号信息更新成功。\\")},
        {533, 0, GbkText(u8"更新帐号失败。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ident) + " " + std::to_string(c.recog));
        // With the list emptied for each case, comparing it with a single text also proves that
        // the message opened exactly one box.
        dialogs_.boxes.clear();
        Receive(c.ident, c.recog);
        EXPECT_EQ(dialogs_.boxes, std::vector<std::string>{c.text});
    }
    // A refusal leaves the program running, unlike the failed verification of message 527.
    EXPECT_FALSE(application_.Terminated());
}

TEST_F(LoginGateTest, AccountAnswersBringTheLoginFieldsBack) {
    MakeForm();
    struct Case {
        uint16_t ident;
        bool accountKept;  // 503 empties only the password and focuses it
    } const cases[] = {{503, true}, {504, false}, {505, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        // The fields start hidden and filled, so that showing, emptying and focusing them can come
        // only from the message.
        fields_.Hide();
        fields_.EdID.SetText("player");
        fields_.EdPass.SetText("secret");
        Receive(c.ident, -1);
        EXPECT_TRUE(fields_.Visible());
        EXPECT_EQ(fields_.EdPass.Text(), "");
        EXPECT_EQ(fields_.EdID.Text(), c.accountKept ? "player" : "");
        EXPECT_EQ(fields_.EdPass.Focused(), c.accountKept);
        EXPECT_EQ(fields_.EdID.Focused(), !c.accountKept);
    }
}

TEST_F(LoginGateTest, TheAccountNameCheckAnswersReachTheNewAccountWindow) {
    MakeForm();
    TFrmNewAccount account(manager_);
    // The taken name comes first and the free one second, so the second answer has to undo the
    // label and the picture state left by the first.
    Receive(1998);
    EXPECT_FALSE(account.Image8.Visible());
    EXPECT_TRUE(account.RzLabel1.Visible());
    EXPECT_EQ(account.RzLabel1.Caption(), GbkText(u8"此帐号已被注册！"));
    Receive(1997);
    EXPECT_TRUE(account.Image8.Visible());
    EXPECT_FALSE(account.RzLabel1.Visible());
}

TEST_F(LoginGateTest, FullServerAndAccountUpdateGoBackToTheServerChoice) {
    MakeForm();
    TFrmDlg& dlg = dialogs_.dlg;
    // Two servers are enough to tell whether the buttons follow the list: the second button must
    // show and the third must stay hidden.
    LoginStage.ServerList = {{"A", 1}, {"B", 2}};
    for (uint16_t ident : {526, 532, 533}) {
        SCOPED_TRACE(ident);
        // Every window starts in the opposite of its expected state, again for each message, so a
        // message that changes nothing fails.
        dlg.DLogIn->Visible = dlg.DNewAccount->Visible = dlg.DChgPw->Visible = true;
        dlg.DSelServerDlg->Visible = false;
        Receive(ident);
        EXPECT_FALSE(dlg.DLogIn->Visible);
        EXPECT_FALSE(dlg.DNewAccount->Visible);
        EXPECT_FALSE(dlg.DChgPw->Visible);
        EXPECT_TRUE(dlg.DSelServerDlg->Visible);
        EXPECT_TRUE(dlg.DSServer2->Visible);
        EXPECT_FALSE(dlg.DSServer3->Visible);
    }
}

TEST_F(LoginGateTest, FailedVerificationEndsTheProgramAfterItsBox) {
    MakeForm();
    dialogs_.dlg.DWCheckNum->Visible = true;
    Fade.FadeOutActive = Fade.FadeInActive = true;
    // The last argument is the header's series, not its recog.
    Receive(527, 0, {}, 1);
    EXPECT_FALSE(dialogs_.dlg.DWCheckNum->Visible);
    EXPECT_FALSE(Fade.FadeOutActive);
    EXPECT_FALSE(Fade.FadeInActive);
    EXPECT_EQ(dialogs_.boxes, Boxes({u8"服务器验证失败。"}));
    EXPECT_TRUE(application_.Terminated());
}

TEST_F(LoginGateTest, ServerListKeepsAtMostSixAndChoosesTheLast) {
    test::FakeRequest choice;
    choice.ident = 104;
    choice.body = "S6";
    // The header announces nine servers and the text has seven pairs, yet six are kept. The last
    // one kept, S6, is then requested without a click. The part behind the bar is the account name
    // and replaces the one the form has.
    gate_.Run(FakeGate::Login, {test::SendMessage(Header(529, 0, 0, 0, 9), "S1/1/S2/2/S3/3/S4/4/S5/5/S6/6/S7/7|renamed"),
                                test::ExpectRequest(choice)});
    TfrmMain& form = MakeForm();
    form.Account = "player";
    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
    EXPECT_TRUE(gate_.Failures().empty());
    ASSERT_EQ(LoginStage.ServerList.size(), 6u);
    EXPECT_EQ(LoginStage.ServerList[0].name, "S1");
    EXPECT_EQ(LoginStage.ServerList[0].number, 1);
    EXPECT_EQ(LoginStage.ServerList[5].name, "S6");
    EXPECT_EQ(LoginStage.ServerList[5].number, 6);
    EXPECT_EQ(form.Account, "renamed");
    EXPECT_EQ(LoginStage.ServerName, "S6");
    EXPECT_TRUE(dialogs_.boxes.empty()) << "no fees to tell";
}

TEST_F(LoginGateTest, AnEmptyListChoosesAnEmptyNameUnlessTheAccountNeedsAnUpdate) {
    test::FakeRequest empty;
    empty.ident = 104;
    empty.body = "";
    test::FakeRequest marker;
    marker.ident = 9999;
    gate_.Run(FakeGate::Login, {test::ExpectRequest(empty), test::ExpectRequest(marker)});
    TfrmMain& form = MakeForm();
    // Receive needs no connection, but the choice it sets off is sent through the socket, so the
    // test waits for the connection first.
    ASSERT_TRUE(Pump([&] { return form.CSocket.Socket().Connected(); }));
    LoginStage.ServerList = {{"old", 1}};
    // Nothing stands before the bar, so the old entry must go and the choice is sent with an empty
    // name.
    Receive(529, 0, "|player");
    EXPECT_TRUE(LoginStage.ServerList.empty());
    EXPECT_EQ(form.Account, "player");

    // After the account-update message the player picks the server: nothing is sent before the marker.
    Receive(531);
    EXPECT_TRUE(form.LoginScene().AccountUpdatePending);
    Receive(529, 0, "S1/1|player", 1);
    // The gate checks requests in order. A server choice sent by the list above would arrive
    // before this marker and fail the script.
    form.SendRequest(9999, 0, 0, 0, 0);
    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
    EXPECT_TRUE(gate_.Failures().empty());
    EXPECT_EQ(gate_.Received(FakeGate::Login).size(), 2u);
    EXPECT_EQ(LoginStage.ServerList.size(), 1u);
}

TEST_F(LoginGateTest, AtMostOneFeeNoticeByTheFirstRuleThatApplies) {
    TfrmMain& form = MakeForm();
    // With an update pending, the list messages below send no server choice, which leaves just the
    // notices to look at.
    form.LoginScene().AccountUpdatePending = true;
    // The rules are tried in this order: account days, address days, address hours, account hours.
    // The first value that is not zero decides, even if it gives no text. With 3 account days, 7
    // account hours, 2 address days and 50 address hours, the 3 days are told. With 7 account
    // hours and 30 address hours, the 30 are told. Address hours are told at 100 and no longer at
    // 101.
    struct Case {
        int32_t recog;  // account days (low half) and hours (high half)
        int32_t param;  // address days
        int32_t tag;    // address hours
        const char8_t* notice;
    } const cases[] = {
        {0, 0, 0, nullptr},
        {1, 0, 0, u8"您当前ID费用到今天为止。"},
        {3 | (7 << 16), 2, 50, u8"您当前ID费用还剩 3 天。"},
        {5, 1, 0, nullptr},  // the account-day rule applies and gives nothing for 5
        {0, 1, 0, u8"您当前IP费用到今天为止。"},
        {0, 2, 0, u8"您当前IP费用还剩 2 天。"},
        {0, 4, 50, nullptr},
        {0, 0, 100, u8"您当前IP费用还剩 100 小时。"},
        {7 << 16, 0, 30, u8"您当前IP费用还剩 30 小时。"},
        {0, 0, 101, nullptr},
        {7 << 16, 0, 0, u8"您当前ID费用还剩 7 小时。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.recog) + " " + std::to_string(c.param) + " " + std::to_string(c.tag));
        dialogs_.boxes.clear();
        Receive(529, c.recog, "|player", 0, c.param, c.tag);
        EXPECT_EQ(dialogs_.boxes, c.notice ? Boxes({c.notice}) : std::vector<std::string>{});
    }
    // Recog is split into halves, here 2 days and 9 hours. Param and tag are given a bit above
    // their low sixteen, and just the low parts, 4 and 5, may reach the fee fields.
    Receive(529, 2 | (9 << 16), "|player", 0, 4 | (1 << 16), 5 | (1 << 16));
    EXPECT_EQ(LoginStage.FeeDaysId, 2);
    EXPECT_EQ(LoginStage.FeeHoursId, 9);
    EXPECT_EQ(LoginStage.FeeDaysIp, 4);
    EXPECT_EQ(LoginStage.FeeHoursIp, 5);
}

TEST_F(LoginGateTest, LoginServerListChoiceAndHandOffReachTheSelectionGate) {
    test::FakeRequest login;
    login.ident = 2001;
    login.session = 0;
    login.body = "player/secret/2.31";
    test::FakeRequest choice;
    choice.ident = 104;
    // The choice must return the name just as the server sent it, path characters included, while
    // ServerName keeps the part behind the backslash.
    choice.body = GbkText(u8"..\\一区");
    test::FakeRequest list;
    list.ident = 100;
    list.series = 1;
    list.session = 77;
    list.body = "player/77";
    const uint16_t selectionPort = gate_.Port(FakeGate::Selection);
    // The 530 text is address, port and session. The form must close this connection itself, then
    // use 77 as its session and in the body of the list request at the selection gate.
    gate_.Run(FakeGate::Login,
              {test::ExpectRequest(login), test::SendMessage(Header(529, 0, 0, 0, 1), GbkText(u8"..\\一区/3|player")),
               test::ExpectRequest(choice),
               test::SendMessage(Header(530), "127.0.0.1/" + std::to_string(selectionPort) + "/77"),
               test::ExpectClosed()});
    gate_.Run(FakeGate::Selection, {test::ExpectRequest(list)});

    TfrmMain& form = MakeForm();
    TLoginScene& scene = form.LoginScene();
    ASSERT_TRUE(Pump([&] { return form.DrawScreen().CurrentScene() == &scene; }));
    EXPECT_TRUE(dialogs_.dlg.DLogIn->Visible);
    // The fields are expected to be visible once the scene has been drawn.
    scene.DrawScene();
    ASSERT_TRUE(fields_.Visible());
    fields_.EdID.SetText("player");
    fields_.EdPass.SetText("secret");
    dialogs_.dlg.DLoginOk->OnClick(dialogs_.dlg.DLoginOk, 0, 0);
    EXPECT_FALSE(fields_.Visible());
    // The window is opened by hand so that the hand-off has something to close.
    dialogs_.dlg.DSelServerDlg->Visible = true;  // as after a full server

    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
    EXPECT_TRUE(gate_.Failures().empty());
    // The first request of the run carries the counter as a single digit.
    EXPECT_EQ(gate_.Received(FakeGate::Login).front().counter, "0");
    EXPECT_TRUE(Conn.LoginSent);
    EXPECT_EQ(Conn.ConnStage, ConnectionStage::SelectionGate);
    EXPECT_EQ(form.Session, 77);
    EXPECT_EQ(LoginStage.ServerName, GbkText(u8"一区")) << "only a safe base name forms file names";
    EXPECT_TRUE(scene.DoorOpening);
    EXPECT_FALSE(dialogs_.dlg.DLogIn->Visible);
    EXPECT_FALSE(dialogs_.dlg.DSelServerDlg->Visible);
    EXPECT_FALSE(application_.Terminated());
}

}  // namespace

// Chat requests and the security-password prompt: what goes out as request 3030, and the whisper
// targets, chat history and input masks the chat keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MainFormGate.h"
#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "core/ClMainChat.h"
#include "core/EdChat.h"
#include "core/MsgEdit.h"
#include "core/NativeForms.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/forms/FormManager.h"
#include "platform/text/Gbk.h"
#include "support/DialogFormScope.h"
#include "world/DrawScrn.h"
#include "world/MShareWorld.h"

using namespace vq;

namespace {

// A main form that reports itself connected and keeps each written text in sent, in order. Opening
// a socket does nothing, so the tests need no server.
class RecordingForm : public TfrmMain {
public:
    using TfrmMain::TfrmMain;
    std::vector<std::string> sent;

protected:
    bool SocketConnected() override { return true; }
    void SocketWriteText(const std::string& text) override { sent.push_back(text); }
    void OpenGameSocket(const std::string&, int32_t) override {}
};

class ChatRequestsTest : public test::MainFormGate {
protected:
    void SetUp() override {
        MainFormGate::SetUp();
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        recording_ = std::make_unique<RecordingForm>(std::move(setup));
        recording_->FormCreate();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the form goes before the base fixture takes down what it was
        // made on.
        recording_.reset();
        MainFormGate::TearDown();
    }

    // The bodies of the chat requests sent so far, taken out.
    std::vector<std::string> SentLines() {
        std::vector<std::string> lines;
        for (const std::string& frame : recording_->sent) {
            // Steps over the frame's one leading character and the digits that follow it, however
            // many there are.
            size_t at = 1;
            while (at < frame.size() && frame[at] >= '0' && frame[at] <= '9') ++at;
            // The last character of the frame is dropped too: with one digit in a frame of 40
            // characters, at is 2 and the payload has 37, a header of 32 and a body of 5.
            const std::string payload = frame.substr(at, frame.size() - at - 1);
            EXPECT_EQ(tools::GateDecodeHeader(payload).ident, 3030);
            lines.push_back(tools::GateSixBitDecode(payload.substr(32)));
        }
        // Emptied so that the next call returns just the lines sent after this one.
        recording_->sent.clear();
        return lines;
    }

    // The order of these members matters: the manager takes the window's address and the two forms
    // take the manager, and members are built in the order they are declared.
    window::HeadlessWindow window_;
    forms::FormManager manager_{&window_};
    TForm4 chatLine_{manager_};
    TForm6 msgInput_{manager_};
    std::unique_ptr<RecordingForm> recording_;
};

}  // namespace

TEST_F(ChatRequestsTest, ThePasswordSwitchFlipsTheMaskAndSendsNothing) {
    TfrmMain& form = *recording_;
    // The command is a toggle: the first call sets the mask to '*', the second back to 0, and
    // neither reaches the server or the history.
    form.ChatArea().SendChatLine("@password");
    EXPECT_EQ(chatLine_.EdChat.PasswordChar(), '*');
    form.ChatArea().SendChatLine("@password");
    EXPECT_EQ(chatLine_.EdChat.PasswordChar(), 0);
    EXPECT_TRUE(SentLines().empty());
    EXPECT_TRUE(NativeInput.ChatHistory.empty());

    // Any line sent takes the mask off.
    form.ChatArea().SendChatLine("@password");
    form.ChatArea().SendChatLine("secret");
    EXPECT_EQ(chatLine_.EdChat.PasswordChar(), 0);
    EXPECT_EQ(SentLines(), std::vector<std::string>{"secret"});

    // The chat line's Enter goes through the same sender.
    ASSERT_TRUE(NativeHooks.sendChatLine);
    NativeHooks.sendChatLine("typed");
    EXPECT_EQ(SentLines(), std::vector<std::string>{"typed"});
    // Neither "secret" nor "typed" was put on the board by the client itself, unlike a whisper,
    // which the next test finds there.
    EXPECT_EQ(form.DrawScreen().ChatLines.size(), 0u);
}

TEST_F(ChatRequestsTest, WhispersKeepTheLastTenNames) {
    TfrmMain& form = *recording_;
    // Eleven names go into a list of ten, so name0 falls out. The repeated name10 must not take a
    // second place, or name1 would be pushed out as well and the front would be name2.
    for (int i = 0; i < 11; ++i) form.ChatArea().SendChatLine("/name" + std::to_string(i) + " hello");
    form.ChatArea().SendChatLine("/name10 again");
    EXPECT_EQ(SentLines().size(), 12u);
    ASSERT_EQ(Chat.WhisperNames.size(), 10u);
    EXPECT_EQ(Chat.WhisperNames.front(), "name1");
    EXPECT_EQ(Chat.WhisperNames.back(), "name10");
    EXPECT_EQ(form.ChatArea().LastWhisperName, "name10");
    const auto& board = form.DrawScreen().ChatLines;
    // The board is not cut to ten as the names are: it shows the eleven whispers and the repeated
    // one.
    ASSERT_EQ(board.size(), 12u);
    EXPECT_EQ(board[0].Text, "/name0 hello");
    const uint32_t color = form.PaletteColor(180);
    // The board's colour has the lowest and the third byte of the palette colour exchanged and the
    // middle one kept: 0x112233 becomes 0x332211.
    EXPECT_EQ(board[0].Foreground, (color & 0xFF00u) | ((color & 0xFF) << 16) | ((color >> 16) & 0xFF));
}

// A whisper without a name ("/" alone, or "/" and a blank) is not sent and names no target; the
// board says what is missing.
TEST_F(ChatRequestsTest, AWhisperWithoutANameIsNotSentAndTheBoardSaysWhy) {
    TfrmMain& form = *recording_;
    for (const std::string line : {"/ hello", "/", "/  two blanks"}) {
        SCOPED_TRACE(line);
        // Cleared on each pass, so that the single line expected below is the notice for this
        // input.
        form.DrawScreen().ChatLines.clear();
        form.ChatArea().SendChatLine(line);
        EXPECT_TRUE(SentLines().empty());
        EXPECT_TRUE(Chat.WhisperNames.empty());
        EXPECT_EQ(form.ChatArea().LastWhisperName, "");
        ASSERT_EQ(form.DrawScreen().ChatLines.size(), 1u);
        EXPECT_EQ(form.DrawScreen().ChatLines[0].Text, GbkText(u8"私聊未发送：请在“/”后写上对方的名字，如 /名字 内容"));
    }
    form.ChatArea().SendChatLine("/Bob hello");
    EXPECT_EQ(SentLines(), std::vector<std::string>{"/Bob hello"});
}

TEST_F(ChatRequestsTest, HistoryKeepsAHundredLinesAndStaffCommandsOnly) {
    TfrmMain& form = *recording_;
    form.CharName = "Player";
    // The command is sent under both names, but it enters the history only under the second, so
    // being sent and being remembered are separate decisions.
    form.ChatArea().SendChatLine("@move 3");
    EXPECT_EQ(SentLines(), std::vector<std::string>{"@move 3"});
    EXPECT_TRUE(NativeInput.ChatHistory.empty());
    form.CharName = "GameMaster";
    form.ChatArea().SendChatLine("@move 4");
    EXPECT_EQ(NativeInput.ChatHistory, std::vector<std::string>{"@move 4"});

    // With "@move 4" already kept, these make 101 entries. The oldest is dropped, which leaves
    // line0 at the front.
    for (int i = 0; i < 100; ++i) form.ChatArea().SendChatLine("line" + std::to_string(i));
    ASSERT_EQ(NativeInput.ChatHistory.size(), 100u);
    EXPECT_EQ(NativeInput.ChatHistory.front(), "line0");
    EXPECT_EQ(NativeInput.ChatHistory.back(), "line99");
}

TEST_F(ChatRequestsTest, TheSecurityPasswordPrompt) {
    test::DialogFormScope dialogs;
    TfrmMain& form = *recording_;
    TActor player;
    Actors.PlayerActor = &player;  // the prompt comes in play
    std::vector<std::string> answers;
    std::vector<char> masks;
    // Plays the user: it notes the text of each box and confirms it. For a box with an input field
    // it also notes the mask in force at that moment and types the next prepared answer, or
    // nothing once they have run out.
    dialogs.dlg.MessageBox().Answerer = [&](const std::string& text, int buttons) {
        dialogs.boxes.push_back(text);
        if ((buttons & mbInput) != 0) {
            masks.push_back(msgInput_.Edit1.PasswordChar());
            dialogs.dlg.MessageBox().MsgDlgInput = answers.empty() ? std::string() : answers.front();
            if (!answers.empty()) answers.erase(answers.begin());
        }
        return mrOk;
    };
    const std::string wrong = GbkText(
        u8"您输入的安全密码不正确，原因可能是：\\忘记密码、未区分字母大小写、未开启小键盘。\\请重新输入：(剩余3次)");
    const std::string empty = GbkText(u8"密码不能为空，请重新输入！");

    // Kind 7 with three tries: an empty answer is refused and the same prompt comes again.
    answers = {"", "abcd"};
    form.DecodePacket(test::Payload({3030, 7, 0, 3}));
    // The first prompt gets the empty answer, the notice follows, and the second prompt gets
    // "abcd". That makes three boxes but two inputs, hence two masks.
    EXPECT_EQ(dialogs.boxes, (std::vector<std::string>{wrong, empty, wrong}));
    EXPECT_EQ(masks, (std::vector<char>{'*', '*'}));
    EXPECT_EQ(SentLines(), std::vector<std::string>{"abcd"});
    EXPECT_EQ(msgInput_.Edit1.PasswordChar(), 0);
    EXPECT_TRUE(dialogs.dlg.MessageBox().MsgDlgInput.empty()) << "nothing typed is remembered";
    EXPECT_TRUE(NativeInput.ChatHistory.empty()) << "answers never enter the history";

    // Kinds 0 to 5: an empty answer sends the options file's default text, "qhtob2083" when the file
    // names none; a closed box sends nothing.
    int result = mrOk;
    // This answerer leaves the input empty each time. It holds result by reference, so setting
    // result to mrCancel further down turns the same answerer into a user who closes the box.
    dialogs.dlg.MessageBox().Answerer = [&](const std::string& text, int) {
        dialogs.boxes.push_back(text);
        dialogs.dlg.MessageBox().MsgDlgInput.clear();
        return result;
    };
    for (int32_t kind = 0; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        dialogs.boxes.clear();
        form.DecodePacket(test::Payload({3030, kind, 0, 3}));
        EXPECT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(SentLines(), std::vector<std::string>{"qhtob2083"});
    }
    // Written while the form is already running: the next prompt must use the new default, so a
    // value kept from an earlier prompt would fail here.
    folder_.Write("Vq/Config.ini", "[Setup]\r\nSecurityPasswordDefault=nopass1\r\n");
    form.DecodePacket(test::Payload({3030, 3}));
    EXPECT_EQ(SentLines(), std::vector<std::string>{"nopass1"});
    // A key with a blank value is not the same as a missing key: it does not fall back to the
    // built-in text. The prompt still appears, but nothing is sent.
    folder_.Write("Vq/Config.ini", "[Setup]\r\nSecurityPasswordDefault=\r\n");
    const size_t asked = dialogs.boxes.size();
    form.DecodePacket(test::Payload({3030, 3}));
    EXPECT_EQ(dialogs.boxes.size(), asked + 1);
    EXPECT_TRUE(SentLines().empty()) << "a blank default sends nothing";
    result = mrCancel;
    form.DecodePacket(test::Payload({3030, 0}));
    EXPECT_TRUE(SentLines().empty());

    // Kind 6 with empty answers without end: the prompt gives up after five asks.
    dialogs.boxes.clear();
    result = mrOk;
    form.DecodePacket(test::Payload({3030, 6}));
    // Five asks, each followed by the notice that the password is empty, make ten boxes.
    EXPECT_EQ(dialogs.boxes.size(), 10u);
    EXPECT_TRUE(SentLines().empty());

    // Kinds past the table ask nothing and send nothing, not even an earlier answer.
    dialogs.boxes.clear();
    // Text left in the input field would be sent if a kind past the table reached the sending step
    // without asking first.
    dialogs.dlg.MessageBox().MsgDlgInput = "left over";
    form.DecodePacket(test::Payload({3030, 8}));
    form.DecodePacket(test::Payload({3030, 0x1FF}));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(SentLines().empty());
}

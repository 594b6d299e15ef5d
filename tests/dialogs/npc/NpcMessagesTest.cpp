// The NPC text messages from the wire to the window and the requests they cause: say texts from one
// NPC and another (request 1991 only for a shown text), quest texts, a link clicked once per text, the
// question of 767, the dice of 1200 and the prompts of the NPC commands.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/ClMainNpc.h"
#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/npc/MerchantWindow.h"
#include "support/ItemFormFixture.h"
#include "support/NpcTextRecorder.h"
#include "world/MShare.h"

using namespace vq;

namespace {

// Feeds NPC messages to the form and checks the window's state, the message boxes shown and the
// requests sent. Say delivers a text, PaintWindow lays it out and Click presses and releases on
// it; a link can be clicked only after a paint, since painting is what records it. TakeSent and
// SentIdents empty the list they read, so each check counts the requests since the one before.
// Boxes are answered from dialogs_.answer or by a test's own Answerer, and dialogs_.boxes keeps
// their texts.
constexpr int32_t kNpcA = 101, kNpcB = 202;

class NpcMessagesTest : public test::ItemFormFixture {
protected:
    NpcMessagesTest() {
        Actors.PlayerActor = &player_;
        window().UseCanvas(canvas_);
    }

    TMerchantWindow& window() { return dialogs_.dlg.MerchantDlg(); }
    void Say(int32_t npc, const std::string& text, int32_t kind = 0) {
        form_->DecodePacket(test::Payload({msgid::kNpcSay, npc, kind}, text));
    }
    // The idents of the requests sent since the last call.
    std::vector<uint16_t> SentIdents() {
        std::vector<uint16_t> idents;
        for (const test::SentRequest& r : TakeSent()) idents.push_back(r.header.ident);
        return idents;
    }
    void PaintWindow() { window().DMerchantDlgDirectPaint(); }
    // A press and release at a point of the window's text (relative to the window).
    void Click(int32_t x, int32_t y) {
        // The test clock stands still by itself, so this keeps two clicks from falling on the same
        // tick.
        clock_.Advance(1);
        window().DMerchantDlgMouseDown(x, y);
        window().DMerchantDlgMouseUp(x, y);
    }

    TActor player_;
    test::NpcTextRecorder canvas_;
};

TEST_F(NpcMessagesTest, ASayTextFromAnotherNpcClosesTheShownTextFirst) {
    Say(kNpcA, "Elder/Welcome");
    EXPECT_TRUE(window().Shown());
    EXPECT_EQ(window().Say().Text, "Welcome");
    EXPECT_EQ(Merchant.CurrentNpcId, kNpcA);
    EXPECT_TRUE(SentIdents().empty()) << "no text was shown before";

    Say(kNpcA, "Elder/Again");
    EXPECT_TRUE(SentIdents().empty()) << "the same NPC keeps its windows";

    Say(kNpcB, "Smith/Hello");
    EXPECT_EQ(SentIdents(), std::vector<uint16_t>{reqid::kNpcDialogClose});
    EXPECT_EQ(Merchant.CurrentNpcId, kNpcB);
    EXPECT_EQ(window().Say().Text, "Hello");

    form_->DecodePacket(test::Payload({msgid::kNpcClose}));
    EXPECT_FALSE(window().Shown());
    EXPECT_EQ(SentIdents(), std::vector<uint16_t>{reqid::kNpcDialogClose});
    form_->DecodePacket(test::Payload({msgid::kNpcClose}));
    EXPECT_TRUE(SentIdents().empty()) << "nothing was shown";
}

// The name QMission before the slash sends the text to the quest fields instead of the window.
// MissionTextSlot picks the field: as it starts, the list; 2, the detail text of that index; 9,
// the description. A text from another NPC closes nothing here, as no NPC text is shown.
TEST_F(NpcMessagesTest, AQuestTextGoesToTheQuestSlotAndNeverSends1991) {
    Say(kNpcA, "QMission/the quests");
    EXPECT_FALSE(window().Shown());
    EXPECT_EQ(Merchant.MissionListText, "the quests");
    Merchant.MissionTextSlot = 2;
    Say(kNpcA, "QMission/second");
    EXPECT_EQ(Merchant.MissionDetailTexts[2], "second");
    Merchant.MissionTextSlot = 9;
    Say(kNpcB, "QMission/about");
    EXPECT_EQ(Merchant.MissionDescText, "about");
    EXPECT_TRUE(SentIdents().empty());
}

// Unlike kNpcClose, this message leaves the text in place and tells the server nothing.
TEST_F(NpcMessagesTest, 6048HidesOnlyTheTextWindow) {
    Say(kNpcA, "Elder/Welcome");
    form_->DecodePacket(test::Payload({msgid::kMerchantHide}));
    EXPECT_FALSE(window().Shown());
    EXPECT_EQ(window().Say().Text, "Welcome");
    EXPECT_TRUE(SentIdents().empty());
}

TEST_F(NpcMessagesTest, ALinkSendsItsCommandOncePerSayText) {
    Say(kNpcA, "Elder/<Buy/@buy> <Sell/@sell>");
    PaintWindow();
    Click(35, 36);
    std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, reqid::kNpcDialogChoice);
    EXPECT_EQ(sent[0].header.recog, kNpcA);
    EXPECT_EQ(sent[0].body, "@buy");

    // Waiting over two seconds shows that the click is refused because this text has sent its
    // command, not because it came too soon.
    clock_.Advance(2001);
    Click(35, 36);
    EXPECT_TRUE(TakeSent().empty()) << "one command per say text";
    EXPECT_EQ(window().Say().PressedCommand, "@buy") << "the link stays pressed";

    ++MsgBoxState.MsgBoxCloseCount;  // a message box closed: one more command
    clock_.Advance(2001);
    // The second link starts at 30 + 18 + 6 = 54, after "Buy" and a space, so x 60 lies on it.
    Click(60, 40);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "@sell");

    Say(kNpcA, "Elder/<Buy/@buy>");
    PaintWindow();
    Click(35, 36);
    EXPECT_EQ(TakeSent().size(), 1u) << "a new say text takes a command";
    Click(200, 36);
    EXPECT_EQ(window().Say().PressedCommand, "") << "a release away from every link";
}

// Picture numbers and offsets at the 32-bit limits: the shown picture is held at the limit and the
// offsets to a distance off every screen, frame after frame of the animation.
TEST_F(NpcMessagesTest, PictureNumbersAndOffsetsAtTheLimitsAreHeld) {
    canvas_.pictures[{3, INT32_MAX}] = {10, 10};
    canvas_.pictures[{3, 0}] = {10, 10};
    // Offsets are held at 65536, giving 30 + 65536 = 65566 and 32 + 65536 = 65568. The second
    // picture stands at 30 + 10 = 40, so the first one's offset does not push it along. Adding a
    // frame to picture number 2147483647 would overflow, so all four frames show that same
    // picture; five paints 101 ms apart take the animation past its end.
    Say(kNpcA, "Elder/<Img:2147483647:4:3:2147483647:2147483647/@x>"
               "<Img:0:0:3:0:2147483647/@y>");
    for (int frame = 0; frame < 5; ++frame) {
        clock_.Advance(101);
        PaintWindow();
        EXPECT_EQ(canvas_.Take(), (std::vector<std::string>{"P 3:2147483647 65566,65568", "P 3:0 40,65568"}));
    }
    ASSERT_EQ(window().Say().Links.size(), 2u);
    EXPECT_EQ(window().Say().Links[0].Left, 65566);
    EXPECT_EQ(window().Say().Links[1].Top, 65568);
}

// The text holds the question, the command for OK and the one for Cancel, parted by slashes. The
// second part must start with @ for this to be a question: "Just a notice/no command" is shown
// whole, slash included, and sends nothing.
TEST_F(NpcMessagesTest, TheQuestionOf767SendsTheCommandOfTheAnswer) {
    for (const auto& [answer, body] : {std::pair{int(mrOk), "@go"}, std::pair{int(mrCancel), "stay"}}) {
        dialogs_.answer = answer;
        form_->DecodePacket(test::Payload({msgid::kNpcQuestion}, "Q/@go/stay"));
        const std::vector<test::SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, reqid::kSighIcon);
        EXPECT_EQ(sent[0].body, body);
    }
    EXPECT_EQ(dialogs_.boxes, (std::vector<std::string>{"Q", "Q"}));

    form_->DecodePacket(test::Payload({msgid::kNpcQuestion}, "Just a notice/no command"));
    EXPECT_EQ(dialogs_.boxes.back(), "Just a notice/no command");
    EXPECT_TRUE(TakeSent().empty());
    dialogs_.answer = mrOk;
    form_->DecodePacket(test::Payload({msgid::kNpcQuestion}, "Q/@go"));
    dialogs_.answer = mrCancel;
    form_->DecodePacket(test::Payload({msgid::kNpcQuestion}, "Q/@go"));
    EXPECT_EQ(TakeSent().size(), 1u) << "an empty command sends nothing";
}

// The body is two texts encoded apart, the faces with one byte a die and then the command, so it
// is joined by hand and not through Payload. The count of 50 is cut to kMaxDice and die 9 takes
// the tenth byte. A count of -3 becomes 0, and an answer still goes back.
TEST_F(NpcMessagesTest, TheDiceCountIsClampedAndTheCommandGoesBack) {
    std::string faces(16, '\0');
    for (int i = 0; i < 16; ++i) faces[size_t(i)] = char(i + 1);
    const std::string body = tools::GateSixBitEncode(faces) + tools::GateSixBitEncode("@rolled");
    form_->DecodePacket(test::EncodedHeader({msgid::kDice, kNpcB, 50}) + body);
    EXPECT_EQ(dialogs_.dlg.MessageBox().DiceCount, TMessageBoxWindow::kMaxDice);
    EXPECT_EQ(dialogs_.dlg.MessageBox().DiceRolls[9].FinalFace, 10);
    std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, reqid::kNpcDialogChoice);
    EXPECT_EQ(sent[0].header.recog, kNpcB);
    EXPECT_EQ(sent[0].body, "@rolled");

    form_->DecodePacket(test::EncodedHeader({msgid::kDice, kNpcB, -3}) + "AB");
    EXPECT_EQ(dialogs_.dlg.MessageBox().DiceCount, 0);
    EXPECT_EQ(dialogs_.dlg.MessageBox().DiceRolls[1].FinalFace, 0) << "a short body zero-fills the dice it lacks";
    EXPECT_EQ(TakeSent().size(), 1u);
}

// Three @ ask for a yes or no and send the command with a single @. Two ask for an input and send
// the command, a carriage return and the trimmed answer; a text after | replaces the standard
// prompt and is not sent. For InPutInteger the largest accepted number is 2147483646, and a longer
// one is refused as out of range, not wrapped.
TEST_F(NpcMessagesTest, CommandPromptsAskFirstAndAppendTheAnswer) {
    const std::string empty = GbkText(u8"信息不能为空！"), illegal = GbkText(u8"输入数据中包含了非法符号，请重新输入！");
    const std::string range = GbkText(u8"输入数字范围必须在0到21亿之间，请重新输入！"), info = GbkText(u8"输入信息");
    const struct {
        std::string command;
        std::string input;
        int answer;
        std::vector<std::string> boxes;
        const char* sent;  // nullptr: nothing
    } cases[] = {
        {"@@@cmd|Q", "", mrOk, {"Q"}, "@cmd"},
        {"@@@cmd", "", mrOk, {GbkText(u8"确定？")}, "@cmd"},
        {"@@@cmd", "", mrCancel, {GbkText(u8"确定？")}, nullptr},
        {"@@buildguildnow", " Wolves ", mrOk, {GbkText(u8"请输入建立这个行会名称.")}, "@@buildguildnow\rWolves"},
        {"@@InPutInteger", "2147483647", mrOk, {info, range}, nullptr},
        {"@@InPutInteger", "99999999999", mrOk, {info, range}, nullptr},
        {"@@InPutInteger", "2147483646", mrOk, {info}, "@@InPutInteger\r2147483646"},
        {"@@InPutInteger", "12a", mrOk, {info, illegal}, nullptr},
        {"@@InPutInteger", "  ", mrOk, {info, empty}, nullptr},
        {"@@InPutString", "a/b", mrOk, {info, illegal}, nullptr},
        {"@@InPutString", "a\\b", mrOk, {info, illegal}, nullptr},
        {"@@InPutString", "hello", mrOk, {info}, "@@InPutString\rhello"},
        {"@@ask|How many?", "5", mrOk, {"How many?"}, "@@ask\r5"},
        {"@@ask", "5", mrCancel, {info}, nullptr},
        {"@buy", "", mrOk, {}, "@buy"},
    };
    for (const auto& c : cases) {
        dialogs_.boxes.clear();
        // Puts the case's input in place each time a box opens. The first box gets the case's
        // answer and a later one, the complaint about the input, gets OK; this counts on boxes
        // having been cleared for the case.
        dialogs_.dlg.MessageBox().Answerer = [&](const std::string& text, int) {
            dialogs_.boxes.push_back(text);
            dialogs_.dlg.MessageBox().MsgDlgInput = c.input;
            return dialogs_.boxes.size() == 1 ? c.answer : int(mrOk);
        };
        form_->NpcArea().SendNpcDialogChoice(kNpcA, c.command);
        EXPECT_EQ(dialogs_.boxes, c.boxes) << c.command << " " << c.input;
        const std::vector<test::SentRequest> sent = TakeSent();
        // A null sent must leave the loop here, because comparing a string with a null pointer
        // below is undefined.
        if (!c.sent) {
            EXPECT_TRUE(sent.empty()) << c.command << " " << c.input;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.command;
        EXPECT_EQ(sent[0].body, c.sent);
        EXPECT_EQ(sent[0].header.recog, kNpcA);
    }
}

}  // namespace

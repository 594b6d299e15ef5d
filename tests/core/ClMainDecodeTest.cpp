#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainFormGate.h"
#include "actors/Actor.h"
#include "platform/fs/GamePath.h"

using namespace vq;

namespace {

// The decoder on a form whose socket has nowhere to go; payloads are handed over directly.
class DecodeTest : public test::MainFormGate {
protected:
    TfrmMain& Form() { return form_ ? *form_ : MakeForm({}, 0); }

    static std::string Message(uint16_t ident, int32_t recog = 0, std::string_view body = {}) {
        std::string frame = tools::GateServerFrame(Header(ident, recog, 2, -3, 4), body);
        return frame.substr(1, frame.size() - 2);
    }

    std::vector<std::string> IdentLines() {
        std::vector<std::string> idents;
        for (const std::string& line : LogLines()) {
            if (line.rfind("Ident: ", 0) == 0) idents.push_back(line.substr(7));
        }
        return idents;
    }

    TActor player_;
};

}  // namespace

TEST_F(DecodeTest, ActionRepliesMatchWholeWords) {
    struct Case {
        const char* payload;
        uint8_t* flag;
        uint8_t before;
        uint8_t after;
    };
    TfrmMain& form = Form();
    const Case cases[] = {
        {"+PWR", &HitFlags.HitFlagPWR, 0, 1},       {"+LNG/x/y", &HitFlags.HitFlagLNG, 0, 1},
        {"+ULNG", &HitFlags.HitFlagLNG, 1, 0},      {"+UWID", &HitFlags.HitFlagWID, 1, 0},
        {"+CK111", &HitFlags.HitFlagCK111, 0, 1},   {"+UCK2", &HitFlags.HitFlagCK2, 1, 0},
        {"+DAILY", &HitFlags.HitFlagDAILY, 0, 1},   {"+UFIR", &HitFlags.HitFlagFIR, 1, 0},
        {"+GOOD", &form.ActionWaiting, 1, 0},       {"+GOOD/1/2", &form.ActionWaiting, 1, 0},
        {"+FAIL", &form.ActionWaiting, 1, 0},       {"+GOODS", &form.ActionWaiting, 1, 1},
        {"+PWRX", &HitFlags.HitFlagPWR, 0, 0},      {"+pwr", &HitFlags.HitFlagPWR, 0, 0},
        {"+U4FIR", &HitFlags.HitFlagFIR, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        *c.flag = c.before;
        form.DecodePacket(c.payload);
        EXPECT_EQ(*c.flag, c.after);
    }

    HitFlags.HitFlagFIR = 0;
    HitFlags.FireHitTick.Clear();
    form.DecodePacket("+4FIR");
    EXPECT_EQ(HitFlags.HitFlagFIR, 0);
    EXPECT_EQ(HitFlags.FireHitTick.Since(sys::TickMs()), 0u);
    clock_.Advance(10);
    form.DecodePacket("+FIR");
    EXPECT_EQ(HitFlags.HitFlagFIR, 1);
    EXPECT_EQ(HitFlags.FireHitTick.Since(sys::TickMs()), 0u);
}

TEST_F(DecodeTest, ShortPayloadsAreTheDigReplyOrNothing) {
    TfrmMain& form = Form();
    Actors.PlayerActor = &player_;
    for (const char* ignored : {"=DIGX", "DIG", "=dig", "#DIG", "+", ""}) {
        form.DecodePacket(ignored);
        EXPECT_EQ(player_.DigFlag, 0) << ignored;
    }
    form.DecodePacket(std::string(31, 'A'));
    form.DecodePacket("=DIG");
    EXPECT_EQ(player_.DigFlag, 1);
    Actors.PlayerActor = nullptr;
    form.DecodePacket("=DIG");  // nothing to mark without a player
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(DecodeTest, UnknownIdentsAreLoggedOnlyWhileThePlayerExists) {
    TfrmMain& form = Form();
    form.DecodePacket(Message(9999));
    form.DecodePacket(Message(10));   // a creature message before play
    form.DecodePacket(Message(503));  // its login arm, then no main arm: silent
    EXPECT_TRUE(LogLines().empty());

    Actors.PlayerActor = &player_;
    // The idents whose arms change nothing the client reads.
    for (uint16_t quiet : {46, 812, 1106, 6007, 6009, 6060, 20001, 20019, 20090, 20166, 20168, 20169, 20170, 20171}) {
        form.DecodePacket(Message(quiet));
    }
    form.DecodePacket(Message(9999, -7));
    form.DecodePacket(Message(634));  // without a map change under way it has no arm
    form.DecodePacket(std::string(32, '<'));  // a 32-character payload is a message (ident 0)
    const std::vector<std::string> expected = {GbkText(u8"未处理消息"), "Ident: 9999", "Recog: -7", "Param: 2",
                                               "Tag: -3", "Series: 4"};
    std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), expected);
    EXPECT_EQ(IdentLines(), (std::vector<std::string>{"9999", "634", "0"}));
}

// A storm of unknown messages writes six lines for each without asking the file system for the log's
// path again: its first line found it.
TEST_F(DecodeTest, AStormOfUnknownIdentsResolvesTheLogsPathOnce) {
    TfrmMain& form = Form();
    Actors.PlayerActor = &player_;
    form.DecodePacket(Message(9999));
    const uint64_t before = fs::ResolvedPathCount();
    for (int32_t i = 0; i < 1000; ++i) form.DecodePacket(Message(9999, i));
    EXPECT_EQ(fs::ResolvedPathCount() - before, 0u);
    EXPECT_EQ(IdentLines().size(), 1001u);
}

TEST_F(DecodeTest, ADamagedHeaderSkipsTheFrame) {
    TfrmMain& form = Form();
    Actors.PlayerActor = &player_;
    std::string damaged = Message(9999);
    damaged[7] = ' ';
    form.DecodePacket(damaged);
    damaged[7] = '~';
    form.DecodePacket(damaged);
    EXPECT_TRUE(IdentLines().empty());
    form.DecodePacket(Message(9999));
    EXPECT_EQ(IdentLines(), std::vector<std::string>{"9999"});
}

TEST_F(DecodeTest, AMapChangeStartsOnlyInPlayAndHoldsOnlyItsMessage) {
    TfrmMain& form = Form();
    // A map change can only start in play; before play 633 ends silently and holds nothing.
    form.DecodePacket(Message(633));
    EXPECT_FALSE(Conn.MapChangePending);

    Actors.PlayerActor = &player_;
    form.DecodePacket(Message(633));
    EXPECT_TRUE(Conn.MapChangePending);
    form.DecodePacket(Message(9999));  // dropped while the change is pending
    form.DecodePacket(Message(634, 0, "town"));
    EXPECT_TRUE(Conn.MapChangeHeld);
    EXPECT_EQ(form.HeldMapChangeName, "town");
    EXPECT_EQ(form.HeldMapChangeHeader.Ident, 634);
    EXPECT_EQ(form.HeldMapChangeHeader.Tag, -3);
    EXPECT_TRUE(IdentLines().empty());
}

// The options window on a main form in play: its check boxes by their exact bounds, what each row
// switches and sends, the belt rule, and when the options file is written; its close button as drawn.
#include <filesystem>

#include "core/OptionsFile.h"
#include "core/MessageTestSupport.h"
#include "core/PlayInputFixture.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/options/OptionsWindow.h"
#include "engine/SoundUtil.h"
#include "lib/GateCodec.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"
#include "world/MShareGroupGuild.h"

namespace vq::test {
namespace {

// Clicks through the options window of a player in play and checks the switched options, the
// requests sent and the options file. SetUp opens the window at a fixed place, ClickBox turns a
// point of the window into the one its handler takes, and TakeChatLines or Requests reads what a
// click sent. Options keep their values from click to click, so a test sets the ones it starts
// from or counts on the clicks before. A second fixture paints the window to check its close
// button.
constexpr uint16_t kGroupAllowRequest = 1019, kChatLineRequest = 3030;
// Virtual key codes of the function keys are consecutive, so F12 is eleven after F1.
constexpr uint16_t kKeyF12 = window::kVkF1 + 11;

class OptionsWindowTest : public PlayInputDialogFixture {
protected:
    // The window gets its place before it opens, as the clicks are reckoned from its corner.
    // ChallengeClick is a toggle; the ASSERT makes sure it opened the window and did not close it.
    void SetUp() override {
        PlayInputDialogFixture::SetUp();
        window_ = dlg_.DWinVqLeigua;
        window_->Left = 150;
        window_->Top = 50;
        window_->Width = 270;
        window_->Height = 487;
        dlg_.Options().ChallengeClick();
        ASSERT_TRUE(dlg_.Options().Shown());
    }
    // A click at (x, y) of the window, as the dialog layer hands it on.
    void ClickBox(int x, int y) { window_->OnClick(window_, window_->Left + x, window_->Top + y); }
    // The chat lines sent since the last call, as their GBK text.
    std::vector<std::string> TakeChatLines() {
        std::vector<std::string> lines;
        for (const EncodedRequest& r : Requests()) {
            if (r.header.ident == kChatLineRequest) lines.push_back(tools::GateSixBitDecode(r.body));
        }
        form_->sent.clear();
        return lines;
    }
    bool ConfigWritten() const { return std::filesystem::exists(folder_.Path() / "Vq/Config.ini"); }

    engine::TEngDWindow* window_ = nullptr;
};

// The box lies between 24 and 39 across and 55 and 70 down, with the bounds themselves outside, so
// 25 to 38 and 56 to 69 hit. The option goes back to 0 for each case, because a hit flips it.
TEST_F(OptionsWindowTest, ClicksOnTheExactBoundsMiss) {
    const struct {
        int x, y;
        bool hits;
    } cases[] = {
        {24, 60, false}, {39, 60, false}, {30, 55, false}, {30, 70, false},
        {25, 56, true},  {38, 69, true},  {30, 62, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        player_->Option.AutoPickup = 0;
        ClickBox(c.x, c.y);
        EXPECT_EQ(player_->Option.AutoPickup, c.hits ? 1 : 0);
    }
    // Column B and a row between two boxes.
    ClickBox(140, 310);
    ClickBox(150, 304);
    EXPECT_EQ(player_->Option.ShowBlood, 0);
    ClickBox(150, 310);
    EXPECT_EQ(player_->Option.ShowBlood, 1);
}

// Switching one on clears the other, but switching one off does not bring the other back, so both
// may be off.
TEST_F(OptionsWindowTest, TheTwoNameOptionsAreExclusive) {
    TActor::Options& o = player_->Option;
    ClickBox(147, 128);  // ShowSimName on
    EXPECT_EQ(o.ShowSimName, 1);
    ClickBox(147, 150);  // ShowTotName on: ShowSimName off
    EXPECT_EQ(o.ShowTotName, 1);
    EXPECT_EQ(o.ShowSimName, 0);
    ClickBox(147, 128);
    EXPECT_EQ(o.ShowSimName, 1);
    EXPECT_EQ(o.ShowTotName, 0);
    ClickBox(147, 128);  // ShowSimName off leaves ShowTotName off
    EXPECT_EQ(o.ShowSimName, 0);
    EXPECT_EQ(o.ShowTotName, 0);
}

// Each row flips its own flag from 0 to 1, and the command is the same fixed text whether it
// speaks of allowing or refusing. TakeChatLines after the last row leaves the list empty, so the
// two requests counted at the end are those of the group row, with 1 for on and 0 for off.
TEST_F(OptionsWindowTest, PermissionRowsSwitchAtOnceAndSendTheirCommands) {
    const struct {
        int x, y;
        uint8_t TActor::Options::*flag;
        const char8_t* command;
    } cases[] = {
        {30, 200, &TActor::Options::AllowGuildJoin, u8"@加入行会"},
        {30, 222, &TActor::Options::AllowWhisper, u8"@拒绝私聊"},
        {30, 244, &TActor::Options::AllowGuildChat, u8"@拒绝行会聊天"},
        {30, 266, &TActor::Options::AllowGroupChat, u8"@拒绝组队聊天"},
        {147, 178, &TActor::Options::AllowTrade, u8"@拒绝交易"},
        {147, 200, &TActor::Options::AllowUnion, u8"@允许天地合一"},
        {147, 222, &TActor::Options::AllowGuildUnion, u8"@允许行会合一"},
        {147, 244, &TActor::Options::AllowSpouseTeleport, u8"@允许夫妻传送"},
        {147, 266, &TActor::Options::AllowMentorTeleport, u8"@允许师徒传送"},
    };
    TakeChatLines();
    for (const auto& c : cases) {
        SCOPED_TRACE(GbkText(c.command));
        ClickBox(c.x, c.y);
        EXPECT_EQ(player_->Option.*c.flag, 1);
        EXPECT_EQ(TakeChatLines(), std::vector<std::string>{GbkText(c.command)});
    }
    // The group permission goes out as its own request.
    ClickBox(30, 178);
    EXPECT_TRUE(GroupGuild.AllowGroup);
    ClickBox(30, 178);
    EXPECT_FALSE(GroupGuild.AllowGroup);
    const std::vector<EncodedRequest> sent = Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header.ident, kGroupAllowRequest);
    EXPECT_EQ(sent[0].header.param, 1);
    EXPECT_EQ(sent[1].header.param, 0);
}

// The lock rows follow the server's settings (message 20002) and leave their marks to it.
TEST_F(OptionsWindowTest, TheLockRowsSendTheCommandTheServerSettingsChoose) {
    for (const bool locked : {false, true}) {
        // Byte 42 says whether a password is set and byte 43 whether the login lock is on, so 44
        // bytes just reach both. The first decides between the commands that set and clear the
        // password. The marks checked after the clicks are still the server's values: a click that
        // flipped them itself would have turned LoginLockOn to 0.
        std::string settings(44, '\0');
        settings[42] = locked ? 1 : 0;
        settings[43] = 1;
        Form().DecodePacket(EncodedHeader({20002}) + tools::GateSixBitEncode(tools::GateSixBitEncode(settings)));
        TakeChatLines();
        ClickBox(30, 294);
        ClickBox(30, 316);
        EXPECT_EQ(TakeChatLines(), (std::vector<std::string>{GbkText(locked ? u8"@清除密码" : u8"@设置密码"),
                                                             GbkText(u8"@登陆锁")}));
        EXPECT_EQ(player_->Option.HasLockPassword, locked ? 1 : 0);
        EXPECT_EQ(player_->Option.LoginLockOn, 1);
    }
}

// Sound and music change together. Switching on again sets both volumes to 0 and does not return
// to the 100 read from the file.
TEST_F(OptionsWindowTest, TheSoundRowFlipsTheSwitchAndTheMusicVolumeTogether) {
    folder_.Write("Vq/Config.ini", "[Setup]\r\nVolumn=100\r\n");
    ReadSoundOption();
    EXPECT_FALSE(engine::Sound.SoundOff);
    EXPECT_EQ(engine::Sound.MusicVolume, 100);
    ClickBox(147, 294);
    EXPECT_TRUE(engine::Sound.SoundOff);
    EXPECT_EQ(engine::Sound.SoundVolume, kSoundOffVolume);
    EXPECT_EQ(engine::Sound.MusicVolume, kSoundOffVolume);
    ClickBox(147, 294);
    EXPECT_FALSE(engine::Sound.SoundOff);
    EXPECT_EQ(engine::Sound.SoundVolume, 0);
    EXPECT_EQ(engine::Sound.MusicVolume, 0);
}

// The first two columns are the options before the click, which flips one of them. With zn set, a
// click at 128 makes both 1: the belt is shown if the full chat is hidden and left alone if it is
// not. A click at 150 leaves the belt as it was in each case here.
TEST_F(OptionsWindowTest, TheBeltRuleAfterTheTwoBeltRows) {
    const struct {
        uint8_t six, zn;
        bool talkFull, beltBefore;
        int clickY;  // 128 the ShowSixItem row, 150 the ZnShowSixItem row
        bool beltAfter;
    } cases[] = {
        {0, 0, false, false, 128, true},   // ShowSixItem alone: shown
        {1, 0, false, true, 128, false},   // neither: hidden
        {1, 0, false, true, 150, true},    // ZnShowSixItem on with ShowSixItem: as it was
        {1, 0, false, false, 150, false},  // as it was
        {0, 1, false, false, 128, true},   // both by the ShowSixItem row, the full chat hidden: shown
        {0, 1, true, false, 128, false},   // both, the full chat shown: as it was
        {0, 0, false, true, 150, true},    // ZnShowSixItem alone: as it was
    };
    for (const auto& c : cases) {
        // The options are bytes and would print as characters without the casts.
        SCOPED_TRACE(testing::Message() << int(c.six) << int(c.zn) << c.talkFull << c.beltBefore << c.clickY);
        player_->Option.ShowSixItem = c.six;
        player_->Option.ZnShowSixItem = c.zn;
        dlg_.DTalkFull->Visible = c.talkFull;
        dlg_.DBeltDlg->Visible = c.beltBefore;
        ClickBox(30, c.clickY);
        EXPECT_EQ(dlg_.DBeltDlg->Visible, c.beltAfter);
    }
}

// F12 hides the window with an option changed and still writes nothing. The file is removed after
// each check, since its mere existence is what shows a new write. Both toggles start from a closed
// window, so the first click opens it and the second closes it.
TEST_F(OptionsWindowTest, TheCloseAndToggleButtonsWriteTheFileAndF12DoesNot) {
    ClickBox(30, 62);  // AutoPickup
    Key(kKeyF12);
    EXPECT_FALSE(dlg_.Options().Shown());
    EXPECT_FALSE(ConfigWritten());
    Key(kKeyF12);
    EXPECT_TRUE(dlg_.Options().Shown());

    dlg_.DbtVqLeiguaClose->OnClick(dlg_.DbtVqLeiguaClose, 0, 0);
    EXPECT_FALSE(dlg_.Options().Shown());
    ASSERT_TRUE(ConfigWritten());
    // Reading into fresh options shows that the change reached the file and not just the player.
    TActor::Options read;
    ReadDisplayOptions(read);
    EXPECT_EQ(read.AutoPickup, 1);

    std::filesystem::remove(folder_.Path() / "Vq/Config.ini");
    for (engine::TEngDButton* toggle : {dlg_.Challenge, dlg_.dbtWar}) {
        toggle->OnClick(toggle, 0, 0);
        EXPECT_TRUE(dlg_.Options().Shown());
        EXPECT_FALSE(ConfigWritten()) << "opening writes nothing";
        toggle->OnClick(toggle, 0, 0);
        EXPECT_FALSE(dlg_.Options().Shown());
        EXPECT_TRUE(ConfigWritten());
        std::filesystem::remove(folder_.Path() / "Vq/Config.ini");
    }
}

class OptionsCloseButtonTest : public DialogFixture {};

// The window painted with its button hidden is the reference: the unpressed button must leave
// every pixel as it was, and the pressed one must change some.
TEST_F(OptionsCloseButtonTest, TheCloseButtonShowsItsPictureOnlyWhilePressed) {
    engine::TEngDWindow* window = dlg->DWinVqLeigua;
    window->Left = 150;
    window->Top = 50;
    window->Visible = true;
    engine::TEngDButton* close = dlg->DbtVqLeiguaClose;
    close->Left = 244;
    close->Top = 18;
    close->UseLibraryImage(skin.get(), kCloseFace);
    close->Visible = false;
    const std::vector<uint32_t> bare = PaintWindow(window);
    close->Visible = true;
    EXPECT_EQ(PaintWindow(window), bare) << "not pressed: no picture";
    close->Pressed = true;
    EXPECT_NE(PaintWindow(window), bare);
}

}  // namespace
}  // namespace vq::test

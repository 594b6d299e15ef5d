// The screen layer's lists and their timing: scene switching, system lines, centre messages, the
// scrolling line, countdowns and the chat board's wrapping.
#include "world/DrawScrn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IntroScn.h"
#include "platform/font/FontCache.h"
#include "platform/font/TextCanvas.h"
#include "platform/text/Gbk.h"
#include "world/MShareItems.h"
#include "world/WorldDrawFixture.h"

namespace vq {
namespace {

// A screen that counts its entries and exits.
class CountingScene : public TIntroScene {
public:
    void EnterScene() override { ++entered; }
    void LeaveScene() override { ++left; }
    int entered = 0;
    int left = 0;
};

class DrawScrnTest : public test::WorldDrawFixture {
protected:
    void SetUp() override {
        WorldDrawFixture::SetUp();
        Actors.PlayerActor = &Add(1, 50, 50);
        // Only the intro and play scenes exist here; the null entries are scenes the layer cannot
        // enter.
        screen_.SetScenes({&intro_, nullptr, nullptr, nullptr, &scene_});
        // Each palette index becomes a grey of the same value, so index 5 reads as 0xFF050505 in a
        // result and shows that the palette was used.
        screen_.SetPalette([](int index) { return 0xFF000000u | uint32_t(index) * 0x010101u; });
        // The tests start in play because system lines are drawn and expired only there.
        screen_.SwitchScene(kScenePlay);
    }

    std::vector<std::string> SystemTexts() const {
        std::vector<std::string> texts;
        for (const auto& line : screen_.SystemLines) texts.push_back(line.Text);
        return texts;
    }
    std::vector<std::string> CenterTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : screen_.CenterMessages) texts.push_back(message.Text);
        return texts;
    }
    void DrawFrame(const std::function<void()>& paint) { Frame(paint); }

    CountingScene intro_;
    TDrawScreen screen_;
};

TEST_F(DrawScrnTest, UnknownSceneCodeLeavesAndEntersTheCurrentSceneAgain) {
    screen_.SwitchScene(kSceneIntro);
    EXPECT_EQ(screen_.CurrentScene(), &intro_);
    // Code 2 finds no scene to go to, so the intro is left once and entered a second time instead
    // of being kept untouched.
    screen_.SwitchScene(2);
    EXPECT_EQ(screen_.CurrentScene(), &intro_);
    EXPECT_EQ(intro_.entered, 2);
    EXPECT_EQ(intro_.left, 1);
}

TEST_F(DrawScrnTest, SystemLinesKeepTenAndGoOneAFrameAfterFiveSeconds) {
    // The clock starts at 5000, so line i is added at 5000 + 100 x i. The eleventh line pushes out
    // line0.
    for (int i = 0; i < 11; ++i) {
        screen_.AddSystemLine("line" + std::to_string(i));
        clock_.Advance(100);
    }
    ASSERT_EQ(screen_.SystemLines.size(), 10u);
    EXPECT_EQ(screen_.SystemLines.front().Text, "line1");

    // At 10099 line1 is 4999 ms old, just short of its time.
    clock_.Set(5000 + 100 + 4999);  // line1 was added at 5100
    DrawFrame([&] { screen_.DrawSystemLines(); });
    EXPECT_EQ(screen_.SystemLines.size(), 10u);
    // At 11099 even line10, added at 6000, is 5099 ms old. Each draw still removes a single line,
    // so two draws leave eight.
    clock_.Advance(1000);  // line1..line10 are old enough now: one a frame
    DrawFrame([&] { screen_.DrawSystemLines(); });
    DrawFrame([&] { screen_.DrawSystemLines(); });
    EXPECT_EQ(SystemTexts().front(), "line3");
    EXPECT_EQ(screen_.SystemLines.size(), 8u);

    // Outside play they are neither drawn nor removed.
    screen_.SwitchScene(kSceneIntro);
    DrawFrame([&] { screen_.DrawSystemLines(); });
    EXPECT_EQ(screen_.SystemLines.size(), 8u);
}

TEST_F(DrawScrnTest, SixthCentreMessageRemovesTheSecondAndEachGoesAfterTenSeconds) {
    // Message i is added at 5000 + 1000 x i. The sixth takes the place of the second oldest, so m1
    // goes and m0 stays at the head.
    for (int i = 0; i < 6; ++i) {
        screen_.AddCenterMessage(1, 2, 0, "m" + std::to_string(i));
        clock_.Advance(1000);
    }
    EXPECT_EQ(CenterTexts(), (std::vector<std::string>{"m0", "m2", "m3", "m4", "m5"}));
    // The first number passed is the outline colour and the second the text colour, which is easy
    // to swap in a call.
    EXPECT_EQ(screen_.CenterMessages[0].TextColor, 2);
    EXPECT_EQ(screen_.CenterMessages[0].OutlineColor, 1);

    clock_.Set(5000 + 10000);  // m0 exactly 10 s old: stays
    DrawFrame([&] { screen_.DrawCenterMessages(); });
    EXPECT_EQ(screen_.CenterMessages.size(), 5u);
    // At 17001 m2 is 10001 ms old and m3 only 9001. Unlike system lines, all expired messages go
    // in the same draw.
    clock_.Set(7000 + 10001);  // m0 and m2 (added at 7000) are over their time
    DrawFrame([&] { screen_.DrawCenterMessages(); });
    EXPECT_EQ(CenterTexts(), (std::vector<std::string>{"m3", "m4", "m5"}));

    // A text of 250 characters is over the limit and is cut to it rather than refused.
    const std::string longText(250, 'x');
    screen_.AddCenterMessage(1, 2, 0, longText);
    EXPECT_EQ(screen_.CenterMessages.back().Text.size(), TDrawScreen::kMaxMessageText);

    screen_.ClearPlayLists();
    EXPECT_TRUE(screen_.CenterMessages.empty());
}

TEST_F(DrawScrnTest, ScrollingLineMovesAPixelEachStepAndTheQueueEmptiesWhenAllHaveGone) {
    screen_.AddScrollingLine("ab", 10, 20, 0);
    screen_.AddScrollingLine("cd", 10, 20, 0);
    const int width = ImageDraw->MeasureWidth(u"ab");
    ASSERT_GT(width, 0);

    DrawFrame([&] { screen_.DrawScrollingLine(); });  // the first step: more than 25 ms since tick 0
    // The line starts at 800, the right edge, and the first step brings it to 799.
    EXPECT_EQ(screen_.ScrollX, 799);
    clock_.Advance(25);
    DrawFrame([&] { screen_.DrawScrollingLine(); });
    EXPECT_EQ(screen_.ScrollX, 799) << "exactly 25 ms is not yet a step";
    clock_.Advance(1);
    DrawFrame([&] { screen_.DrawScrollingLine(); });
    EXPECT_EQ(screen_.ScrollX, 798);

    // The clock stands still from here on, so draws do not move the text and ScrollX can be set to
    // the exact edge. One pixel further left, the next line starts again at 800.
    screen_.ScrollX = -width;  // the text's right end at the left edge: still shown
    DrawFrame([&] { screen_.DrawScrollingLine(); });
    EXPECT_EQ(screen_.ScrollIndex, 0u);
    screen_.ScrollX = -width - 1;
    DrawFrame([&] { screen_.DrawScrollingLine(); });
    EXPECT_EQ(screen_.ScrollIndex, 1u);
    EXPECT_EQ(screen_.ScrollX, 800);

    // The width of "ab" is used for "cd" as well, so "cd" must not measure wider. The draw that
    // passes the last line keeps both entries, and the one after it empties the list and resets
    // the index.
    screen_.ScrollX = -width - 1;
    DrawFrame([&] { screen_.DrawScrollingLine(); });
    EXPECT_EQ(screen_.ScrollingLines.size(), 2u);
    DrawFrame([&] { screen_.DrawScrollingLine(); });
    EXPECT_TRUE(screen_.ScrollingLines.empty());
    EXPECT_EQ(screen_.ScrollIndex, 0u);

    // Twelve additions to a list of ten drop the two oldest, "0" and "1".
    for (int i = 0; i < 12; ++i) screen_.AddScrollingLine(std::to_string(i), 1, 2, 0);
    EXPECT_EQ(screen_.ScrollingLines.size(), 10u);
    EXPECT_EQ(screen_.ScrollingLines.front().Text, "2");
}

TEST_F(DrawScrnTest, CountdownsBySetAndRemove) {
    // This name is a special case: setting it again adds an entry where another name would be
    // updated.
    const std::string betting = GbkText(u8"开注计时");
    screen_.SetCountdown(5, 30, betting);
    screen_.SetCountdown(5, 30, betting);
    EXPECT_EQ(screen_.Countdowns.size(), 2u) << "every non-zero value adds another";

    screen_.SetCountdown(5, 10, "Boss %s");
    // Name and colour together identify an entry. After the next call the list is two betting
    // entries, then "Boss %s" in colour 5 and in colour 6.
    screen_.SetCountdown(5, 20, "Boss %s");  // same name and colour: new seconds
    screen_.SetCountdown(6, 40, "Boss %s");  // another colour: another entry
    ASSERT_EQ(screen_.Countdowns.size(), 4u);
    EXPECT_EQ(screen_.Countdowns[2]->Seconds, 20);
    EXPECT_EQ(screen_.Countdowns[2]->Color, 0xFF050505u);

    screen_.SetCountdown(7, 0, "up");  // seconds 0 and not listed: counts up from 0
    EXPECT_FALSE(screen_.Countdowns.back()->CountDown);
    EXPECT_EQ(screen_.Countdowns.back()->Seconds, 0);
    // Zero seconds means two things: an unlisted name starts counting up, and a listed one is
    // removed. Here colour 5 goes and colour 6 stays, so four of the five remain.
    screen_.SetCountdown(5, 0, "Boss %s");  // seconds 0 on a listed one removes it
    EXPECT_EQ(screen_.Countdowns.size(), 4u);

    // The name is matched without regard to case and need not be complete, so "BOSS" finds "Boss
    // %s".
    screen_.RemoveCountdown("BOSS");
    EXPECT_EQ(screen_.Countdowns.size(), 3u);
    EXPECT_EQ(screen_.Countdowns[2]->Name, "up");
    screen_.Countdowns.clear();
    screen_.RemoveCountdown("up");  // an empty list: nothing happens
}

TEST_F(DrawScrnTest, CountdownTimeTexts) {
    // An hour or minute part of zero is written as 00, while other values get no leading zero.
    // Days appear only from 86400 seconds: 90061 is 86400 + 3600 + 60 + 1, one of each.
    const struct {
        int32_t seconds;
        const char8_t* text;
    } cases[] = {
        {5, u8"00小时00分5秒"},
        {59, u8"00小时00分59秒"},
        {61, u8"00小时1分1秒"},
        {3661, u8"1小时1分1秒"},
        {86399, u8"23小时59分59秒"},
        {90061, u8"1天1小时1分1秒"},
    };
    for (const auto& c : cases) EXPECT_EQ(CountdownTimeText(c.seconds), GbkText(c.text)) << c.seconds;
}

// The chat board measures with "宋体" of 12 pixels, as the test does here.
int BoardWidth(const std::string& text) {
    // The canvas is kept between calls and its font opened once, because the wrapping test
    // measures in a loop.
    static font::TextCanvas canvas;
    if (!canvas.Font()) canvas.SetFont(font::OpenFont(GbkText(u8"宋体"), 12));
    return canvas.MeasureText(text).width;
}

TEST_F(DrawScrnTest, ChatLinesWrapAtFourHundredPixelsWithoutCuttingACharacter) {
    // The text grows to at least 900 pixels, so at 400 a line it fills two lines and leaves a rest
    // for a third. Double-byte and single-byte characters are mixed so that a break by bytes could
    // split one.
    std::string text;
    while (BoardWidth(text) < 900) text += GbkText(u8"中a文字") + "bc";
    screen_.AddChatLine(text, 0xFF0000FFu, 0x00FFFFFFu);

    ASSERT_EQ(screen_.ChatLines.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < screen_.ChatLines.size(); ++i) {
        const std::string& line = screen_.ChatLines[i].Text;
        EXPECT_EQ(text::GbkSafeCutLength(line, line.size()), line.size()) << "a whole character at the end";
        // Each continuation line starts with a space that is not part of the text. It is removed
        // here so that the joined lines can be compared with the original.
        if (i > 0) {
            ASSERT_EQ(line[0], ' ');
            joined += line.substr(1);
        } else {
            joined += line;
        }
        if (i + 1 < screen_.ChatLines.size()) {
            // A line breaks after the character that takes it past the limit, not before it.
            EXPECT_GT(BoardWidth(line), TDrawScreen::kChatLineWidth) << "the overflowing character stays";
            const size_t last = static_cast<uint8_t>(line[line.size() - 2]) >= 0x80 ? 2 : 1;
            EXPECT_LE(BoardWidth(line.substr(0, line.size() - last)), TDrawScreen::kChatLineWidth);
        }
        // The top byte is dropped too, so 0xFF0000FF becomes 0x00FF0000. The white background
        // reads the same either way round.
        EXPECT_EQ(screen_.ChatLines[i].Foreground, 0x00FF0000u) << "red and blue exchanged";
        EXPECT_EQ(screen_.ChatLines[i].Background, 0x00FFFFFFu);
    }
    EXPECT_EQ(joined, text);

    // With both colours zero the line goes to the plain list and the board keeps its three lines.
    screen_.AddChatLine("plain", 0, 0);
    EXPECT_EQ(screen_.ChatPlainLines, std::vector<std::string>{"plain"});
    EXPECT_EQ(screen_.ChatLines.size(), 3u);
}

TEST_F(DrawScrnTest, ChatBoardKeepsTwoHundredLinesAndItsTopsFollow) {
    // Foreground 1 keeps these lines on the board. The small view holds 6 lines, so seven lines
    // give top 1; the large one holds 21, so 200 lines give 200 - 21 = 179.
    for (int i = 0; i < 7; ++i) screen_.AddChatLine(std::to_string(i), 1, 0);
    EXPECT_EQ(screen_.ChatTopSmall, 1);
    EXPECT_EQ(screen_.ChatTopLarge, 0);
    for (int i = 7; i < 200; ++i) screen_.AddChatLine(std::to_string(i), 1, 0);
    EXPECT_EQ(screen_.ChatTopSmall, 194);
    EXPECT_EQ(screen_.ChatTopLarge, 179);

    // The board is full, so the oldest line is dropped. The count stays at 200 and the top with
    // it.
    screen_.AddChatLine("200", 1, 0);
    ASSERT_EQ(screen_.ChatLines.size(), 200u);
    EXPECT_EQ(screen_.ChatLines.front().Text, "1");
    EXPECT_EQ(screen_.ChatTopSmall, 194);

    screen_.ClearMessageLists();
    EXPECT_TRUE(screen_.ChatLines.empty());
    EXPECT_EQ(screen_.ChatTopSmall, 0);
    EXPECT_EQ(screen_.ChatTopLarge, 0);
}

TEST_F(DrawScrnTest, AScrollOfTheBoardForgetsWhereTheChatLinksWereDrawn) {
    TChatItem link;
    link.Left = 10, link.Top = 20, link.Right = 60, link.Bottom = 32;
    ItemExtras.ChatItemLinks = {link};
    // Six lines just fill the small view, so its top has not moved. The seventh moves it to 1, and
    // the stored link rectangle no longer matches what is on screen.
    for (int i = 0; i < 6; ++i) screen_.AddChatLine(std::to_string(i), 1, 0);
    EXPECT_EQ(ItemExtras.ChatItemLinks[0].Right, 60) << "no scroll yet";
    screen_.AddChatLine("6", 1, 0);
    // The link entry itself stays in the list; only its rectangle is zeroed until it is drawn
    // again.
    EXPECT_EQ(ItemExtras.ChatItemLinks[0].Left, 0);
    EXPECT_EQ(ItemExtras.ChatItemLinks[0].Right, 0);
    // The links are shared state, so they are reset for the tests that follow.
    ItemExtras.Reset();
}

}  // namespace
}  // namespace vq

// The bottom bar's hints: the label table, the figure areas of the bar, the gauges and the acupoint
// texts.
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShareBar.h"
#include "world/MShareUserState.h"

namespace vq::test {
namespace {

// Each hint test sets figures on the player or in Bar, moves over a named control through Hint,
// and compares the resulting lines as GBK text. Hint hands the bar the fixture's own screen, which
// lives through the whole test, so an expected empty result after a filled one also proves that
// the old hint was cleared. The acupoint test needs none of this and calls a static function with
// plain numbers.
class BarHintsTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        dlg->LayoutGameDialogs();
        SetBarFigures(player);
        Actors.PlayerActor = &player;
    }
    // The hint's lines after a move over the control at (x, y) of its parent.
    std::vector<std::string> Hint(const char* control, int x = 0, int y = 0) {
        // Only the presence of the control's move handler is checked; the hint itself comes from
        // calling ShowBarHint directly, so that it lands on this test's screen.
        engine::TEngDConTrol* sender = dlg->ControlByName(control);
        EXPECT_TRUE(sender->OnMouseMove) << "bound to the bar's hints";
        dlg->BottomBar().ShowBarHint(sender, x, y, screen);
        return screen.Hints().TextLines;
    }
    using Lines = std::vector<std::string>;
    static Lines Gbk(std::initializer_list<const char8_t*> lines) {
        Lines out;
        for (const char8_t* line : lines) out.push_back(GbkText(line));
        return out;
    }

    TActor player;
    TDrawScreen screen;
};

TEST_F(BarHintsTest, ButtonLabels) {
    const struct {
        const char* control;
        Lines lines;
    } cases[] = {
        {"DOption", Gbk({u8"摆摊(D)"})},
        {"DHelp", Gbk({u8"摆摊(D)"})},
        {"Challenge", Gbk({u8"选项(F12)"})},
        {"DBotLogout", Gbk({u8"更换角色", u8"(Alt+X)"})},
        {"DbtMessage", Gbk({u8"坐骑(H)"})},
        {"CharacterSranking", Gbk({u8"人物排行"})},
        {"DItemsUpBut", Gbk({u8"装备加星"})},
        {"buttUseBatter", Gbk({u8"当前不可以释放连击！"})},
        {"DButtonHP", Gbk({u8"生命值:30/60", u8"魔法值:45/60"})},
        {"RefuseCRY", {}},
        {"EngDButton3", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(Hint(c.control, 3, 4), c.lines);
    }
    Bar.ComboReady = true;
    EXPECT_EQ(Hint("buttUseBatter"), Gbk({u8"当前可以释放连击(CTRL+D)！"}));
    // A label stands below and right of the mouse, in yellow.
    Hint("DOption", 20, 30);
    EXPECT_EQ(screen.Hints().TextColor, 0xFFFFFF00u);
    EXPECT_EQ(screen.Hints().X, 20 + 10);
    // The mouse position is relative to the bar, whose top is at 600 - 137 = 463 on the screen. A
    // move at y 30 therefore puts the hint at 30 + 463 + 10 = 503.
    EXPECT_EQ(screen.Hints().Y, 30 + 463 + 10);
    // Nothing without the player.
    Actors.PlayerActor = nullptr;
    EXPECT_TRUE(Hint("DOption").empty());
}

TEST_F(BarHintsTest, FiguresOfTheBar) {
    // The points sit on the edges of the areas: x 150 and y 570 still show job and level, while
    // 149 or 569 show nothing. The experience and weight texts begin at x 694, and the weight text
    // ends after y 594.
    const struct {
        int x, y;
        uint8_t job;
        Lines lines;
    } cases[] = {
        {150, 570, 0, Gbk({u8"职业:战士 等级: 27"})},
        {175, 599, 2, Gbk({u8"职业:道士 等级: 27"})},
        {160, 580, 7, Gbk({u8"职业: 等级: 27"})},  // another job has no name
        {149, 580, 0, {}},
        {160, 569, 0, {}},
        {694, 572, 0, Gbk({u8"经验值:250/1000"})},
        {694, 580, 0, Gbk({u8"经验值:250/1000"})},
        {693, 575, 0, {}},
        {700, 586, 0, Gbk({u8"背包重量:30/120"})},
        {700, 594, 0, Gbk({u8"背包重量:30/120"})},
        {700, 595, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        player.Job = c.job;
        EXPECT_EQ(Hint("DBottom", c.x, c.y), c.lines);
    }
}

TEST_F(BarHintsTest, AMoveOverTheBarClearsTheStateViewsLineHighlight) {
    UserStateView.Hover = UserStateLine::GuildHover;
    Hint("DBottom", 400, 580);
    EXPECT_EQ(UserStateView.Hover, UserStateLine::None);
}

TEST_F(BarHintsTest, DrunkennessGauge) {
    player.Abil.Drunkenness = 30;
    player.Abil.LiquorCapacity = 120;
    EXPECT_EQ(Hint("DDrunkScale"), Gbk({u8"醉酒度: 25%"}));
    // The capacity is the divisor of both gauges: 30 of 120 gives 25%, and zero must read as 0%
    // instead of being divided by.
    player.Abil.LiquorCapacity = 0;  // no capacity yet
    EXPECT_EQ(Hint("DDrunkScale"), Gbk({u8"醉酒度: 0%"}));
    player.Abil.LiquorProgress = 50;
    player.Abil.LiquorCapacity = 200;
    EXPECT_EQ(Hint("DLiquorProgress"), Gbk({u8"酒量提升进度25%"}));
    EXPECT_TRUE(Hint("DHeroLiquorProgress").empty()) << "no hero";
}

TEST_F(BarHintsTest, AcupointTexts) {
    // Tags count from 0 and opened is how many points are done, so a tag below opened is open and
    // a tag equal to it is next. The next point is red at level 9 of 10 and yellow at level 10. A
    // tag beyond that stays red even at level 99.
    const struct {
        int meridian, tag, opened, need, level;
        const char8_t* text;
        uint32_t color;
    } cases[] = {
        {0, 0, 1, 10, 0, u8"幽门穴：已打通", 0xFFFFFF00},
        {0, 0, 0, 10, 9, u8"幽门穴：待打通\\需要内功等级10级", 0xFFFF0000},
        {0, 0, 0, 10, 10, u8"幽门穴：待打通\\需要内功等级10级", 0xFFFFFF00},
        {0, 1, 0, 10, 99, u8"通谷穴：当前不可打通", 0xFFFF0000},
        {3, 4, 2, 5, 9, u8"曲骨穴：当前不可打通", 0xFFFF0000},
        {1, 2, 5, 5, 9, u8"交信穴：已打通", 0xFFFFFF00},
        {4, 0, 0, 0, 0, u8"", 0},  // no such meridian
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.meridian << "/" << c.tag);
        const TBottomBarWindow::AcupointHint hint =
            TBottomBarWindow::AcupointHintFor(c.meridian, c.tag, c.opened, c.need, c.level);
        EXPECT_EQ(hint.text, GbkText(c.text));
        EXPECT_EQ(hint.color, c.color);
    }
}

}  // namespace
}  // namespace vq::test

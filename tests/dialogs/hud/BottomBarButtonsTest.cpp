// The bottom bar's buttons: what each click sends or toggles, and the guards that refuse it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "actors/Actor.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "support/ItemFormFixture.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MSharePlay.h"

using namespace vq;

namespace {

// Each test calls a button's click handler directly, then checks what came of it: requests drained
// by TakeSent, recorded message boxes, or changed globals and window visibility. The player is the
// fixture's own actor, reached through Actors.PlayerActor. Bar, Guards and Input are shared state
// that the handlers read or clear, so tests set them before the click. Waiting times are probed by
// stepping clock_ to either side of the moment a press is accepted again.
class BarButtonsTest : public test::ItemFormFixture {
protected:
    BarButtonsTest() { Actors.PlayerActor = &player; }
    void Click(engine::TEngDButton* button) { button->OnClick(button, 0, 0); }
    // Gives a window a painter, as its owner does once it is built.
    static void Built(engine::TEngDWindow* window) { window->OnDirectPaint = [](engine::TEngDConTrol*, int32_t) {}; }
    TFrmDlg& dlg = dialogs_.dlg;
    TActor player;
};

// Fields a row leaves out must be zero or empty in the request, so an unexpected param, series or
// body fails the row.
struct Expect {
    uint16_t ident;
    int32_t param = 0;
    int32_t series = 0;
    std::string body;
};

TEST_F(BarButtonsTest, RequestButtonsSendTheirRequest) {
    struct Case {
        const char* button;
        std::function<void()> setUp;
        std::optional<Expect> sent;  // nullopt: refused, nothing sent
    };
    // Paired rows show one button choosing by state: CallHero sends 5000 after a plain reset but
    // 5002 once CallHeroFlag is false, while DCallFHero then sends nothing.
    const Case cases[] = {
        {"DOption", [] { Bar.OwnStallName = "mine"; }, Expect{5064, 0, 1, ""}},
        {"DHelp", nullptr, Expect{5064, 0, 1, ""}},
        {"DBotTrade", nullptr, Expect{1025, 0, 0, ""}},
        {"DBotTrade", [] { Guards.RequestGuardTick.Release(sys::TickMs()); }, std::nullopt},  // answered this tick
        {"DBotGuild", nullptr, Expect{1035, 0, 0, ""}},
        {"DBotGuild", [] { Guards.RequestGuardTick.Lock(sys::TickMs(), 2000); }, std::nullopt},
        {"DInternet", [] { Bar.QuestNoticeFlag = true; }, Expect{1047, 0, 0, ""}},
        {"CallHero", nullptr, Expect{5000, 0, 0, ""}},
        {"CallHero", [] { Bar.CallHeroFlag = false; }, Expect{5002, 0, 0, ""}},
        {"DCallFHero", nullptr, Expect{5000, 8, 0, ""}},
        {"DCallFHero", [] { Bar.CallHeroFlag = false; }, std::nullopt},
        {"DbtMessage", nullptr, Expect{3030, 0, 0, GbkText(u8"@骑马")}},
        {"DbtMessage", [this] { player.MountCode = 3; }, Expect{3030, 0, 0, GbkText(u8"@下马")}},
        {"DSighIcon", [] { Bar.NoticeText = "news"; }, Expect{20165, 0, 0, "news"}},
        {"DSighIcon", nullptr, std::nullopt},  // no notice text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The clock stands still through the table, so a guard locked by one row's click would
        // refuse a later row. The resets must come before setUp, or they would wipe its changes.
        Bar.Reset();
        Guards.Reset();
        player.MountCode = 0;
        // The press time is kept in the window, outside Bar and Guards. Left set, it would put the
        // second DbtMessage row inside the first one's one-second pause.
        dlg.BottomBar().MountPressTick = {};
        if (c.setUp) c.setUp();
        Click(static_cast<engine::TEngDButton*>(dlg.ControlByName(c.button)));
        const std::vector<test::SentRequest> sent = TakeSent();
        if (!c.sent) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, c.sent->ident);
        EXPECT_EQ(sent[0].header.param, c.sent->param);
        EXPECT_EQ(sent[0].header.series, c.sent->series);
        EXPECT_EQ(sent[0].body, c.sent->body);
    }
}

TEST_F(BarButtonsTest, ClicksClearWhatTheyConsume) {
    Bar.OwnStallName = "mine";
    Click(dlg.DOption);
    EXPECT_TRUE(Bar.OwnStallName.empty());

    Bar.QuestNoticeFlag = true;
    Bar.QuestNoticeTitle = "title";
    Bar.QuestNoticeTexts[4] = "line";
    Bar.QuestNoticeFlags[2] = true;
    Click(dlg.DInternet);
    EXPECT_FALSE(Bar.QuestNoticeFlag);
    EXPECT_TRUE(Bar.QuestNoticeTitle.empty());
    EXPECT_TRUE(Bar.QuestNoticeTexts[4].empty());
    EXPECT_FALSE(Bar.QuestNoticeFlags[2]);

    // The call mark the companion draws goes with the hero-call button.
    Guards.HeroCallMark = true;
    dlg.DWRightBut->Visible = true;
    Click(dlg.CallHero);
    EXPECT_FALSE(Guards.HeroCallMark);
    EXPECT_FALSE(dlg.DWRightBut->Visible);
}

TEST_F(BarButtonsTest, TradeAndGuildShareOneGuard) {
    // The trade press at 0 ms locks the guard, so both presses at 2999 ms are refused. The guild
    // press at 3001 ms goes through, which also shows that refused presses do not restart the
    // wait.
    Click(dlg.DBotTrade);
    clock_.Advance(2999);
    Click(dlg.DBotTrade);
    Click(dlg.DBotGuild);
    EXPECT_EQ(TakeSent().size(), 1u);
    // Hiding the guild window is never refused.
    dlg.DGuildDlg->Visible = true;
    Click(dlg.DBotGuild);
    EXPECT_FALSE(dlg.DGuildDlg->Visible);
    clock_.Advance(2);
    Click(dlg.DBotGuild);
    const std::vector<test::SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1035);
}

TEST_F(BarButtonsTest, MountCommandAtMostOncePerSecond) {
    // The pause counts from the last accepted press: 999 ms is too early, but at exactly 1000 ms
    // the command goes out, although a refused press came 1 ms before.
    Click(dlg.DbtMessage);
    clock_.Advance(999);
    Click(dlg.DbtMessage);
    EXPECT_EQ(TakeSent().size(), 1u);
    clock_.Advance(1);
    Click(dlg.DbtMessage);
    EXPECT_EQ(TakeSent().size(), 1u);
}

TEST_F(BarButtonsTest, LogOutAndExitAlwaysAsk) {
    // All three ticks are set to now, so a fight looks as recent as it can, yet both buttons must
    // still ask. The ticks are cleared even though the answer is cancel.
    Input.LastAttackTick.Mark(clock_.NowMs());
    Input.LastStruckTick.Mark(clock_.NowMs());
    Input.LastAttackSpellTick.Mark(clock_.NowMs());
    dialogs_.answer = mrCancel;
    Click(dlg.DBotLogout);
    Click(dlg.DBotExit);
    ASSERT_EQ(dialogs_.boxes.size(), 2u);
    EXPECT_EQ(dialogs_.boxes[0], GbkText(u8"是否确认退出？"));
    EXPECT_EQ(dialogs_.boxes[1], GbkText(u8"是否确认退出游戏？"));
    // The combat ticks are forgotten: no fight counts as recent.
    EXPECT_FALSE(Input.LastAttackTick.Marked());
    EXPECT_FALSE(Input.LastStruckTick.Marked());
    EXPECT_FALSE(Input.LastAttackSpellTick.Marked());
}

TEST_F(BarButtonsTest, WindowButtonsToggleOnlyBuiltWindows) {
    struct Case {
        engine::TEngDButton* button;
        engine::TEngDWindow* window;
    };
    const Case cases[] = {
        {dlg.DMyState, dlg.DStateWin},       {dlg.DMyBag, dlg.DItemBag},     {dlg.DMyMagic, dlg.DWinMagic},
        {dlg.DBotGroup, dlg.DGroupDlg},      {dlg.DBotMemo, dlg.DShop},      {dlg.CharacterSranking, dlg.DLevelOrder},
        {dlg.HeroState, dlg.DStateHero},     {dlg.HeroPackage, dlg.DHeroItemBag},
    };
    TActor hero;
    Actors.CompanionActor = &hero;
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        clock_.Advance(1001);  // past the shop's press pause
        // A window that already has a painter skips the refusal check. Otherwise the refused click
        // and the next one share a tick, so a refused shop press must not start its pause.
        if (!c.window->OnDirectPaint) {
            Click(c.button);
            EXPECT_FALSE(c.window->Visible);  // no painter yet: nothing opens
            Built(c.window);
        }
        Click(c.button);
        EXPECT_TRUE(c.window->Visible);
        clock_.Advance(1001);
        Click(c.button);
        EXPECT_FALSE(c.window->Visible);
    }
    // Only the shop asks for anything: its first page when it opens.
    for (const auto& sent : TakeSent()) EXPECT_EQ(sent.header.ident, 9000);
}

TEST_F(BarButtonsTest, HeroWindowsNeedTheHero) {
    // Both windows get a painter so that the absent hero is the only reason left to refuse the
    // clicks.
    Built(dlg.DStateHero);
    Built(dlg.DHeroItemBag);
    Click(dlg.HeroState);
    Click(dlg.HeroPackage);
    EXPECT_FALSE(dlg.DStateHero->Visible);
    EXPECT_FALSE(dlg.DHeroItemBag->Visible);
}

TEST_F(BarButtonsTest, RankingAndMinimapTakeTurns) {
    Built(dlg.DLevelOrder);
    Click(dlg.CharacterSranking);
    EXPECT_TRUE(dlg.DLevelOrder->Visible);
    EXPECT_FALSE(dlg.DWMiniMap->Visible);
    Click(dlg.CharacterSranking);
    EXPECT_FALSE(dlg.DLevelOrder->Visible);
    EXPECT_TRUE(dlg.DWMiniMap->Visible);
}

TEST_F(BarButtonsTest, ShopButtonPausesASecond) {
    Built(dlg.DShop);
    int categoryClicks = 0;
    // The counter replaces the category button's own handler, so opening the shop is seen as one
    // click on it and closing adds none.
    dlg.DShopDecorate->OnClick = [&](engine::TEngDConTrol*, int, int) { ++categoryClicks; };
    Click(dlg.DBotMemo);
    EXPECT_TRUE(dlg.DShop->Visible);
    EXPECT_EQ(categoryClicks, 1);  // opening shows the first category
    // Unlike the mount command, a press at exactly 1000 ms is still too early here; it is taken at
    // 1001 ms.
    clock_.Advance(1000);
    Click(dlg.DBotMemo);
    EXPECT_TRUE(dlg.DShop->Visible);
    clock_.Advance(1);
    Click(dlg.DBotMemo);
    EXPECT_FALSE(dlg.DShop->Visible);
    EXPECT_EQ(categoryClicks, 1);
}

}  // namespace

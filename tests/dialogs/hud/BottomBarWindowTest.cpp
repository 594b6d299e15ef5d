// The bottom bar: a golden picture of the bar with known figures, marks, chat rows and an item hint,
// and the rules behind it (clamped globes, strip widths, mark timing and rows, the attack-mode area,
// the bar's opaque pixels).
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "engine/EngImpl.h"
#include "platform/text/Gbk.h"
#include "support/GoldenPicture.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShareBar.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/MShareWorld.h"

namespace vq::test {
namespace {

constexpr uint32_t kStripColor = 0xFFE0C020;
constexpr uint32_t kHealthColor = 0xFFC02020;
constexpr int kGlobeW = 40, kGlobeH = 60, kIconSize = 16;

class BottomBarTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        tools::FixturePictures plan = SkinPictures();
        tools::FixturePicture bar = Framed(800, 137, 0xFF282830, 0xFF8080A0);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) bar.argb[size_t(y) * 800 + x] = 0;  // a transparent corner
        plan[0] = bar;
        plan[6] = Framed(kGlobeW, kGlobeH, kHealthColor, kHealthColor);
        plan[7] = Framed(kGlobeW, kGlobeH, 0xFF2040C0, 0xFF2040C0);
        plan[8] = Framed(100, 6, kStripColor, kStripColor);
        tools::FixturePictures icons(12);
        for (int kind = 1; kind < 12; ++kind)
            icons[size_t(kind)] = Framed(kIconSize, kIconSize, 0xFF000000u | uint32_t(kind * 0x151515), 0xFFFFFFFF);
        OpenLibrary("Vq/V-GamePlan.qil", plan);
        OpenLibrary("Vq/Icon.qil", icons);
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();
        SetBarFigures(player);
        Actors.PlayerActor = &player;
    }
    void TearDown() override {
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    // One frame of the bar; withHints adds the hint boxes, as the frame draws them after the windows.
    std::vector<uint32_t> Paint(bool withHints = false) {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF000000);
        dlg->BottomBar().PaintBottomBar(&screen);
        if (withHints) screen.DrawItemHintBox();
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        return {device.BackBuffer(), device.BackBuffer() + size_t(800) * 600};
    }
    static uint32_t At(const std::vector<uint32_t>& frame, int x, int y) { return frame[size_t(y) * 800 + x] | 0xFF000000; }
    // Pixels of a colour along a row from x.
    static int RunOf(const std::vector<uint32_t>& frame, int x, int y, uint32_t color) {
        int n = 0;
        while (x + n < 800 && At(frame, x + n, y) == color) ++n;
        return n;
    }
    void AddMark(uint16_t kind, int32_t seconds) {
        WorldInfo.BuffList.push_back({kind, clock.NowMs(), uint32_t(seconds) * 1000, "mark"});
    }

    TActor player;
    TDrawScreen screen;
};

TEST_F(BottomBarTest, TheBarWithKnownFigures) {
    Bar.AttackModeText = GbkText(u8"[全体攻击模式]");
    AddMark(3, 4000);  // an hour and more: "60:0+"
    AddMark(5, 125);   // "2:5"
    AddMark(7, 8);     // red from ten seconds on
    screen.AddChatLine(GbkText(u8"置顶的一行"), 0, 0);
    for (int i = 0; i < 5; ++i) screen.AddChatLine("line " + std::to_string(i), 0xFF00FF00, 0xFF000000u + uint32_t(i * 40));
    screen.ChatTopSmall = 0;
    Slots.HoverItem.Std.SetName("Sword");
    Input.MouseX = 300;
    Input.MouseY = 300;
    Paint();  // the experience figure shows from the second frame on
    clock.Advance(100);
    ExpectMatchesGolden(Paint(true), 800, 600, GoldenFile("dialogs", "bottom_bar.png"));
    EXPECT_EQ(dlg->BottomBar().ExpText(), "25%");
    EXPECT_EQ(dlg->BottomBar().WeightText(), "25%");
}

TEST_F(BottomBarTest, GlobesAndStrips) {
    const int barTop = 600 - 137;
    struct Case {
        int32_t hp, maxHp;
        uint32_t exp, maxExp;
        int globeTop;  // the first health-coloured row of the globe, from its place
        int strip;     // pixels of the experience strip
    };
    const Case cases[] = {
        {30, 60, 250, 1000, 30, 25},
        {90, 60, 0, 1000, 0, 0},        // above its maximum: written back, the globe is full
        {0, 60, 5000, 1000, kGlobeH, 100},  // past its maximum: the strip stops at 100
        {60, 60, 1, 3, 0, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        player.Abil.HP = c.hp;
        player.Abil.MaxHP = c.maxHp;
        player.Abil.Exp = c.exp;
        player.Abil.MaxExp = c.maxExp;
        const std::vector<uint32_t> frame = Paint();
        EXPECT_LE(player.Abil.HP, player.Abil.MaxHP);
        int top = 0;
        while (top < kGlobeH && At(frame, 46 + kGlobeW / 2, barTop + 11 + top) != kHealthColor) ++top;
        EXPECT_EQ(top, c.globeTop);
        EXPECT_EQ(RunOf(frame, 694, 600 - 26 + 2, kStripColor), c.strip);
    }
    // Without a maximum no strip is drawn and the figures read 0%.
    player.Abil.MaxWeight = 0;
    const std::vector<uint32_t> frame = Paint();
    EXPECT_EQ(RunOf(frame, 694, 600 - 26 + 2, kStripColor), 0);
    EXPECT_EQ(dlg->BottomBar().WeightText(), "0%");
}

TEST_F(BottomBarTest, MarksBlinkTurnRedAndGo) {
    const auto iconShown = [](const std::vector<uint32_t>& frame) {
        return At(frame, 800 - kIconSize - 128 + 8, 5 + 8) == (0xFF000000u | uint32_t(4 * 0x151515));
    };
    AddMark(4, 6);
    EXPECT_TRUE(iconShown(Paint()));
    clock.Advance(1000);  // five seconds left: shown only in the first half of each second
    clock.Set((clock.NowMs() / 1000) * 1000 + 600);
    EXPECT_FALSE(iconShown(Paint()));
    clock.Advance(500);
    EXPECT_TRUE(iconShown(Paint()));
    // The mark whose time has passed is drawn in its last frame and gone in the next.
    clock.Set(WorldInfo.BuffList[0].StartTick + WorldInfo.BuffList[0].LengthMs + 1);
    Paint();
    EXPECT_TRUE(WorldInfo.BuffList.empty());
}

TEST_F(BottomBarTest, AMarkFromTheWireLastsItsTimeUpToAboutTwentyFourDays) {
    constexpr uint32_t kLongestMs = 2147483u * 1000u;  // the longest mark there is
    const struct {
        int32_t seconds;
        uint32_t lastsMs;  // 0: gone at the first frame
    } cases[] = {{60, 60000}, {30 * 86400, kLongestMs}, {INT32_MAX, kLongestMs}, {-5, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        WorldInfo.BuffList.clear();
        const uint32_t start = clock.NowMs();
        mainForm->DecodePacket(test::Payload({6026, 0, 4, c.seconds}, "mark"));
        ASSERT_EQ(WorldInfo.BuffList.size(), 1u);
        Paint();
        if (c.lastsMs == 0) {
            EXPECT_TRUE(WorldInfo.BuffList.empty());
            continue;
        }
        EXPECT_EQ(WorldInfo.BuffList.size(), 1u) << "kept at its first frame";
        clock.Set(start + c.lastsMs - 1);
        Paint();
        EXPECT_EQ(WorldInfo.BuffList.size(), 1u) << "kept until its end";
        clock.Set(start + c.lastsMs);
        Paint();
        EXPECT_TRUE(WorldInfo.BuffList.empty()) << "gone at its end";
        clock.Set(start);
    }
}

// A mark of a minute read at ticks past 2^31 and across the wrap; one whose end passed long before the
// bar is painted (taken at the selection screen, say) goes at the first frame.
TEST_F(BottomBarTest, AMarkIsReadRightPastTwoToThe31AndAcrossTheWrap) {
    const struct {
        uint32_t start;
        uint32_t paintedAfterMs;
        bool kept;
    } cases[] = {
        {0x7FFFFFF0u, 59999, true},         {0xFFFFFFF0u, 59999, true},         {0xFFFFFFF0u, 60000, false},
        {1000, 60000 + 0x7FFFFFFFu, false}, {1000, 60000 + 0x80000000u, false}, {1000, 0xFFFFFFFFu - 1000, false},
        {0xF0000000u, 60000 + 0x80000000u, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.paintedAfterMs));
        WorldInfo.BuffList.clear();
        clock.Set(c.start);
        mainForm->DecodePacket(test::Payload({6026, 0, 4, 60}, "mark"));
        clock.Set(c.start + c.paintedAfterMs);
        Paint();
        EXPECT_EQ(WorldInfo.BuffList.size(), c.kept ? 1u : 0u);
    }
}

TEST_F(BottomBarTest, TheNinthMarkStartsASecondRow) {
    for (uint16_t kind = 1; kind <= 9; ++kind) AddMark(kind, 600);
    const std::vector<uint32_t> frame = Paint();
    // Walked from the last: kind 9 stands rightmost in the first row, kind 1 starts the second.
    const auto iconColor = [](int kind) { return 0xFF000000u | uint32_t(kind * 0x151515); };
    EXPECT_EQ(At(frame, 800 - kIconSize - 128 + 8, 5 + 8), iconColor(9));
    EXPECT_EQ(At(frame, 800 - kIconSize - 128 + 8, kIconSize + 15 + 5 + 8), iconColor(1));
    EXPECT_EQ(WorldInfo.BuffList.size(), 9u);
}

// Before the server names the attack mode its place on the bar stays plain: no box of an empty text.
TEST_F(BottomBarTest, NoAttackModeLeavesItsPlacePlain) {
    Bar.AttackModeText.clear();
    const std::vector<uint32_t> frame = Paint();
    int black = 0;
    for (int y = 463; y < 485; ++y)
        for (int x = 688; x < 700; ++x) black += At(frame, x, y) == 0xFF000000u;
    EXPECT_EQ(black, 0);
}

TEST_F(BottomBarTest, AttackModeArea) {
    const struct {
        int x, y;
        bool sends;
    } cases[] = {{639, 476, true}, {638, 476, false}, {639, 485, false}, {713, 484, true}, {714, 480, false}};
    for (const auto& c : cases) {
        mainForm->sent.clear();
        dlg->DBottom->OnClick(dlg->DBottom, c.x, c.y);
        EXPECT_EQ(mainForm->Idents(), c.sends ? std::vector<uint16_t>{3030} : std::vector<uint16_t>{})
            << c.x << "," << c.y;
    }
}

TEST_F(BottomBarTest, TransparentPixelsLetPressesThrough) {
    bool real = true;
    dlg->DBottom->OnInRealArea(dlg->DBottom, 5, 5, real);
    EXPECT_FALSE(real);
    dlg->DBottom->OnInRealArea(dlg->DBottom, 100, 50, real);
    EXPECT_TRUE(real);
    FreeImageLibraries();  // without the bar's picture the whole rectangle takes input
    real = true;
    dlg->DBottom->OnInRealArea(dlg->DBottom, 5, 5, real);
    EXPECT_TRUE(real);
}

TEST_F(BottomBarTest, ChatRowsSkipRowsBeforeTheFirstLine) {
    // Three pinned lines: the third row would show line -1, which stays empty instead of reading
    // outside the board.
    for (int i = 0; i < 3; ++i) screen.AddChatLine("pinned", 0, 0);
    screen.AddChatLine("coloured", 0xFFFFFFFF, 0xFF000080);
    screen.ChatTopSmall = 0;
    Paint();
}

}  // namespace
}  // namespace vq::test

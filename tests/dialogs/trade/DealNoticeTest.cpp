// The notices of another player's request to trade (6045) and to wager (6046), on the manual clock:
// how long they stand, the question with the asking player's name exactly as it came, and the answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/trade/DealFixture.h"
#include "dialogs/trade/DealNotice.h"
#include "engine/EngVorn3WinCtl.h"
#include "platform/text/Gbk.h"
#include "platform/window/WindowEvent.h"
#include "world/MShareChallenge.h"
#include "world/MShareDeal.h"

namespace vq::test {
namespace {

struct NoticeKind {
    uint16_t message, accept;
    const char8_t* questionTail;
    engine::TEngDButton* TFrmDlg::*button;
    std::function<TRequestNoticeWindow&(TFrmDlg&)> window;
    std::string* name;
    uint32_t* tick;
};

class DealNoticeTest : public DealFixture, public ::testing::WithParamInterface<int> {
protected:
    const NoticeKind& Kind() const {
        static const NoticeKind kinds[] = {
            {6045, 1057, u8"申请与你交易，确定交易？", &TFrmDlg::dbtTryDeal,
             [](TFrmDlg& f) -> TRequestNoticeWindow& { return f.DealNotice(); }, &DealState.DealNoticeName, &DealState.DealNoticeTick},
            {6046, 1059, u8"申请与你挑战，确定？", &TFrmDlg::dbtChallenge,
             [](TFrmDlg& f) -> TRequestNoticeWindow& { return f.ChallengeNotice(); },
             &ChallengeState.ChallengeNoticeName, &ChallengeState.ChallengeNoticeTick},
        };
        return kinds[GetParam()];
    }
    void Ask(const std::string& name) { Message(Kind().message, 0, 0, 0, name); }
    bool Shown() { return (dlg.*Kind().button)->Visible; }
    void Paint() { Kind().window(dlg).DirectPaint(); }
    void Click() { Kind().window(dlg).Click(); }
    // The clock set to ms after the last request.
    void SinceAsked(uint32_t ms) { clock_.Set(*Kind().tick + ms); }
};

TEST_P(DealNoticeTest, TheNoticeStandsFor15000msFromTheLastRequest) {
    Ask("Bob");
    ASSERT_TRUE(Shown());
    SinceAsked(15000);
    Paint();
    EXPECT_TRUE(Shown()) << "exactly 15000 ms keeps it";
    SinceAsked(15001);
    Paint();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(*Kind().name, "");

    Ask("Bob");
    SinceAsked(10000);
    Ask("Eve");
    SinceAsked(10000);
    Paint();
    EXPECT_TRUE(Shown()) << "a new request restarts it";
    EXPECT_EQ(*Kind().name, "Eve");
}

TEST_P(DealNoticeTest, CancelHidesTheNoticeAndKeepsTheName) {
    Ask("Bob");
    answer_ = mrCancel;
    Click();
    EXPECT_FALSE(Shown());
    ExpectNothingSent();
    EXPECT_EQ(*Kind().name, "Bob");
    Ask("Eve");
    EXPECT_TRUE(Shown());
}

TEST_P(DealNoticeTest, TheNameIsShownAndSentAsItCame) {
    const std::string name = "%s%n%x";
    Ask(name);
    Click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], GbkText(u8"玩家") + name + GbkText(Kind().questionTail));
    ExpectSent(Kind().accept, 0, name);
}

TEST_P(DealNoticeTest, ALongNameIsCutOnACharacterBoundary) {
    const std::string wide = GbkText(u8"一二三四五六七八");  // 16 bytes
    Ask("a" + wide);
    EXPECT_EQ(*Kind().name, "a" + GbkText(u8"一二三四五六")) << "14 bytes would split the seventh character";
}

TEST_P(DealNoticeTest, AnOkWhileAnotherRequestArrivesAcceptsTheOneAsked) {
    Ask("Bob");
    whileBoxOpen_ = [&] { Ask("Eve"); };
    Click();
    ExpectSent(Kind().accept, 0, "Bob");
}

// An NPC's say text (643) shown over the notice's place: the notice stands right of it, where both
// read; once the text closes (644) it is back at its place. A request that comes while the text is up
// shows beside it at once.
TEST_P(DealNoticeTest, TheNoticeStandsBesideAnNpcsSayTextOverItsPlace) {
    const engine::TEngDButton& button = *(dlg.*Kind().button);
    Ask("Bob");
    const int left = button.Left, top = button.Top;
    Message(643, 50, 0, 0, "Elder/Hello");
    engine::TEngDWindow& say = *dlg.DMerchantDlg;
    ASSERT_TRUE(say.Visible);
    // As its picture sizes it, over the notice's place.
    say.Width = left - say.Left + 10;
    say.Height = top - say.Top + 10;
    const int beside = say.Left + say.Width + 4;
    Paint();
    EXPECT_EQ(button.Left, beside);
    EXPECT_EQ(button.Top, top);
    Message(644);
    ASSERT_FALSE(say.Visible);
    Paint();
    EXPECT_EQ(button.Left, left);
    EXPECT_EQ(button.Top, top);
    EXPECT_TRUE(Shown());

    Message(643, 50, 0, 0, "Elder/Hello again");
    ASSERT_TRUE(say.Visible);
    Ask("Eve");
    EXPECT_EQ(button.Left, beside);
    EXPECT_EQ(button.Top, top);
}

// The button pressed while the notice stands and released once it has run out (the painter hid it, or
// no frame came between): the release asks nothing. Ticks around 2^31 and across the wrap at 2^32.
TEST_P(DealNoticeTest, TheReleaseOfAPressHeldUntilTheNoticeRanOutAsksNothing) {
    engine::TEngDWinManager manager;
    dlg.DBackground->Width = 800;
    dlg.DBackground->Height = 600;
    dlg.DBackground->Visible = true;
    manager.RegisterWindow(dlg.DBackground, true);
    const engine::TEngDButton& button = *(dlg.*Kind().button);
    struct Case {
        const char* what;
        uint32_t asked, heldFor;
        bool frameBetween, asks;
    };
    const Case cases[] = {
        {"released at 15000 ms", 1000, 15000, true, true},
        {"ran out, a frame hid it", 1000, 15001, true, false},
        {"ran out, released before the next frame", 1000, 15001, false, false},
        {"at 15000 ms, past 2^31", 0x7FFFC000u, 15000, true, true},
        {"ran out past 2^31", 0x7FFFC000u, 15001, false, false},
        {"at 15000 ms, across the wrap", 0xFFFFC000u, 15000, true, true},
        {"ran out across the wrap", 0xFFFFC000u, 15001, true, false},
        {"ran out across the wrap, no frame", 0xFFFFC000u, 15001, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock_.Set(c.asked);
        Ask("Bob");
        boxes_.clear();
        const int x = button.AbsoluteX(button.Left) + button.Width / 2, y = button.AbsoluteY(button.Top) + button.Height / 2;
        manager.RouteMouseDown(engine::MouseButton::Left, window::kLeftButton, x, y);
        ASSERT_TRUE(button.Pressed);
        SinceAsked(c.heldFor);
        if (c.frameBetween) Paint();
        manager.RouteMouseUp(engine::MouseButton::Left, 0, x, y);
        EXPECT_FALSE(Shown());
        if (c.asks) {
            EXPECT_EQ(boxes_, std::vector<std::string>{GbkText(u8"玩家") + "Bob" + GbkText(Kind().questionTail)});
            ExpectSent(Kind().accept, 0, "Bob");
        } else {
            EXPECT_TRUE(boxes_.empty()) << boxes_.front();
            ExpectNothingSent();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TradeAndWager, DealNoticeTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace vq::test

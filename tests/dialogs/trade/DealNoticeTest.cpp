// The notices of another player's request to trade (6045) and to wager (6046), on the manual clock:
// how long they stand, the question with the asking player's name exactly as it came, and the answer.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/trade/DealFixture.h"
#include "dialogs/trade/DealNotice.h"
#include "platform/text/Gbk.h"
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

INSTANTIATE_TEST_SUITE_P(TradeAndWager, DealNoticeTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace vq::test

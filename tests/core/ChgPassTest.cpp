/*
 * Checks the password change from the form's button to the frame on the wire. The button hides the
 * form and sets a valid change aside; SendPendingPasswordChange sends it once its delay has
 * passed. The tests move the clock by hand to look at both sides of that delay, then try input
 * that must be refused.
 */
#include "core/ChgPass.h"

#include <gtest/gtest.h>

#include "core/BodyCodec.h"
#include "core/ClMainLogin.h"
#include "core/HeaderCodec.h"
#include "core/NativeFormsFixture.h"

using namespace native_test;
using namespace vq;

namespace {

struct ChgPassTest : NativeFormsTest {
    std::unique_ptr<RecordingMainForm> main = MakeMainForm();
    TFrmChgPass form{manager};

    // Shows the form first, because the button hides it; so a loop can fill it again for each
    // case.
    void Fill(const char* account, const char* old, const char* next, const char* again) {
        form.Show();
        form.Edit1.SetText(account);
        form.Edit2.SetText(old);
        form.Edit3.SetText(next);
        form.Edit4.SetText(again);
    }
};

TEST_F(ChgPassTest, ChangeLeavesOnceAfterTheDelay) {
    main->Session = 5;
    Fill("acct", "oldpw", "newpass", "newpass");
    form.RzBmpButton1Click();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.Edit3.Text(), "") << "the passwords do not stay in the fields";
    RunTimers();
    EXPECT_TRUE(main->sent.empty()) << "not at once";
    // Stops two milliseconds short of the delay: the next timer pass must still hold the change
    // back, and the one after it must send it.
    clock.Advance(TFrmChgPass::kSendDelayMs - 2);
    RunTimers();
    EXPECT_TRUE(main->sent.empty()) << "not before the delay has passed";
    RunTimers();
    ASSERT_EQ(main->sent.size(), 1u);
    const std::string& frame = main->sent[0];
    const TMessageHeader header = DecodeHeader(frame.substr(2, 32));
    EXPECT_EQ(header.Ident, 1992);
    EXPECT_EQ(header.Session, 5);
    // The body lies between the 34 characters in front and the one at the end, hence size minus
    // 35. Tabs separate its three fields.
    EXPECT_EQ(DecodeBodyText(frame.substr(34, frame.size() - 35)), "acct\toldpw\tnewpass");
    EXPECT_TRUE(PasswordChange.PendingAccount.empty());
    EXPECT_TRUE(PasswordChange.PendingNewPassword.empty());
    clock.Advance(1000);
    RunTimers();
    EXPECT_EQ(main->sent.size(), 1u) << "only once";
}

// The delay read at ticks past 2^31 and across the wrap, and a change whose time came 2^31 ms and more
// before the timer looks (the account was still empty until then).
TEST_F(ChgPassTest, TheDelayHoldsPastTwoToThe31AndAcrossTheWrap) {
    const struct {
        // The start ticks lie 64 ms before 2^31 and before the wrap, so a wait of 100 or 101 ms
        // crosses them. Exactly 100 ms is still too early, 101 is enough.
        uint32_t okTick, lookedAfterMs;
        bool sent;
    } cases[] = {{0x7FFFFFC0u, 100, false}, {0x7FFFFFC0u, 101, true},           {0xFFFFFFC0u, 100, false},
                 {0xFFFFFFC0u, 101, true},  {1000, 101 + 0x7FFFFFFFu, true}, {1000, 0xFFFFFFFFu, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.okTick) + " " + std::to_string(c.lookedAfterMs));
        main->sent.clear();
        clock.Set(c.okTick);
        Fill("acct", "oldpw", "newpass", "newpass");
        form.RzBmpButton1Click();
        // The unsigned sum wraps as the tick does: 0xFFFFFFC0 plus 101 gives 37.
        clock.Set(c.okTick + c.lookedAfterMs);
        SendPendingPasswordChange();
        EXPECT_EQ(main->sent.size(), c.sent ? 1u : 0u);
        // Drops a change that was not sent, so it cannot leave in the next case.
        PasswordChange.Reset();
    }
}

TEST_F(ChgPassTest, NothingLeavesForAnEmptyShortOrMismatchedPassword) {
    const char* const cases[][4] = {
        {"", "old", "newpass", "newpass"},
        {"acct", "", "newpass", "newpass"},
        {"acct", "old", "", "newpass"},
        {"acct", "old", "newpass", ""},
        {"acct", "old", "short", "short"},
        {"acct", "old", "newpass", "newpasx"},
    };
    for (const auto& c : cases) {
        Fill(c[0], c[1], c[2], c[3]);
        form.RzBmpButton1Click();
        EXPECT_FALSE(form.Visible());
        // 200 ms is well past the delay, so an empty list means the change was refused and is not
        // just waiting.
        clock.Advance(200);
        RunTimers();
        EXPECT_TRUE(main->sent.empty()) << c[0] << "|" << c[1] << "|" << c[2] << "|" << c[3];
        EXPECT_TRUE(PasswordChange.PendingAccount.empty());
    }
    // The sender itself never sends an empty or tab-split field.
    main->LoginArea().SendPasswordChange("acct", "", "newpass", "newpass");
    // The tab inside the old password would turn three fields into four.
    main->LoginArea().SendPasswordChange("acct", "old\tx", "newpass", "newpass");
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(ChgPassTest, TabPastedIntoAPasswordIsRefused) {
    form.Show();
    form.Edit3.SetFocus();
    window.SetClipboardText("new\tpass");
    Type("\x16");  // Ctrl+V
    // The whole paste is refused; the tab is not merely cut out, which would leave "newpass".
    EXPECT_EQ(form.Edit3.Text(), "");
    window.SetClipboardText("newpass");
    Type("\x16");
    EXPECT_EQ(form.Edit3.Text(), "newpass");
}

}  // namespace

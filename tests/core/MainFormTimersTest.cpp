// The main form's countdown timer, run by the application loop on the manual clock.
#include <gtest/gtest.h>

#include "core/MainFormGate.h"
#include "core/NativeForms.h"
#include "core/NativeFormsFixture.h"
#include "world/DrawScrn.h"

namespace vq::test {
namespace {

using MainFormTimersTest = MainFormGate;

TEST_F(MainFormTimersTest, CountdownsStepOnceASecondAndGoAtTheirEnd) {
    TfrmMain& form = MakeForm();
    struct Case {
        bool countDown;
        int32_t seconds;
        int32_t afterOneSecond;  // -1: removed
    };
    // The four rows cover both directions and both ends. Counting down, 1 reaches 0 and the entry
    // goes, while 5 becomes 4; counting up, 86399 reaches 86400, the seconds of a full day, and
    // goes, while 10 becomes 11.
    const Case cases[] = {{true, 1, -1}, {true, 5, 4}, {false, 86399, -1}, {false, 10, 11}};
    auto& countdowns = form.DrawScreen().Countdowns;
    const uint32_t start = sys::TickMs();
    for (const Case& c : cases) {
        countdowns.push_back(std::make_unique<TCountdown>(TCountdown{c.countDown, start, start, c.seconds, {}, 0}));
    }
    // Plain pointers into the list's unique_ptrs, good only until the second pass below, which
    // removes two of the four entries.
    std::vector<TCountdown*> entries;
    for (auto& countdown : countdowns) entries.push_back(countdown.get());

    clock_.Advance(1000);
    application_.ProcessMessages();
    ASSERT_EQ(countdowns.size(), std::size(cases)) << "exactly a second is not yet more than one";
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(entries[i]->Seconds, cases[i].seconds);
        EXPECT_EQ(entries[i]->StepTick, start + 1000) << "every tick is a step";
    }

    // Now 1001 ms have passed, so the seconds move. SecondTick must then hold the moment of the
    // step, start + 1001, and not the exact second boundary.
    clock_.Advance(1);
    application_.ProcessMessages();
    std::vector<int32_t> left;
    for (auto& countdown : countdowns) left.push_back(countdown->Seconds);
    // The survivors keep their order, so the list must read 4, 11.
    std::vector<int32_t> expected;
    for (const Case& c : cases) {
        if (c.afterOneSecond >= 0) expected.push_back(c.afterOneSecond);
    }
    EXPECT_EQ(left, expected);
    for (auto& countdown : countdowns) EXPECT_EQ(countdown->SecondTick, start + 1001);
}

}  // namespace
}  // namespace vq::test

namespace native_test {
namespace {

// An empty PendingAccount holds the request back even 100001 ms after the tick. Once it is named,
// one run sends a single frame and empties the account again, which restores the holding state.
TEST_F(NativeFormsTest, PasswordChangeWaitsForAnAccountHoweverLongAgoItsDeadlinePassed) {
    auto main = MakeMainForm();
    vq::PasswordChange.PendingOldPassword = "oldpw";
    vq::PasswordChange.PendingNewPassword = vq::PasswordChange.PendingNewPassword2 = "newpass";
    vq::PasswordChange.PasswordChangeTick = vq::sys::TickMs();
    clock.Advance(100000);
    RunTimers();
    EXPECT_TRUE(main->sent.empty());

    vq::PasswordChange.PendingAccount = "acct";
    RunTimers();
    EXPECT_EQ(main->sent.size(), 1u);
    EXPECT_TRUE(vq::PasswordChange.PendingAccount.empty());
}

}  // namespace
}  // namespace native_test

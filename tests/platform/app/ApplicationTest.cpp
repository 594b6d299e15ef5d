/*
 * Drives the application's main loop with a headless window and a manual clock, so a test decides
 * what is pending and how much time has passed. Work reaches the loop as window events, timers,
 * posted jobs and watched descriptors, and the handlers record what ran for the test to compare.
 * Run keeps turning until Terminate is called, so a test that uses it must have some handler do
 * that; ProcessMessages handles what is pending and returns.
 */
#include "platform/app/Application.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Timer.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FdWatch.h"
#include "platform/window/HeadlessWindow.h"

using vq::app::Application;
using vq::app::Timer;
using vq::sys::ManualClock;
using vq::sys::ScopedClock;
using vq::window::EventKind;
using vq::window::HeadlessWindow;
using vq::window::WindowEvent;

namespace {

WindowEvent KeyDown(uint16_t key) {
    WindowEvent e;
    e.kind = EventKind::KeyDown;
    e.key = key;
    return e;
}

// The clock and its scope are declared before app, so manual time is in place before the
// application and a test's timers are built. The window stays owned by the fixture; app gets only
// its address.
struct ApplicationTest : ::testing::Test {
    ManualClock clock{1000};
    ScopedClock scope{clock};
    Application app;
    HeadlessWindow window;
    std::vector<std::string> log;

    ApplicationTest() {
        app.SetWindow(&window);
        app.SetOnEvent([this](const WindowEvent& e) { log.push_back("key " + std::to_string(e.key)); });
    }
};

}  // namespace

TEST_F(ApplicationTest, OnlyOneApplicationPerProcess) {
    EXPECT_EQ(Application::Current(), &app);
    EXPECT_THROW(Application second, std::logic_error);
    EXPECT_EQ(Application::Current(), &app);
}

// The first idle pushes a key, which ends the wait and gives "key 65" ('A'). After the second idle
// nothing is pending, so the wait moves the clock from 1000 to 1050, where the timer is due. The
// third idle terminates. On entry to each idle call done is already true.
TEST_F(ApplicationTest, IdleThatLeavesDoneTrueWaitsForTheNextEventOrTimer) {
    Timer timer(50);
    timer.SetOnTimer([&] { log.push_back("timer at " + std::to_string(clock.NowMs())); });
    int idles = 0;
    app.SetOnIdle([&](bool& done) {
        ++idles;
        log.push_back("idle");
        if (idles == 1) window.PushEvent(KeyDown('A'));  // arrives while the loop would wait
        if (idles == 3) app.Terminate();
        EXPECT_TRUE(done);
    });
    app.Run();
    // Between idles the loop waited: first for the event, then on the clock until the timer was due.
    EXPECT_EQ(log, (std::vector<std::string>{"idle", "key 65", "idle", "timer at 1050", "idle"}));
}

TEST_F(ApplicationTest, IdleThatClearsDoneIsCalledAgainWithoutWaiting) {
    Timer timer(50);
    int fired = 0;
    timer.SetOnTimer([&] { ++fired; });
    int idles = 0;
    app.SetOnIdle([&](bool& done) {
        // Must be cleared on every call, since done does not keep the value from the call before.
        done = false;
        if (++idles == 5) app.Terminate();
    });
    app.Run();
    EXPECT_EQ(idles, 5);
    EXPECT_EQ(clock.NowMs(), 1000u) << "no wait took place";
    EXPECT_EQ(fired, 0);
}

TEST_F(ApplicationTest, TerminateEndsRunAfterTheCurrentTurn) {
    window.PushEvent(KeyDown('A'));
    window.PushEvent(KeyDown('B'));
    int idles = 0;
    app.SetOnIdle([&](bool&) { ++idles; });
    app.SetOnEvent([&](const WindowEvent& e) {
        log.push_back("key " + std::to_string(e.key));
        app.Terminate();
    });
    app.Run();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(log, (std::vector<std::string>{"key 65", "key 66"})) << "the turn's events are all handled";
    // Termination is noticed before the idle step, so the turn that ends the loop does not idle.
    EXPECT_EQ(idles, 0);
    // Already terminated: Run returns at once.
    window.PushEvent(KeyDown('C'));
    app.Run();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ApplicationTest, ExceptionInAHandlerIsReportedAndTheLoopGoesOn) {
    std::vector<std::string> errors;
    app.SetOnException([&](const std::exception& e) { errors.push_back(e.what()); });
    app.SetOnEvent([&](const WindowEvent& e) {
        if (e.key == 'A') throw std::runtime_error("event");
        log.push_back("key " + std::to_string(e.key));
    });
    // Built before good and so run first; the other way round, good would disable it before it
    // could throw.
    Timer bad(10);
    bad.SetOnTimer([] { throw std::runtime_error("timer"); });
    Timer good(10);
    good.SetOnTimer([&] {
        log.push_back("timer");
        bad.SetEnabled(false);
        good.SetEnabled(false);
    });
    // An int is not a std::exception and has no what() text, so it is reported as "unknown
    // exception".
    app.Post([] { throw 42; });
    app.Post([&] { log.push_back("posted"); });
    window.PushEvent(KeyDown('A'));
    window.PushEvent(KeyDown('B'));
    clock.Advance(10);
    int idles = 0;
    app.SetOnIdle([&](bool&) {
        // Has to come before the throw, which leaves the handler; otherwise the loop would never
        // be told to end.
        if (++idles == 2) app.Terminate();
        throw std::runtime_error("idle");
    });
    app.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "key 66", "timer"}));
    // The errors follow the order within a turn: posted job, event, timer, idle. The log shows
    // that the next job, key and timer still ran after the one that failed.
    EXPECT_EQ(errors, (std::vector<std::string>{"unknown exception", "event", "timer", "idle", "idle"}));
}

TEST_F(ApplicationTest, FailingExceptionHandlerAndNoHandlerFallBackToStderr) {
    app.SetOnEvent([](const WindowEvent&) { throw std::runtime_error("lost key"); });
    window.PushEvent(KeyDown('A'));
    ::testing::internal::CaptureStderr();
    app.ProcessMessages();
    // Now a handler exists but throws itself. The text printed is still that of the first
    // exception, "lost key", not "handler".
    app.SetOnException([](const std::exception&) { throw std::runtime_error("handler"); });
    window.PushEvent(KeyDown('A'));
    app.ProcessMessages();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Exception: lost key\nException: lost key\n");
}

// The timer is due at 1100 and the clock stays at 1000, so a pending timer does not make the call
// wait.
TEST_F(ApplicationTest, ProcessMessagesHandlesWhatIsPendingWithoutIdleOrWaiting) {
    int idles = 0;
    app.SetOnIdle([&](bool&) { ++idles; });
    Timer timer(100);
    timer.SetOnTimer([&] { log.push_back("timer"); });
    window.PushEvent(KeyDown('A'));
    app.ProcessMessages();
    app.ProcessMessages();  // nothing pending: returns at once
    EXPECT_EQ(log, (std::vector<std::string>{"key 65"}));
    EXPECT_EQ(idles, 0);
    EXPECT_EQ(clock.NowMs(), 1000u);
}

TEST_F(ApplicationTest, WatchedDescriptorsAreServedEveryTurn) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string received;
    int watch = vq::sys::WatchFd(fds[0], POLLIN, [&](short) {
        char buffer[16];
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        // read answers -1 on failure, which would become a huge length if cast to size_t.
        if (n > 0) received.append(buffer, static_cast<size_t>(n));
        app.Terminate();
    });
    // Written before Run, so the descriptor is already readable when the loop starts; without data
    // the callback would not run and nothing would terminate the loop.
    ASSERT_EQ(::write(fds[1], "abc", 3), 3);
    app.Run();
    EXPECT_EQ(received, "abc");
    // Unwatched before the pipe is closed, as the system may give a closed descriptor's number to
    // another file.
    vq::sys::UnwatchFd(watch);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST_F(ApplicationTest, JobsPostedFromOtherThreadsRunOnTheMainThreadInOrder) {
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            // i is captured by value because the jobs run after this loop has ended. order needs
            // no lock, as only the main thread touches it.
            app.Post([&, i] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                order.push_back(i);
                if (i == 2) app.Terminate();
            });
        }
    });
    // Joining first means all three jobs are queued before the loop starts.
    worker.join();
    app.Run();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

#include "platform/app/Application.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/app/Timer.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FdWatch.h"

namespace vq::app {
namespace {

Application* g_current = nullptr;

bool TestClockInstalled() { return &sys::CurrentClock() != &sys::SystemClock(); }

// The smaller of two waits where -1 means "no limit".
int ShorterWait(int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return a < b ? a : b;
}

}  // namespace

Application::Application() {
    if (g_current) throw std::logic_error("only one application per process");
    // Posted jobs wake the loop's poll() through this descriptor.
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
    wakeWatch_ = sys::WatchFd(wakeFd_, POLLIN, [this](short) { RunPosted(); });
    g_current = this;
}

Application::~Application() {
    sys::UnwatchFd(wakeWatch_);
    ::close(wakeFd_);
    g_current = nullptr;
}

Application* Application::Current() { return g_current; }

template <class F>
void Application::Guarded(F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        HandleException(e);
    } catch (...) {
        HandleException(std::runtime_error("unknown exception"));
    }
}

void Application::HandleException(const std::exception& e) noexcept {
    if (onException_) {
        try {
            onException_(e);
            return;
        } catch (...) {
            // The handler itself failed: fall back to stderr below.
        }
    }
    std::fprintf(stderr, "Exception: %s\n", e.what());
}

void Application::Run() {
    while (!terminated_) {
        HandlePending();
        if (terminated_) break;
        bool done = true;
        if (onIdle_) Guarded([&] { onIdle_(done); });
        if (terminated_) break;
        if (done) Wait();
    }
}

void Application::ProcessMessages() { HandlePending(); }

void Application::HandlePending() {
    // Sockets and posted jobs first; a handler that throws leaves the other ready descriptors for the
    // next pass (poll() reports them again).
    Guarded([] { sys::PollFds(0); });
    DispatchWindowEvents();
    Timer::RunDue([this](const Timer::Handler& handler) { Guarded(handler); });
}

void Application::DispatchWindowEvents() {
    window::WindowEvent event;
    // A handler may change the window, so it is looked up again for every event.
    while (window_ && window_->PollEvent(event)) {
        if (onEvent_) Guarded([&] { onEvent_(event); });
    }
}

void Application::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> guard(postedLock_);
        posted_.push_back(std::move(job));
    }
    uint64_t one = 1;
    // The counter only has to become non-zero; a full counter (never in practice) is already so.
    while (::write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void Application::RunPosted() {
    uint64_t count = 0;
    [[maybe_unused]] ssize_t got = ::read(wakeFd_, &count, sizeof count);
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard<std::mutex> guard(postedLock_);
        jobs.swap(posted_);
    }
    for (auto& job : jobs) Guarded(job);
}

void Application::Wait() {
    if (window_ && window_->HasPendingEvents()) return;
    int timeout = ShorterWait(Timer::MsUntilNext(), window_ ? window_->MaxWaitMs() : -1);
    if (!TestClockInstalled()) {
        Guarded([&] { sys::PollFds(timeout); });
        return;
    }
    int ran = 0;
    Guarded([&] { ran = sys::PollFds(0); });
    if (ran > 0) return;
    if (timeout > 0) {
        sys::SleepMs(static_cast<uint32_t>(timeout));
    } else if (timeout < 0) {
        // Nothing is due on the test clock; let other threads post.
        std::this_thread::yield();
    }
}

}  // namespace vq::app

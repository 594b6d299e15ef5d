#pragma once
// The application object: the main thread's message loop. One per process.
//
// Each turn of Run() handles what is pending (watched descriptors and posted jobs, the window's
// events, due timers), then calls the idle handler with Done = true. When the handler leaves Done
// true the loop waits until an event, a descriptor, a posted job or a due timer needs it; when the
// handler clears Done the next turn starts at once. ProcessMessages() does one such pass of handling
// without idle and without waiting, for modal loops.
//
// Every handler the loop calls (event, timer, descriptor, idle, posted job) runs inside its own
// catch-all: an exception is passed to the exception handler and the loop goes on.
//
// Waiting: with the system clock the loop blocks in poll(). With a test clock installed it never
// blocks; it sleeps on that clock instead, so a ManualClock moves straight to the next due timer.
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/window/Window.h"

namespace vq::app {

class Application {
public:
    using EventHandler = std::function<void(const window::WindowEvent&)>;
    using IdleHandler = std::function<void(bool& done)>;
    using ExceptionHandler = std::function<void(const std::exception&)>;

    // Throws std::logic_error when another application exists.
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application of the process, or nullptr.
    static Application* Current();

    // The window whose events the loop dispatches (not owned; nullptr for none).
    void SetWindow(window::Window* window) { window_ = window; }
    window::Window* MainWindow() const { return window_; }

    void SetOnEvent(EventHandler handler) { onEvent_ = std::move(handler); }
    void SetOnIdle(IdleHandler handler) { onIdle_ = std::move(handler); }
    // Without a handler, exceptions are written to stderr.
    void SetOnException(ExceptionHandler handler) { onException_ = std::move(handler); }

    void SetTitle(std::string gbkTitle) { title_ = std::move(gbkTitle); }
    const std::string& Title() const { return title_; }

    // Runs turns until Terminate(); returns at once when already terminated.
    void Run();
    void ProcessMessages();
    // Ends Run() after the current turn.
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

    // Runs a job on the main thread from the loop, in the order posted. Safe from any thread while
    // the application exists.
    void Post(std::function<void()> job);

private:
    template <class F>
    void Guarded(F&& f) noexcept;
    void HandleException(const std::exception& e) noexcept;
    void HandlePending();
    void DispatchWindowEvents();
    void RunPosted();
    void Wait();

    window::Window* window_ = nullptr;
    EventHandler onEvent_;
    IdleHandler onIdle_;
    ExceptionHandler onException_;
    std::string title_;
    bool terminated_ = false;

    std::mutex postedLock_;
    std::vector<std::function<void()>> posted_;
    int wakeFd_ = -1;
    int wakeWatch_ = 0;
};

}  // namespace vq::app

/*
 * Runs scripts of steps against clients, with one thread per running script. Run starts the
 * thread, and RunScript gives each step a fresh deadline, makes sure a connection is open and then
 * calls the step, which reads and sends through ScriptConnection. The sockets do not block;
 * waiting happens in WaitReady, which also watches one wake descriptor shared by the listeners, so
 * the destructor can end a waiting script early. The mutex guards the failure list and the running
 * flags.
 */
#include "support/ScriptedListener.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "support/Loopback.h"

namespace vq::test {

using Clock = std::chrono::steady_clock;

// The deadline is one point in time for the whole step: accepting, reading and sending all draw on
// the same allowance.
void ScriptConnection::StartStep(int timeoutMs) { deadline_ = Clock::now() + std::chrono::milliseconds(timeoutMs); }

std::string ScriptConnection::WaitReady(int fd, short events, const std::string& waitingFor) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        // The remainder is cut to whole milliseconds, so less than one left already counts as
        // timed out.
        if (left <= 0) return "timed out waiting for " + waitingFor;
        pollfd fds[2] = {{fd, events, 0}, {wakeFd_, POLLIN, 0}};
        int rc = ::poll(fds, 2, static_cast<int>(left));
        if (rc < 0 && errno != EINTR) return "poll failed";
        if (fds[1].revents != 0) return "server stopped while waiting for " + waitingFor;
        // An error or hang-up on the socket also ends the wait, and the accept, recv or send that
        // follows finds out which. After a time-out or an interruption the loop works out the
        // remaining time again.
        if (rc > 0) return {};
    }
}

std::string ScriptConnection::EnsureConnected() {
    if (listenFd_ < 0) return "no listener";
    // The loop covers an accept that yields nothing after poll reported one; it waits again until
    // the deadline.
    while (conn_ < 0) {
        std::string why = WaitReady(listenFd_, POLLIN, "a connection");
        if (!why.empty()) return why;
        conn_ = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (conn_ >= 0) ++accepted_;
    }
    return {};
}

std::string ScriptConnection::ReadSome(std::string& in, const std::string& waitingFor) {
    if (peerClosed_) return "the client closed the connection while the script waited for " + waitingFor;
    std::string why = WaitReady(conn_, POLLIN, waitingFor);
    if (!why.empty()) return why;
    char buffer[65536];
    ssize_t n = ::recv(conn_, buffer, sizeof(buffer), 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return {};
    // The step in which the close is noticed still succeeds; the next ReadSome on this connection
    // fails. The descriptor stays in conn_ until Close, so no new connection is accepted before
    // that.
    if (n <= 0) {  // closed, or reset by the client
        peerClosed_ = true;
        return {};
    }
    in.append(buffer, static_cast<size_t>(n));
    return {};
}

std::string ScriptConnection::SendAll(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // Sending is tried first and waits only when there is no room. If 3 of 5 bytes are taken,
        // the next turn starts at byte 3. MSG_NOSIGNAL turns a lost client into an error instead
        // of a SIGPIPE.
        ssize_t n = ::send(conn_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n >= 0) {
            done += static_cast<size_t>(n);
        } else if (errno != EAGAIN && errno != EINTR) {
            return "send failed: the client has gone";
        } else {
            std::string why = WaitReady(conn_, POLLOUT, "room to send");
            if (!why.empty()) return why;
        }
    }
    return {};
}

void ScriptConnection::Close() {
    if (conn_ >= 0) ::close(conn_);
    conn_ = -1;
    // Cleared so that the next connection starts as open; accepted_ goes on counting.
    peerClosed_ = false;
}

struct ScriptedListeners::Listener {
    std::string name;
    int listenFd = -1;
    uint16_t port = 0;
    std::unique_ptr<ScriptConnection> connection;  // the script thread's
    std::thread thread;
    bool running = false;  // under the mutex
};

ScriptedListeners::ScriptedListeners(const std::vector<std::string>& names, int stepTimeoutMs)
    : stepTimeoutMs_(stepTimeoutMs), wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    for (const std::string& name : names) {
        auto listener = std::make_unique<Listener>();
        listener->name = name;
        listener->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (listener->listenFd >= 0) listener->port = BindLoopback(listener->listenFd, true);
        if (listener->port == 0) {
            if (listener->listenFd >= 0) ::close(listener->listenFd);
            // A listener that cannot listen stays in the list with port 0, so indexes still match
            // the names. A script on it fails at its first step with "no listener".
            listener->listenFd = -1;
            failures_.push_back(name + ": cannot listen");
        }
        listener->connection = std::make_unique<ScriptConnection>(listener->listenFd, wakeFd_);
        listeners_.push_back(std::move(listener));
    }
}

ScriptedListeners::~ScriptedListeners() {
    uint64_t one = 1;
    // Nothing here reads the eventfd, so it stays readable and wakes the waiting threads one and
    // all. The descriptors are closed after the joins, because the threads still poll them.
    [[maybe_unused]] ssize_t written = ::write(wakeFd_, &one, sizeof(one));
    for (auto& listener : listeners_) {
        if (listener->thread.joinable()) listener->thread.join();
        listener->connection.reset();
        if (listener->listenFd >= 0) ::close(listener->listenFd);
    }
    ::close(wakeFd_);
}

uint16_t ScriptedListeners::Port(size_t listener) const { return listeners_[listener]->port; }

void ScriptedListeners::Run(size_t index, std::vector<ScriptStep> steps,
                            std::function<void(ScriptConnection&)> onFailure) {
    Listener& listener = *listeners_[index];
    // Blocks until the previous script has ended, since both would use the same ScriptConnection.
    if (listener.thread.joinable()) listener.thread.join();
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // Set before the thread starts, so that a Done or WaitDone right after Run cannot find the
        // listener idle.
        listener.running = true;
    }
    listener.thread = std::thread([this, &listener, steps = std::move(steps), onFailure = std::move(onFailure)] {
        RunScript(listener, steps, onFailure);
    });
}

void ScriptedListeners::RunScript(Listener& listener, const std::vector<ScriptStep>& steps,
                                  const std::function<void(ScriptConnection&)>& onFailure) {
    ScriptConnection& connection = *listener.connection;
    for (size_t i = 0; i < steps.size(); ++i) {
        connection.StartStep(stepTimeoutMs_);
        std::string why = connection.EnsureConnected();
        if (why.empty()) why = steps[i](connection);
        if (!why.empty()) {
            {
                std::lock_guard<std::mutex> guard(mutex_);
                failures_.push_back(listener.name + ", step " + std::to_string(i + 1) + ": " + why);
            }
            // Called without the mutex, so the handler may ask for Failures or Done. The script
            // still counts as running until it returns.
            if (onFailure) onFailure(connection);
            break;
        }
    }
    std::lock_guard<std::mutex> guard(mutex_);
    listener.running = false;
    doneChanged_.notify_all();
}

// The caller must hold mutex_.
bool ScriptedListeners::IdleLocked() const {
    for (const auto& listener : listeners_) {
        if (listener->running) return false;
    }
    return true;
}

bool ScriptedListeners::Done() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return IdleLocked();
}

bool ScriptedListeners::WaitDone(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is checked before waiting too, so scripts that have already ended give true at
    // once.
    return doneChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return IdleLocked(); });
}

std::vector<std::string> ScriptedListeners::Failures() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return failures_;
}

}  // namespace vq::test

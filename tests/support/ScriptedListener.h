#pragma once
// The frame of the scripted fake servers: listeners on loopback ports chosen by the system (known from
// construction on), each running a script of steps on its own thread over one connection at a time.
//
// A step starts by accepting the next connection when there is none, so a script reads straight
// through a client's reconnects, and a listener's next script carries on on the connection the last
// one left open. Every wait is bounded by the step time-out in real time (the tests' manual clock does
// not move it), so a broken client fails a test instead of hanging it; the first failure of a script
// ends it. Steps answer an empty text when they succeeded, else what went wrong.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vq::test {

// A listener's connection as its script thread sees it.
class ScriptConnection {
public:
    ScriptConnection(int listenFd, int wakeFd) : listenFd_(listenFd), wakeFd_(wakeFd) {}
    ~ScriptConnection() { Close(); }
    ScriptConnection(const ScriptConnection&) = delete;
    ScriptConnection& operator=(const ScriptConnection&) = delete;

    void StartStep(int timeoutMs);
    // Accepts the next connection when none is open.
    std::string EnsureConnected();
    // Appends what has arrived to in, waiting for it until the step's deadline. Succeeds as well when
    // the read was interrupted or the client closed (PeerClosed() then holds); fails once it has closed.
    std::string ReadSome(std::string& in, const std::string& waitingFor);
    std::string SendAll(const std::string& bytes);
    void Close();

    bool PeerClosed() const { return peerClosed_; }
    // 1 for the first accepted connection, then 2, ...
    int Accepted() const { return accepted_; }

private:
    std::string WaitReady(int fd, short events, const std::string& waitingFor);

    const int listenFd_;
    const int wakeFd_;
    int conn_ = -1;
    int accepted_ = 0;
    bool peerClosed_ = false;
    std::chrono::steady_clock::time_point deadline_;
};

using ScriptStep = std::function<std::string(ScriptConnection&)>;

class ScriptedListeners {
public:
    // One listener for each name; the names lead failure texts ("login gate, step 2: ...").
    ScriptedListeners(const std::vector<std::string>& names, int stepTimeoutMs);
    ~ScriptedListeners();
    ScriptedListeners(const ScriptedListeners&) = delete;
    ScriptedListeners& operator=(const ScriptedListeners&) = delete;

    uint16_t Port(size_t listener) const;
    // Starts the listener's script on its thread, after its previous script has ended. onFailure runs
    // on that thread after a step failed.
    void Run(size_t listener, std::vector<ScriptStep> steps, std::function<void(ScriptConnection&)> onFailure = {});
    // Waits until every script started has ended; false after timeoutMs of real time.
    bool WaitDone(int timeoutMs);
    bool Done() const;
    std::vector<std::string> Failures() const;

private:
    struct Listener;

    void RunScript(Listener& listener, const std::vector<ScriptStep>& steps,
                   const std::function<void(ScriptConnection&)>& onFailure);
    bool IdleLocked() const;

    const int stepTimeoutMs_;
    int wakeFd_ = -1;  // readable once the server stops
    mutable std::mutex mutex_;
    std::condition_variable doneChanged_;
    std::vector<std::string> failures_;
    std::vector<std::unique_ptr<Listener>> listeners_;
};

}  // namespace vq::test

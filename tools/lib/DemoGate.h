#pragma once
// A local gate for trying the client without a game server: three listeners on loopback (login,
// character selection, game) that answer the login road. Any account and password are accepted
// (the password is never kept or logged); the server list holds one server, the account has two
// characters, and starting one of them leads to the game gate, which takes the player into the
// demo world (DemoPlay). One player plays at a time: a new entry replaces the last one.
//
// A request of the login road it does not take is refused (a new account or character, an erasure)
// or logged and not answered; in play, a request the world does not take is refused when it holds one
// of the player's items, else logged once per kind (DemoPlay). The world's time is the process clock
// (sys::TickMs) unless another clock is given, so that a test can hold the world still while the
// client's own time runs on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lib/DemoPlay.h"
#include "lib/LoopbackService.h"

namespace vq::tools {

enum class DemoGateRole { Login, Selection, Game };

class DemoGate {
public:
    using Log = std::function<void(const std::string& line)>;
    // The world's time in milliseconds; read on the gate's thread.
    using WorldClock = std::function<uint32_t()>;

    // Opens the three listeners on ports the system chooses. `log` receives one line per step of the
    // road (nothing when empty), and with `chatter` also the world's every step, hit and bite;
    // `clock` gives the world's time (the process clock when empty).
    explicit DemoGate(Log log = {}, WorldClock clock = {}, bool chatter = true);
    DemoGate(const DemoGate&) = delete;
    DemoGate& operator=(const DemoGate&) = delete;

    // False when a listener could not be opened.
    bool Listening() const { return service_.Listening(); }
    uint16_t Port(DemoGateRole role) const { return service_.Port(static_cast<size_t>(role)); }

    // Serves connections until Stop(); on the calling thread.
    void Run() { service_.Run(); }
    // Ends Run() soon. Safe from another thread and from a signal handler.
    void Stop() { service_.Stop(); }

private:
    // Cuts the client's frames out of what has arrived and answers them.
    void Serve(LoopbackService::Connection& connection);
    void HandleFrame(LoopbackService::Connection& connection, const std::string& payload);
    void HandleGameFrame(LoopbackService::Connection& connection, const std::string& payload);
    // What the world says by itself, to the connection in play.
    void Tick(LoopbackService::Connection& connection);
    void Say(const std::string& line) const;

    uint32_t WorldNow() const;

    Log log_;
    WorldClock clock_;
    bool chatter_;
    int32_t nextSession_ = 1;
    std::unique_ptr<DemoPlay> play_;
    uint64_t playConnection_ = 0;
    LoopbackService service_;
};

}  // namespace vq::tools

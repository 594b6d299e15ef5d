#pragma once
// A local gate for trying the client without a game server: three listeners on loopback (login,
// character selection, game) that answer the login road. Any account and password are accepted
// (the password is never kept or logged); the server list holds one server, the account has two
// characters, and starting one of them leads to the game gate, which lets the player enter.
//
// It only answers: a request it does not know is ignored, so the client simply waits.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq::tools {

struct GateHeader;

enum class DemoGateRole { Login, Selection, Game };

class DemoGate {
public:
    using Log = std::function<void(const std::string& line)>;

    // Opens the three listeners on ports the system chooses. `log` receives one line per step of the
    // road (nothing when empty).
    explicit DemoGate(Log log = {});
    ~DemoGate();
    DemoGate(const DemoGate&) = delete;
    DemoGate& operator=(const DemoGate&) = delete;

    // False when a listener could not be opened.
    bool Listening() const;
    uint16_t Port(DemoGateRole role) const;

    // Serves connections until Stop(); on the calling thread.
    void Run();
    // Ends Run() soon. Safe from another thread and from a signal handler.
    void Stop();

private:
    struct Connection;

    void Accept(DemoGateRole role);
    // Reads what has arrived; false when the connection is to be closed.
    bool Receive(Connection& connection);
    bool Flush(Connection& connection);
    void HandleFrame(Connection& connection, const std::string& payload);
    void Answer(Connection& connection, const GateHeader& header, const std::string& body);
    void Say(const std::string& line) const;

    Log log_;
    int listenFds_[3] = {-1, -1, -1};
    uint16_t ports_[3] = {0, 0, 0};
    int stopFd_ = -1;
    int32_t nextSession_ = 1;
    std::vector<std::unique_ptr<Connection>> connections_;
};

}  // namespace vq::tools

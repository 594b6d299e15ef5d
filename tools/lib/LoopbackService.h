#pragma once
// The frame of the demo's local servers: listeners on loopback ports and the connections they
// accept, served by one poll loop on the calling thread. A handler reads what a connection has
// received and appends its answers.
//
// Input is bounded: a connection whose unread input or unsent answers grow past their limits is
// dropped, and at most kMaxConnections are open at once.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq::tools {

class LoopbackService {
public:
    static constexpr size_t kMaxConnections = 32;
    static constexpr size_t kMaxUnread = 64 * 1024;        // received bytes the handler has left
    static constexpr size_t kMaxUnsent = 16 * 1024 * 1024;  // answers the client has not taken

    struct Connection {
        size_t listener = 0;  // which listener accepted it
        uint64_t serial = 0;  // tells connections apart, 1 for the first accepted
        std::string in;       // received and not yet taken by the handler
        std::string out;      // answers still to send
    };
    // Runs whenever bytes have arrived: takes what it can from `in`, appends answers to `out`.
    using Handler = std::function<void(Connection& connection)>;
    // Runs for every open connection at least every interval of SetTicker, to append what the
    // service says by itself.
    using Ticker = std::function<void(Connection& connection)>;
    using Log = std::function<void(const std::string& line)>;

    // One listener per name (the names lead the log lines) on ports the system chooses; with
    // `consecutive` the ports are P, P + 1, ... in the order of the names. `log` receives a line
    // when a client comes or goes (nothing when empty).
    LoopbackService(std::vector<std::string> names, bool consecutive, Handler handler, Log log = {});
    ~LoopbackService();
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    // False when a listener could not be opened.
    bool Listening() const;
    uint16_t Port(size_t listener) const;
    const std::string& Name(size_t listener) const { return names_[listener]; }

    // Before Run(): the ticker and its interval in real milliseconds.
    void SetTicker(Ticker ticker, int intervalMs);

    // Serves connections until Stop(); on the calling thread.
    void Run();
    // Ends Run() soon. Safe from another thread and from a signal handler.
    void Stop();

private:
    struct Open;

    bool OpenListeners(bool consecutive);
    void CloseListeners();
    void Accept(size_t listener);
    // Reads what has arrived and hands it to the handler; false when the connection is to be closed.
    bool Receive(Open& open);
    bool Flush(Open& open);
    void Say(const std::string& line) const;

    std::vector<std::string> names_;
    Handler handler_;
    Ticker ticker_;
    int tickIntervalMs_ = -1;
    uint64_t accepted_ = 0;
    Log log_;
    std::vector<int> listenFds_;
    std::vector<uint16_t> ports_;
    int stopFd_ = -1;
    std::vector<std::unique_ptr<Open>> connections_;
};

}  // namespace vq::tools

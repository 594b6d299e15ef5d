/*
 * Serves clients on loopback ports from a single thread built around poll. The constructor opens
 * the listeners; each round of Run() then looks at the stop signal, the open connections, the
 * ticker and last the new clients. Received bytes collect in a connection's `in`, the handler
 * turns them into answers in `out`, and Flush sends as much as the socket takes. The rest waits
 * until poll reports room. All sockets are non-blocking, because the accept and read loops end
 * only when a call would have to wait.
 */
#include "lib/LoopbackService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace vq::tools {
namespace {

// Tries for a run of free consecutive ports before giving up.
constexpr int kConsecutiveAttempts = 32;

// A listener on the loopback port (0: one the system chooses); -1 when it cannot be opened.
int OpenListener(uint16_t wanted, uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // Lets a port be bound again while closed connections of an earlier run still linger on it.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(wanted);
    socklen_t length = sizeof(address);
    // With a wanted port of 0, getsockname is what tells which port the system chose.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

// Pairs the descriptor with the part that handlers and tickers see, so they never get hold of the
// socket itself.
struct LoopbackService::Open {
    int fd = -1;
    Connection connection;
};

LoopbackService::LoopbackService(std::vector<std::string> names, bool consecutive, Handler handler, Log log)
    : names_(std::move(names)),
      handler_(std::move(handler)),
      log_(std::move(log)),
      stopFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    // In a consecutive run another program may hold P + 1. Each further attempt drops all
    // listeners and starts from a newly chosen first port; after the last failure none are left
    // open.
    for (int attempt = 0; attempt < (consecutive ? kConsecutiveAttempts : 1); ++attempt) {
        if (OpenListeners(consecutive)) return;
        CloseListeners();
    }
}

// Run() must have returned by now, since it uses the same descriptors.
LoopbackService::~LoopbackService() {
    for (auto& open : connections_) ::close(open->fd);
    CloseListeners();
    if (stopFd_ >= 0) ::close(stopFd_);
}

bool LoopbackService::OpenListeners(bool consecutive) {
    for (size_t i = 0; i < names_.size(); ++i) {
        uint16_t wanted = 0;
        if (consecutive && i > 0) {
            // With a first port of 65534 the third listener would need 65536, so this attempt
            // fails and another is made.
            if (ports_[0] + i > 65535) return false;
            wanted = static_cast<uint16_t>(ports_[0] + i);
        }
        uint16_t port = 0;
        int fd = OpenListener(wanted, port);
        if (fd < 0) return false;
        // Descriptor and port are added together, so one index fits names_, listenFds_ and ports_.
        listenFds_.push_back(fd);
        ports_.push_back(port);
    }
    return true;
}

void LoopbackService::CloseListeners() {
    for (int fd : listenFds_) ::close(fd);
    listenFds_.clear();
    ports_.clear();
}

bool LoopbackService::Listening() const { return stopFd_ >= 0 && listenFds_.size() == names_.size(); }

uint16_t LoopbackService::Port(size_t listener) const { return listener < ports_.size() ? ports_[listener] : 0; }

void LoopbackService::Stop() {
    // An eventfd takes exactly 8 bytes. Run() does not read the value back, so the signal stays
    // set: a Stop() before Run() also ends it at once.
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(stopFd_, &one, sizeof(one));
}

void LoopbackService::SetTicker(Ticker ticker, int intervalMs) {
    ticker_ = std::move(ticker);
    // An interval of -1 makes poll wait without a limit when there is no ticker.
    tickIntervalMs_ = ticker_ ? intervalMs : -1;
}

void LoopbackService::Run() {
    if (!Listening()) return;
    const size_t listeners = listenFds_.size();
    for (;;) {
        std::vector<pollfd> fds;
        // The order is fixed: the stop signal at 0, then the listeners, then connection i at 1 +
        // listeners + i. The lookups below rely on it.
        fds.push_back({stopFd_, POLLIN, 0});
        for (int fd : listenFds_) fds.push_back({fd, POLLIN, 0});
        for (auto& open : connections_) {
            // Room for sending is asked for only while something is unsent; an idle socket is
            // nearly always writable and would make poll return at once, over and over.
            fds.push_back({open->fd, static_cast<short>(POLLIN | (open->connection.out.empty() ? 0 : POLLOUT)), 0});
        }
        if (::poll(fds.data(), fds.size(), tickIntervalMs_) < 0) {
            if (errno == EINTR) continue;
            Say("poll failed; the service stops");
            return;
        }
        if (fds[0].revents != 0) return;
        // Connections first: the list grows when a listener accepts.
        std::vector<std::unique_ptr<Open>> kept;
        for (size_t i = 0; i < connections_.size(); ++i) {
            Open& open = *connections_[i];
            const short events = fds[1 + listeners + i].revents;
            bool keep = true;
            // A hang-up or error goes to Receive too, where recv reports it and the connection is
            // closed.
            if (events & (POLLIN | POLLHUP | POLLERR)) keep = Receive(open);
            if (keep && (events & POLLOUT)) keep = Flush(open);
            if (keep) {
                kept.push_back(std::move(connections_[i]));
            } else {
                ::close(open.fd);
                Say(names_[open.connection.listener] + ": connection closed");
            }
        }
        connections_ = std::move(kept);
        if (ticker_) {
            // Runs after every wake of poll, not only when the interval has passed. What it
            // appends is sent in the next round, as a filled `out` asks for POLLOUT.
            for (auto& open : connections_) ticker_(open->connection);
        }
        for (size_t listener = 0; listener < listeners; ++listener) {
            if (fds[1 + listener].revents & POLLIN) Accept(listener);
        }
    }
}

void LoopbackService::Accept(size_t listener) {
    for (;;) {
        int fd = ::accept4(listenFds_[listener], nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        // The extra client is accepted and closed, not left waiting: a queued one would keep the
        // listener readable and the loop spinning.
        if (connections_.size() >= kMaxConnections) {
            ::close(fd);
            Say(names_[listener] + ": too many connections, one refused");
            continue;
        }
        auto open = std::make_unique<Open>();
        open->fd = fd;
        open->connection.listener = listener;
        open->connection.serial = ++accepted_;
        connections_.push_back(std::move(open));
        Say(names_[listener] + ": client connected");
    }
}

bool LoopbackService::Receive(Open& open) {
    Connection& connection = open.connection;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::recv(open.fd, buffer, sizeof(buffer), 0);
        if (n > 0) {
            connection.in.append(buffer, static_cast<size_t>(n));
            handler_(connection);
            // Measured after the handler has run, so only what it left counts. One read adds at
            // most 4096 bytes between two checks.
            if (connection.in.size() > kMaxUnread) {
                Say(names_[connection.listener] + ": a client sent too much without an end");
                return false;
            }
            if (connection.out.size() > kMaxUnsent) {
                Say(names_[connection.listener] + ": a client does not take its answers");
                return false;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        return false;  // closed by the client, or reset
    }
    // Tries to send the answers straight away, without waiting for another poll.
    return Flush(open);
}

bool LoopbackService::Flush(Open& open) {
    std::string& out = open.connection.out;
    while (!out.empty()) {
        // Without MSG_NOSIGNAL, sending to a client that has gone would raise SIGPIPE, which ends
        // the process by default.
        ssize_t n = ::send(open.fd, out.data(), out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            out.erase(0, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A full send buffer keeps the connection, and the rest stays in `out`; any other
            // failure has it closed.
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    return true;
}

void LoopbackService::Say(const std::string& line) const {
    if (log_) log_(line);
}

}  // namespace vq::tools

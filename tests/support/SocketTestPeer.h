#pragma once
// The far end for the socket tests: a plain listener on 127.0.0.1 and blocking helpers around the
// accepted descriptor, written directly on POSIX calls so that they share nothing with the sockets
// under test.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/Loopback.h"
#include "support/WaitFor.h"

namespace vq::test {

// A socket bound to a loopback port the system chose.
class BoundLoopbackSocket {
public:
    explicit BoundLoopbackSocket(bool listening)
        : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), port_(BindLoopback(fd_, listening)) {}
    ~BoundLoopbackSocket() { ::close(fd_); }
    BoundLoopbackSocket(const BoundLoopbackSocket&) = delete;
    BoundLoopbackSocket& operator=(const BoundLoopbackSocket&) = delete;

    uint16_t Port() const { return port_; }

protected:
    const int fd_;
    const uint16_t port_;
};

class LoopbackListener : public BoundLoopbackSocket {
public:
    LoopbackListener() : BoundLoopbackSocket(true) {}

    // The next connection's descriptor, -1 when none comes within timeoutMs.
    int Accept(int timeoutMs = kTestDeadlineMs) {
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, timeoutMs) <= 0) return -1;
        return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    }
};

// A loopback port where nothing listens: bound, never listening.
class RefusingPort : public BoundLoopbackSocket {
public:
    RefusingPort() : BoundLoopbackSocket(false) {}
};

inline bool SendAllTo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Reads until count bytes have come, the peer closes or nothing arrives for timeoutMs.
inline std::string ReceiveFrom(int fd, size_t count, int timeoutMs = kTestDeadlineMs) {
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < count) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, timeoutMs) <= 0) break;
        size_t want = std::min(sizeof(buffer), count - bytes.size());
        ssize_t n = ::recv(fd, buffer, want, 0);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

}  // namespace vq::test

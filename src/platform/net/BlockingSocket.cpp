/*
 * Gives blocking calls on top of a non-blocking socket: each call tries the operation and, when it
 * would block, polls the socket together with a wake descriptor. The state of one connection lives
 * in a shared link, and every call works on its own reference to it. Closing detaches the link,
 * wakes its waiters and shuts the socket down, while the descriptors close with the last
 * reference. The mutex guards the current link and is not held during lookups, waits or transfers.
 */
#include "platform/net/BlockingSocket.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/net/NetCommon.h"

namespace vq::net {

// One connection. The wake descriptor becomes readable (and stays so) when the connection is closed,
// which ends every wait on it.
struct BlockingSocket::Link {
    int fd = -1;  // set under the socket's mutex
    int wakeFd = -1;
    int wakeError = 0;
    std::atomic<bool> connected{false};
    std::atomic<bool> closed{false};

    Link() : wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        if (wakeFd < 0) wakeError = errno;
    }
    // Runs once no call holds the link any more, so neither descriptor number can be reused under
    // a running call.
    ~Link() {
        if (fd >= 0) ::close(fd);
        if (wakeFd >= 0) ::close(wakeFd);
    }
};

BlockingSocket::~BlockingSocket() { Close(); }

void BlockingSocket::SetTimeouts(int connectMs, int readMs, int writeMs) {
    connectMs_ = connectMs;
    readMs_ = readMs;
    writeMs_ = writeMs;
}

int BlockingSocket::Connect(const std::string& host, uint16_t port) {
    auto link = std::make_shared<Link>();
    if (link->wakeFd < 0) return link->wakeError;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (link_) return EISCONN;
        // Publishing the link before the lookup makes a second Connect() answer EISCONN and gives
        // Close() something to cancel.
        link_ = link;
    }
    in_addr address{};
    int error = ResolveIpv4(host, address);
    int fd = -1;
    bool inProgress = false;
    if (error == 0) error = StartTcpConnect(address, port, fd, inProgress);
    if (error == 0) {
        std::lock_guard<std::mutex> guard(mutex_);
        link->fd = fd;  // owned by the link from here on
        // A Close() during the lookup found no descriptor to shut down, so its flag is checked
        // here under the same mutex.
        if (link->closed) error = ECANCELED;
    }
    if (error == 0 && inProgress) {
        error = Wait(*link, POLLOUT, connectMs_);
        // Writability only says that the connect has ended; the pending error says whether it
        // succeeded.
        if (error == 0) error = PendingSocketError(fd);
    }
    if (error != 0) {
        Drop(link);
        return error;
    }
    link->connected = true;
    return 0;
}

bool BlockingSocket::Connected() const {
    auto link = Current();
    return link && link->connected;
}

int BlockingSocket::Receive(void* buffer, size_t size, int* error) {
    auto link = Current();
    // A size of 0 is answered here because recv would return 0 for it, which below means that the
    // peer closed.
    if (!link || !link->connected || size == 0) return 0;
    for (;;) {
        ssize_t n = ::recv(link->fd, buffer, size, MSG_DONTWAIT);
        if (n > 0) return static_cast<int>(n);
        int code = n == 0 ? 0 : errno;
        // A failure after a local close counts as a plain close: the answer is 0 and error stays
        // untouched.
        if (n == 0 || link->closed) {
            Drop(link);
            return 0;
        }
        if (!WouldBlock(code)) {
            Drop(link);
            if (error) *error = code;
            return -1;
        }
        // The time-out covers one wait. ETIMEDOUT leaves the link in place, so the caller can
        // simply call again.
        code = Wait(*link, POLLIN, readMs_);
        if (code == ECANCELED) return 0;
        if (code != 0) {
            if (error) *error = code;
            return -1;
        }
    }
}

int BlockingSocket::Send(std::string_view bytes, int* error) {
    auto link = Current();
    if (!link || !link->connected) return 0;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::send(link->fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        int code = errno;
        // The write time-out starts anew at each wait, so a long send that keeps progressing may
        // take longer in total. Once ready, code is 0 and the loop retries.
        if (WouldBlock(code)) code = Wait(*link, POLLOUT, writeMs_);
        if (code != 0) {
            Drop(link);
            if (error) *error = code;
            return -1;
        }
    }
    return static_cast<int>(bytes.size());
}

void BlockingSocket::Close() { Drop(Current()); }

std::shared_ptr<BlockingSocket::Link> BlockingSocket::Current() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return link_;
}

// Takes the link the caller worked on, so a late failure on an old connection cannot detach a
// newer one.
void BlockingSocket::Drop(const std::shared_ptr<Link>& link) {
    if (!link) return;
    std::lock_guard<std::mutex> guard(mutex_);
    if (link_ == link) link_.reset();
    // Only the first closer goes on to signal and shut down.
    if (link->closed.exchange(true)) return;
    link->connected = false;
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(link->wakeFd, &one, sizeof(one));
    // The peer sees the close now, even while another call still holds the descriptor.
    if (link->fd >= 0) ::shutdown(link->fd, SHUT_RDWR);
}

int BlockingSocket::Wait(const Link& link, short events, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    // A fixed deadline keeps interrupted polls from extending the wait: after 300 of 1000 ms, the
    // next poll gets about 700.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        int waitMs = -1;
        if (timeoutMs >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            waitMs = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        pollfd fds[2] = {{link.fd, events, 0}, {link.wakeFd, POLLIN, 0}};
        int rc = ::poll(fds, 2, waitMs);
        if (rc < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Checked before the socket, so a close wins when both are ready.
        if (fds[1].revents != 0) return ECANCELED;
        return rc > 0 ? 0 : ETIMEDOUT;
    }
}

}  // namespace vq::net

/*
 * Runs one TCP connection as a state machine driven by descriptor polling. Opening puts even a
 * known address through the notice descriptor, so the lookup result, the connect and later traffic
 * all continue from poll callbacks. Each stage either moves the state on or raises an error that
 * ends in a close. Sends go straight to the system until it refuses bytes; the rest queues and
 * drains on writability. Since a handler can destroy or reopen the socket, code that continues
 * after one checks the alive token and the generation first.
 */
#include "platform/net/AsyncSocket.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/net/NetCommon.h"
#include "platform/sys/FdWatch.h"

namespace vq::net {

// The answer of a host lookup. Shared with the resolver thread, which may outlive the socket (a
// lookup cannot be cancelled); the notice descriptor becomes readable when the answer is there.
struct AsyncSocket::Lookup {
    int noticeFd = -1;
    int noticeError = 0;
    std::mutex mutex;
    int error = 0;
    in_addr address{};

    // Keeps errno at once, since later calls could overwrite it before Open() reads it.
    Lookup() : noticeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        if (noticeFd < 0) noticeError = errno;
    }
    // Runs when the last holder lets go, so a resolver thread finishing after the socket is gone
    // still writes to an open descriptor.
    ~Lookup() {
        if (noticeFd >= 0) ::close(noticeFd);
    }
    // Stores the answer before signalling, so a poll woken by the descriptor finds it complete.
    void Finish(int resultError, const in_addr& resultAddress) {
        {
            std::lock_guard<std::mutex> guard(mutex);
            error = resultError;
            address = resultAddress;
        }
        uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(noticeFd, &one, sizeof(one));
    }
};

AsyncSocket::AsyncSocket() = default;

AsyncSocket::~AsyncSocket() { Release(); }

int AsyncSocket::Open(const std::string& host, uint16_t port) {
    if (state_ != State::Closed) return EISCONN;
    auto lookup = std::make_shared<Lookup>();
    if (lookup->noticeFd < 0) return lookup->noticeError;
    ++generation_;
    state_ = State::Resolving;
    port_ = port;
    lookup_ = lookup;
    lookupWatch_ = sys::WatchFd(lookup->noticeFd, POLLIN, [this](short) { OnLookupReady(); });
    in_addr address{};
    // All three branches end in Finish(), which keeps handlers from running inside Open():
    // OnLookupReady() picks the answer up at a later poll.
    if (host.empty()) {
        // Nothing to look up or connect to; reported at the next poll like every other outcome.
        lookup->Finish(EAI_NONAME, address);
    } else if (ParseDottedAddress(host, address)) {
        lookup->Finish(0, address);
    } else {
        try {
            // Captures copies of the shared lookup and the host but not this, because the socket
            // may be destroyed while the lookup runs.
            std::thread([lookup, host] {
                in_addr found{};
                int error = ResolveIpv4(host, found);
                lookup->Finish(error, found);
            }).detach();
        } catch (const std::system_error& failure) {
            // A thread that cannot start becomes a lookup error on the same path, so Open() still
            // answers 0.
            lookup->Finish(failure.code().value(), address);
        }
    }
    return 0;
}

void AsyncSocket::OnLookupReady() {
    // The watch has to go before lookup_ is released below, as that may close the watched
    // descriptor.
    sys::UnwatchFd(lookupWatch_);
    lookupWatch_ = 0;
    int error;
    in_addr address;
    {
        std::lock_guard<std::mutex> guard(lookup_->mutex);
        error = lookup_->error;
        address = lookup_->address;
    }
    lookup_.reset();
    if (error != 0) {
        RaiseError(SocketErrorKind::Lookup, error);
        return;
    }
    StartConnect(address.s_addr, port_);
}

// Takes the address in network byte order, as in_addr holds it. On failure the state is still
// Resolving, which lets RaiseError() go through a normal close.
void AsyncSocket::StartConnect(uint32_t address, uint16_t port) {
    bool inProgress = false;
    in_addr peer{};
    peer.s_addr = address;
    int error = StartTcpConnect(peer, port, fd_, inProgress);
    if (error != 0) {
        RaiseError(SocketErrorKind::Connect, error);
        return;
    }
    // Writability signals the end of a connect in progress; a connect that succeeded at once waits
    // for data straight away.
    socketWatch_ = sys::WatchFd(fd_, inProgress ? POLLOUT : POLLIN,
                                [this](short revents) { OnSocketReady(revents); });
    if (inProgress) {
        state_ = State::Connecting;
        return;
    }
    state_ = State::Connected;
    Raise(OnConnect);
}

void AsyncSocket::OnSocketReady(short revents) {
    if (state_ == State::Connecting) {
        // A failed connect also wakes the poll, so the socket's pending error decides which of the
        // two happened.
        int error = PendingSocketError(fd_);
        if (error != 0) {
            RaiseError(SocketErrorKind::Connect, error);
            return;
        }
        state_ = State::Connected;
        // Stops watching for writability, which an idle connected socket would report at every
        // poll.
        sys::SetFdEvents(socketWatch_, POLLIN);
        Raise(OnConnect);
        return;
    }
    if (state_ != State::Connected) return;
    uint32_t generation = generation_;
    if (revents & POLLOUT) {
        std::weak_ptr<char> alive = alive_;
        Flush();
        // Flush() may have run OnWrite or OnError. If the socket is gone or now serves another
        // connection, these revents no longer apply to it.
        if (alive.expired() || generation != generation_) return;
    }
    if (revents & (POLLIN | POLLHUP | POLLERR)) OnReadable(revents);
}

void AsyncSocket::OnReadable(short revents) {
    int waiting = 0;
    if (::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting > 0) {
        Raise(OnRead);
        return;
    }
    // Nothing to read: either the peer has closed (a read of 0) or the socket failed.
    char probe;
    // Peeks so that the byte stays for ReadText(). Data can still have arrived since the count was
    // taken, which is why a positive result counts as readable.
    ssize_t n = ::recv(fd_, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) {
        Raise(OnRead);
    } else if (n == 0) {
        Close();
    } else if (!WouldBlock(errno)) {
        RaiseError(SocketErrorKind::Receive, errno);
    } else if (revents & POLLERR) {
        int error = PendingSocketError(fd_);
        RaiseError(SocketErrorKind::General, error != 0 ? error : EIO);
    }
}

int AsyncSocket::Send(std::string_view bytes) {
    if (state_ != State::Connected) return 0;
    size_t sent = 0;
    // Sends directly only when nothing is queued; otherwise new bytes would overtake older ones.
    if (PendingOut() == 0 && !bytes.empty()) {
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) {
            sent = static_cast<size_t>(n);
        } else if (!WouldBlock(errno)) {
            RaiseError(SocketErrorKind::Send, errno);
            return -1;
        }
    }
    size_t rest = bytes.size() - sent;
    if (rest > 0) {
        // Only the unsent rest counts against the limit. With 1048000 bytes pending and the
        // default limit of 1048576, 1000 more make 1049000 and raise ENOBUFS, and the close that
        // follows discards the queue.
        if (PendingOut() + rest > outLimit_) {
            RaiseError(SocketErrorKind::Send, ENOBUFS);
            return -1;
        }
        out_.append(bytes.substr(sent));
        WatchWrites(true);
    }
    return static_cast<int>(bytes.size());
}

// Sends from outPos_ until the queue is empty or the system takes no more. An error returns at
// once, since the handler may have destroyed the socket.
void AsyncSocket::Flush() {
    while (PendingOut() > 0) {
        ssize_t n = ::send(fd_, out_.data() + outPos_, PendingOut(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (WouldBlock(errno)) break;
            RaiseError(SocketErrorKind::Send, errno);
            return;
        }
        outPos_ += static_cast<size_t>(n);
    }
    if (PendingOut() > 0) {
        // Drop what has gone out once it is most of the buffer, so appends stay cheap.
        if (outPos_ > out_.size() / 2) {
            out_.erase(0, outPos_);
            outPos_ = 0;
        }
        return;
    }
    out_.clear();
    outPos_ = 0;
    // Goes before OnWrite because the handler may queue more, which turns the write watch on
    // again, or may destroy the socket.
    WatchWrites(false);
    Raise(OnWrite);
}

std::string AsyncSocket::ReadText() {
    if (state_ != State::Connected) return {};
    int waiting = 0;
    // Sizes the buffer by what waits now. A peer's close also shows as 0 here and is left to
    // OnReadable() to detect.
    if (::ioctl(fd_, FIONREAD, &waiting) != 0 || waiting <= 0) return {};
    std::string text(static_cast<size_t>(waiting), '\0');
    ssize_t n = ::recv(fd_, text.data(), text.size(), MSG_DONTWAIT);
    if (n < 0) {
        if (!WouldBlock(errno)) RaiseError(SocketErrorKind::Receive, errno);
        return {};
    }
    text.resize(static_cast<size_t>(n));
    return text;
}

void AsyncSocket::Close() {
    if (state_ == State::Closed) return;
    // Releasing first lets the handler see a closed socket and call Open() from inside OnClose.
    Release();
    Raise(OnClose);
}

void AsyncSocket::WatchWrites(bool on) {
    sys::SetFdEvents(socketWatch_, on ? POLLIN | POLLOUT : POLLIN);
}

void AsyncSocket::Raise(const std::function<void()>& handler) {
    if (!handler) return;
    std::function<void()> call = handler;  // the handler may replace or destroy itself
    call();
}

void AsyncSocket::RaiseError(SocketErrorKind kind, int code) {
    // A weak reference held on the stack can still be asked after the handler has destroyed the
    // socket and alive_ with it.
    std::weak_ptr<char> alive = alive_;
    uint32_t generation = generation_;
    if (OnError) {
        auto call = OnError;  // the handler may replace or destroy itself
        call(kind, code);
    }
    // A handler that closes and reopens moves the generation from 1 over 2 to 3, so the new
    // connection is not closed here.
    if (!alive.expired() && generation == generation_) Close();
}

void AsyncSocket::Release() {
    // Watches end before the descriptors close, because the system may give a closed number to
    // another file.
    if (lookupWatch_ != 0) sys::UnwatchFd(lookupWatch_);
    if (socketWatch_ != 0) sys::UnwatchFd(socketWatch_);
    if (fd_ >= 0) ::close(fd_);
    lookupWatch_ = 0;
    socketWatch_ = 0;
    fd_ = -1;
    lookup_.reset();
    out_.clear();
    outPos_ = 0;
    if (state_ != State::Closed) ++generation_;
    state_ = State::Closed;
}

}  // namespace vq::net

#pragma once
// A blocking TCP client for worker threads, with time-outs on connecting, reading and writing.
//
// One thread may read while another writes, and any thread may Close() at any time: a read, write or
// connect waiting in another thread then returns at once (a host-name lookup under way ends first). The descriptor of a closed connection stays
// open until the last call using it has returned, so a reconnect never hands its number to a call
// still running on the old one. Destroy the object only after its users have stopped.
//
// Error codes are values as in NetCommon.h; ETIMEDOUT marks a time-out, ECANCELED a Close() from
// another thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace vq::net {

class BlockingSocket {
public:
    BlockingSocket() = default;
    ~BlockingSocket();
    BlockingSocket(const BlockingSocket&) = delete;
    BlockingSocket& operator=(const BlockingSocket&) = delete;

    // Milliseconds each call may wait; a negative value waits without limit.
    void SetTimeouts(int connectMs, int readMs, int writeMs);

    // Looks up host (blocking) and connects. 0 when connected, else an error code; EISCONN while a
    // connection is open or being made.
    int Connect(const std::string& host, uint16_t port);
    bool Connected() const;

    // Waits up to the read time-out for data. Answers the count received (> 0); 0 when the
    // connection is closed or not open; -1 on a time-out (the connection stays) or an error (the
    // connection is closed). error, when given, receives the code of a -1.
    int Receive(void* buffer, size_t size, int* error = nullptr);
    // Sends every byte. Answers bytes.size(), 0 when not connected, -1 on an error or a write
    // time-out; both close the connection, so a frame is never left half sent on a live link.
    int Send(std::string_view bytes, int* error = nullptr);

    void Close();

private:
    struct Link;

    std::shared_ptr<Link> Current() const;
    // Closes link when it is still the current one and wakes every call waiting on it.
    void Drop(const std::shared_ptr<Link>& link);
    // Waits for events on link's socket: 0 when ready, ETIMEDOUT or ECANCELED.
    static int Wait(const Link& link, short events, int timeoutMs);

    mutable std::mutex mutex_;
    std::shared_ptr<Link> link_;
    std::atomic<int> connectMs_{10000};
    std::atomic<int> readMs_{1000};
    std::atomic<int> writeMs_{10000};
};

}  // namespace vq::net

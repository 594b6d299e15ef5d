#pragma once
// A non-blocking TCP client whose events run on the main thread.
//
// Open() starts connecting; every outcome arrives later as an event raised from the application
// loop's descriptor polling (vq::sys::PollFds), never from inside Open() itself. A host name is looked
// up on a short-lived resolver thread whose answer is handed back through the same polling; a dotted
// address needs no lookup.
//
// Sending never tears a frame: what the system cannot take at once waits in an out-buffer that drains,
// in order, whenever the socket becomes writable. The out-buffer is bounded: a send that would pass
// the limit (a peer that stopped reading) is an error.
//
// Errors are values: OnError receives the kind and the code (see NetCommon.h); after it the socket is
// closed, raising OnClose, unless the handler closed or reopened it itself. Handlers may close, reopen
// or destroy the socket.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vq::net {

enum class SocketErrorKind { General, Send, Receive, Connect, Lookup };

class AsyncSocket {
public:
    enum class State { Closed, Resolving, Connecting, Connected };

    static constexpr size_t kDefaultOutLimit = 1u << 20;

    AsyncSocket();
    // Closes without raising events.
    ~AsyncSocket();
    AsyncSocket(const AsyncSocket&) = delete;
    AsyncSocket& operator=(const AsyncSocket&) = delete;

    std::function<void()> OnConnect;
    // Data waits: call ReadText(). The event comes again at every poll while data is left unread.
    std::function<void()> OnRead;
    // The out-buffer has drained completely.
    std::function<void()> OnWrite;
    // Raised once whenever an open socket closes: by Close(), by the peer or after an error.
    std::function<void()> OnClose;
    std::function<void(SocketErrorKind kind, int code)> OnError;

    // Starts connecting to host (dotted IPv4 address or host name) and port. 0 when started, EISCONN
    // when the socket is not closed (nothing changes then).
    int Open(const std::string& host, uint16_t port);
    // Closes the socket and raises OnClose; nothing when already closed.
    void Close();

    // Sends the bytes whole or keeps what does not go out at once for later. Answers bytes.size(),
    // 0 when not connected (nothing is sent), -1 after an error event.
    int Send(std::string_view bytes);
    // Everything received and waiting; empty when nothing waits or not connected.
    std::string ReadText();

    State GetState() const { return state_; }
    bool Connected() const { return state_ == State::Connected; }
    size_t PendingOut() const { return out_.size() - outPos_; }
    void SetOutLimit(size_t bytes) { outLimit_ = bytes; }

private:
    struct Lookup;

    void OnLookupReady();
    void StartConnect(uint32_t address, uint16_t port);
    void OnSocketReady(short revents);
    void OnReadable(short revents);
    void Flush();
    void WatchWrites(bool on);
    // Handlers may destroy, close or reopen the socket: callers touch nothing after these unless
    // alive_ and generation_ say the connection is still the same.
    void Raise(const std::function<void()>& handler);
    // Raises OnError, then closes the socket unless the handler already closed or reopened it.
    void RaiseError(SocketErrorKind kind, int code);
    // Frees everything of the current connection; raises nothing.
    void Release();

    State state_ = State::Closed;
    int fd_ = -1;
    int socketWatch_ = 0;
    int lookupWatch_ = 0;
    std::shared_ptr<Lookup> lookup_;
    uint16_t port_ = 0;
    std::string out_;
    size_t outPos_ = 0;
    size_t outLimit_ = kDefaultOutLimit;
    // Changes at every open and close, so that code after a handler sees whether it still talks to
    // the same connection.
    uint32_t generation_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace vq::net

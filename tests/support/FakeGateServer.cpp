#include "support/FakeGateServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <deque>

#include "platform/sys/FdWatch.h"

namespace vq::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kHeaderChars = 32;

const char* GateName(FakeGate gate) {
    switch (gate) {
        case FakeGate::Login: return "login";
        case FakeGate::Selection: return "selection";
        case FakeGate::Game: return "game";
    }
    return "?";
}

int OpenListener(uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::string Printable(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
        if (std::isprint(static_cast<unsigned char>(c))) {
            text.push_back(c);
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            text += "\\x";
            text.push_back(kHex[static_cast<uint8_t>(c) >> 4]);
            text.push_back(kHex[c & 15]);
        }
    }
    return text;
}

std::string CheckField(const char* name, const std::optional<int32_t>& want, int32_t got) {
    if (!want || *want == got) return {};
    return std::string(name) + " is " + std::to_string(got) + ", expected " + std::to_string(*want);
}

std::string MatchRequest(const FakeRequest& want, const FakeReceived& got) {
    std::string expected = "expected request " + std::to_string(want.ident);
    if (got.payload.size() < kHeaderChars) {
        return expected + ", received a frame without header: \"" + Printable(got.payload) + "\"";
    }
    const FakeHeader& h = got.header;
    if (h.ident != want.ident) return expected + ", received request " + std::to_string(h.ident);
    for (const std::string& mismatch :
         {CheckField("recog", want.recog, h.recog), CheckField("param", want.param, h.param),
          CheckField("tag", want.tag, h.tag), CheckField("series", want.series, h.series),
          CheckField("session", want.session, h.session)}) {
        if (!mismatch.empty()) return "request " + std::to_string(want.ident) + ": " + mismatch;
    }
    if (want.body && *want.body != got.body) {
        return "request " + std::to_string(want.ident) + ": body is \"" + Printable(got.body) + "\", expected \"" +
               Printable(*want.body) + "\"";
    }
    return {};
}

}  // namespace

struct FakeGateServer::Gate {
    FakeGate id;
    int listenFd = -1;
    uint16_t port = 0;
    std::thread thread;
    bool running = false;                // under the server's mutex
    std::vector<FakeReceived> received;  // under the server's mutex
    int connections = 0;                 // the script thread's
    std::unique_ptr<Session> session;    // the script thread's
    ~Gate();
};

// A gate's connection and what has arrived on it. It outlives a script, so that the next script of
// the gate carries on where the last one ended. Every step answers an empty text when it succeeded,
// else what went wrong.
class FakeGateServer::Session {
public:
    Session(FakeGateServer& server, Gate& gate) : server_(server), gate_(gate) {}
    ~Session() { Disconnect(); }

    std::string Do(const FakeStep& step) {
        deadline_ = Clock::now() + std::chrono::milliseconds(server_.stepTimeoutMs_);
        std::string why = EnsureConnection();
        if (!why.empty()) return why;
        switch (step.kind) {
            case FakeStep::Kind::ExpectRequest: {
                FakeReceived frame;
                why = NextFrame(frame);
                return why.empty() ? MatchRequest(step.request, frame) : why;
            }
            case FakeStep::Kind::ExpectPlainFrame: {
                FakeReceived frame;
                why = NextFrame(frame);
                if (!why.empty()) return why;
                std::string text = FakeSixBitDecode(frame.payload);
                if (text == step.bytes) return {};
                return "expected a plain frame \"" + Printable(step.bytes) + "\", received \"" + Printable(text) + "\"";
            }
            case FakeStep::Kind::ExpectRaw:
                for (;;) {
                    size_t at = unframed_.find(step.bytes);
                    if (at != std::string::npos) {
                        unframed_.erase(0, at + step.bytes.size());
                        return {};
                    }
                    why = ReadMore("\"" + Printable(step.bytes) + "\"");
                    if (!why.empty()) return why;
                }
            case FakeStep::Kind::ExpectClosed:
                while (!peerClosed_) {
                    why = ReadMore("the client's close");
                    if (!why.empty()) return why;
                }
                Disconnect();
                return {};
            case FakeStep::Kind::Send:
                return SendAll(step.bytes);
            case FakeStep::Kind::Close:
                Disconnect();
                return {};
        }
        return "unknown step";
    }

    void Disconnect() {
        if (conn_ >= 0) ::close(conn_);
        conn_ = -1;
        in_.clear();
        unframed_.clear();
        frames_.clear();
        peerClosed_ = false;
    }

private:
    // Waits until fd is readable: empty when it is.
    std::string WaitReadable(int fd, const std::string& waitingFor) {
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
            if (left <= 0) return "timed out waiting for " + waitingFor;
            pollfd fds[2] = {{fd, POLLIN, 0}, {server_.wakeFd_, POLLIN, 0}};
            int rc = ::poll(fds, 2, static_cast<int>(left));
            if (rc < 0 && errno != EINTR) return "poll failed";
            if (fds[1].revents != 0) return "server stopped while waiting for " + waitingFor;
            if (rc > 0) return {};
        }
    }

    std::string EnsureConnection() {
        while (conn_ < 0) {
            std::string why = WaitReadable(gate_.listenFd, "a connection");
            if (!why.empty()) return why;
            conn_ = ::accept4(gate_.listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (conn_ >= 0) ++gate_.connections;
        }
        return {};
    }

    std::string ReadMore(const std::string& waitingFor) {
        if (peerClosed_) return "the client closed the connection while the script waited for " + waitingFor;
        std::string why = WaitReadable(conn_, waitingFor);
        if (!why.empty()) return why;
        char buffer[65536];
        ssize_t n = ::recv(conn_, buffer, sizeof(buffer), 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return {};
        if (n <= 0) {  // closed, or reset by the client
            peerClosed_ = true;
            return {};
        }
        in_.append(buffer, static_cast<size_t>(n));
        Parse();
        return {};
    }

    std::string NextFrame(FakeReceived& frame) {
        while (frames_.empty()) {
            std::string why = ReadMore("a frame");
            if (!why.empty()) return why;
        }
        frame = frames_.front();
        frames_.pop_front();
        return {};
    }

    // Cuts what has arrived into unframed text and complete frames; a frame still open waits.
    void Parse() {
        while (!in_.empty()) {
            FakeReceived item;
            item.connection = gate_.connections;
            if (in_[0] != '#') {
                item.payload = in_.substr(0, in_.find('#'));
                in_.erase(0, item.payload.size());
                unframed_ += item.payload;
            } else {
                size_t end = in_.find('!');
                if (end == std::string::npos) return;
                std::string frame = in_.substr(1, end - 1);
                in_.erase(0, end + 1);
                size_t digits = 0;
                while (digits < frame.size() && std::isdigit(static_cast<unsigned char>(frame[digits]))) ++digits;
                item.framed = true;
                item.counter = frame.substr(0, digits);
                item.payload = frame.substr(digits);
                if (item.payload.size() >= kHeaderChars) {
                    item.header = FakeDecodeHeader(item.payload);
                    item.body = FakeSixBitDecode(std::string_view(item.payload).substr(kHeaderChars));
                }
                frames_.push_back(item);
            }
            std::lock_guard<std::mutex> guard(server_.mutex_);
            gate_.received.push_back(std::move(item));
        }
    }

    std::string SendAll(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(conn_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n >= 0) {
                done += static_cast<size_t>(n);
                continue;
            }
            if (errno != EAGAIN && errno != EINTR) return "send failed: the client has gone";
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
            if (left <= 0) return "timed out sending";
            pollfd fds[2] = {{conn_, POLLOUT, 0}, {server_.wakeFd_, POLLIN, 0}};
            ::poll(fds, 2, static_cast<int>(left));
            if (fds[1].revents != 0) return "server stopped while sending";
        }
        return {};
    }

    FakeGateServer& server_;
    Gate& gate_;
    Clock::time_point deadline_;
    int conn_ = -1;
    bool peerClosed_ = false;
    std::string in_;
    std::string unframed_;
    std::deque<FakeReceived> frames_;
};

FakeGateServer::Gate::~Gate() = default;

FakeStep ExpectRequest(uint16_t ident) {
    FakeRequest request;
    request.ident = ident;
    return ExpectRequest(std::move(request));
}

FakeStep ExpectRequest(FakeRequest request) {
    return FakeStep{FakeStep::Kind::ExpectRequest, std::move(request), {}};
}

FakeStep ExpectPlainFrame(std::string text) { return FakeStep{FakeStep::Kind::ExpectPlainFrame, {}, std::move(text)}; }

FakeStep ExpectRaw(std::string bytes) { return FakeStep{FakeStep::Kind::ExpectRaw, {}, std::move(bytes)}; }

FakeStep ExpectClosed() { return FakeStep{FakeStep::Kind::ExpectClosed, {}, {}}; }

FakeStep SendMessage(const FakeHeader& header, std::string_view body) {
    return SendRaw(FakeServerFrame(header, body));
}

FakeStep SendRaw(std::string bytes) { return FakeStep{FakeStep::Kind::Send, {}, std::move(bytes)}; }

FakeStep SendKeepAlive() { return SendRaw("*"); }

FakeStep CloseConnection() { return FakeStep{FakeStep::Kind::Close, {}, {}}; }

FakeGateServer::FakeGateServer(int stepTimeoutMs)
    : stepTimeoutMs_(stepTimeoutMs), wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    for (FakeGate id : {FakeGate::Login, FakeGate::Selection, FakeGate::Game}) {
        auto gate = std::make_unique<Gate>();
        gate->id = id;
        gate->session = std::make_unique<Session>(*this, *gate);
        gate->listenFd = OpenListener(gate->port);
        if (gate->listenFd < 0) failures_.push_back(std::string(GateName(id)) + " gate: cannot listen");
        gates_.push_back(std::move(gate));
    }
}

FakeGateServer::~FakeGateServer() {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wakeFd_, &one, sizeof(one));
    for (auto& gate : gates_) {
        if (gate->thread.joinable()) gate->thread.join();
        if (gate->listenFd >= 0) ::close(gate->listenFd);
    }
    ::close(wakeFd_);
}

uint16_t FakeGateServer::Port(FakeGate gate) const { return gates_[static_cast<size_t>(gate)]->port; }

void FakeGateServer::Run(FakeGate id, std::vector<FakeStep> steps) {
    Gate& gate = *gates_[static_cast<size_t>(id)];
    if (gate.thread.joinable()) gate.thread.join();
    {
        std::lock_guard<std::mutex> guard(mutex_);
        gate.running = true;
    }
    gate.thread = std::thread([this, &gate, steps = std::move(steps)] { RunScript(gate, steps); });
}

void FakeGateServer::RunScript(Gate& gate, const std::vector<FakeStep>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        std::string why = gate.listenFd < 0 ? "no listener" : gate.session->Do(steps[i]);
        if (!why.empty()) {
            Fail(gate, i + 1, why);
            gate.session->Disconnect();
            break;
        }
    }
    std::lock_guard<std::mutex> guard(mutex_);
    gate.running = false;
    doneChanged_.notify_all();
}

void FakeGateServer::Fail(const Gate& gate, size_t step, const std::string& what) {
    std::lock_guard<std::mutex> guard(mutex_);
    failures_.push_back(std::string(GateName(gate.id)) + " gate, step " + std::to_string(step) + ": " + what);
}

bool FakeGateServer::IdleLocked() const {
    for (const auto& gate : gates_) {
        if (gate->running) return false;
    }
    return true;
}

bool FakeGateServer::Done() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return IdleLocked();
}

bool FakeGateServer::WaitDone(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return doneChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return IdleLocked(); });
}

std::vector<std::string> FakeGateServer::Failures() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return failures_;
}

std::vector<FakeReceived> FakeGateServer::Received(FakeGate gate) const {
    std::lock_guard<std::mutex> guard(mutex_);
    return gates_[static_cast<size_t>(gate)]->received;
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        if (sys::PollFds(5) == 0) std::this_thread::yield();
    }
    return true;
}

}  // namespace vq::test

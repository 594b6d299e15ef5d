#include "support/FakeResourceServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace vq::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kHeaderChars = 32;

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

void PutU16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void PutU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::string Describe(const std::optional<int32_t>& want, int32_t got, const char* name) {
    if (!want || *want == got) return {};
    return std::string(name) + " is " + std::to_string(got) + ", expected " + std::to_string(*want);
}

}  // namespace

struct FakeResourceServer::Listener {
    const char* name = "";
    int listenFd = -1;
    uint16_t number = 0;
    int conn = -1;  // the script thread's
    std::string in;  // the script thread's: bytes not yet cut into lines
    std::thread thread;
    bool running = false;                       // under the server's mutex
    std::vector<ResourceRequestLine> received;  // under the server's mutex
};

ResourceStep ExpectResourceRequest(uint16_t ident, std::optional<int32_t> recog, std::optional<int32_t> param,
                                   std::optional<std::string> body) {
    ResourceStep step;
    step.kind = ResourceStep::Kind::ExpectRequest;
    step.ident = ident;
    step.recog = recog;
    step.param = param;
    step.body = std::move(body);
    return step;
}

ResourceStep SendResourceBytes(std::string bytes) {
    ResourceStep step;
    step.bytes = std::move(bytes);
    return step;
}

ResourceStep CloseResourceConnection() {
    ResourceStep step;
    step.kind = ResourceStep::Kind::Close;
    return step;
}

std::string ImageReplyBytes(int32_t libraryId, int32_t index, std::string_view payload) {
    std::string out;
    PutU32(out, static_cast<uint32_t>(index));
    PutU16(out, 60001);
    PutU16(out, 0);
    PutU32(out, static_cast<uint32_t>(libraryId));
    PutU32(out, static_cast<uint32_t>(payload.size()));
    PutU32(out, 0x5555AAAA);
    PutU32(out, 0);
    return out + std::string(payload);
}

std::string FileReplyBytes(uint16_t kind, std::string_view targetPath, std::string_view archive) {
    std::string out;
    PutU32(out, static_cast<uint32_t>(archive.size()));
    PutU16(out, kind);
    PutU16(out, 0);
    for (int i = 0; i < 3; ++i) PutU32(out, 0xFFFFAAAA);
    PutU32(out, 0);
    out.push_back(static_cast<char>(targetPath.size()));
    return out + std::string(targetPath) + std::string(archive);
}

FakeResourceServer::FakeResourceServer(int stepTimeoutMs)
    : stepTimeoutMs_(stepTimeoutMs), wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    for (const char* name : {"image port", "file port"}) {
        auto port = std::make_unique<Listener>();
        port->name = name;
        port->listenFd = OpenListener(port->number);
        if (port->listenFd < 0) failures_.push_back(std::string(name) + ": cannot listen");
        ports_.push_back(std::move(port));
    }
}

FakeResourceServer::~FakeResourceServer() {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wakeFd_, &one, sizeof(one));
    for (auto& port : ports_) {
        if (port->thread.joinable()) port->thread.join();
        if (port->conn >= 0) ::close(port->conn);
        if (port->listenFd >= 0) ::close(port->listenFd);
    }
    ::close(wakeFd_);
}

uint16_t FakeResourceServer::Port(ResourcePort port) const { return ports_[static_cast<size_t>(port)]->number; }

void FakeResourceServer::Run(ResourcePort id, std::vector<ResourceStep> steps) {
    Listener& port = *ports_[static_cast<size_t>(id)];
    if (port.thread.joinable()) port.thread.join();
    {
        std::lock_guard<std::mutex> guard(mutex_);
        port.running = true;
    }
    port.thread = std::thread([this, &port, steps = std::move(steps)] { RunScript(port, steps); });
}

void FakeResourceServer::RunScript(Listener& port, const std::vector<ResourceStep>& steps) {
    // Waits for fd to become ready for events: empty when it is, else what went wrong.
    Clock::time_point deadline;
    auto wait = [&](int fd, short events, const std::string& what) -> std::string {
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return "timed out waiting for " + what;
            pollfd fds[2] = {{fd, events, 0}, {wakeFd_, POLLIN, 0}};
            int rc = ::poll(fds, 2, static_cast<int>(left));
            if (rc < 0 && errno != EINTR) return "poll failed";
            if (fds[1].revents != 0) return "server stopped while waiting for " + what;
            if (rc > 0) return {};
        }
    };
    auto connect = [&]() -> std::string {
        while (port.conn < 0) {
            std::string why = wait(port.listenFd, POLLIN, "a connection");
            if (!why.empty()) return why;
            port.conn = ::accept4(port.listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        }
        return {};
    };
    auto nextLine = [&](std::string& line) -> std::string {
        for (;;) {
            size_t end = port.in.find("\r\n");
            if (end != std::string::npos) {
                line = port.in.substr(0, end + 2);
                port.in.erase(0, end + 2);
                return {};
            }
            std::string why = wait(port.conn, POLLIN, "a request");
            if (!why.empty()) return why;
            char buffer[4096];
            ssize_t n = ::recv(port.conn, buffer, sizeof buffer, 0);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) return "the client closed the connection while a request was awaited";
            port.in.append(buffer, static_cast<size_t>(n));
        }
    };
    auto expect = [&](const ResourceStep& step) -> std::string {
        std::string line;
        std::string why = nextLine(line);
        if (!why.empty()) return why;
        ResourceRequestLine request{line, {}, {}};
        bool framed = line.size() >= kHeaderChars + 4 && line[0] == '#' && line.compare(line.size() - 3, 3, "!\r\n") == 0;
        if (framed) {
            std::string payload = line.substr(1, line.size() - 4);
            request.header = FakeDecodeHeader(payload);
            request.body = FakeSixBitDecode(std::string_view(payload).substr(kHeaderChars));
        }
        {
            std::lock_guard<std::mutex> guard(mutex_);
            port.received.push_back(request);
        }
        if (!framed) return "expected a request line, received \"" + line + "\"";
        const FakeHeader& h = request.header;
        if (h.ident != step.ident) return "expected request " + std::to_string(step.ident) + ", received " + std::to_string(h.ident);
        for (const std::string& mismatch : {Describe(step.recog, h.recog, "recog"), Describe(step.param, h.param, "param"),
                                            Describe(step.session, h.session, "session")}) {
            if (!mismatch.empty()) return mismatch;
        }
        if (step.body && *step.body != request.body) return "body is \"" + request.body + "\", expected \"" + *step.body + "\"";
        return {};
    };
    auto send = [&](const std::string& bytes) -> std::string {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(port.conn, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n >= 0) {
                done += static_cast<size_t>(n);
            } else if (errno != EAGAIN && errno != EINTR) {
                return "send failed: the client has gone";
            } else {
                std::string why = wait(port.conn, POLLOUT, "room to send");
                if (!why.empty()) return why;
            }
        }
        return {};
    };

    for (size_t i = 0; i < steps.size(); ++i) {
        deadline = Clock::now() + std::chrono::milliseconds(stepTimeoutMs_);
        const ResourceStep& step = steps[i];
        std::string why = port.listenFd < 0 ? "no listener" : connect();
        if (why.empty()) {
            switch (step.kind) {
                case ResourceStep::Kind::ExpectRequest: why = expect(step); break;
                case ResourceStep::Kind::Send: why = send(step.bytes); break;
                case ResourceStep::Kind::Close:
                    ::close(port.conn);
                    port.conn = -1;
                    port.in.clear();
                    break;
            }
        }
        if (!why.empty()) {
            std::lock_guard<std::mutex> guard(mutex_);
            failures_.push_back(std::string(port.name) + ", step " + std::to_string(i + 1) + ": " + why);
            break;
        }
    }
    std::lock_guard<std::mutex> guard(mutex_);
    port.running = false;
    doneChanged_.notify_all();
}

bool FakeResourceServer::IdleLocked() const {
    for (const auto& port : ports_) {
        if (port->running) return false;
    }
    return true;
}

bool FakeResourceServer::WaitDone(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return doneChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return IdleLocked(); });
}

std::vector<std::string> FakeResourceServer::Failures() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return failures_;
}

std::vector<ResourceRequestLine> FakeResourceServer::Received(ResourcePort port) const {
    std::lock_guard<std::mutex> guard(mutex_);
    return ports_[static_cast<size_t>(port)]->received;
}

}  // namespace vq::test

#include "lib/DemoGate.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "lib/ByteWriter.h"
#include "lib/GateCodec.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr size_t kHeaderChars = 32;
constexpr size_t kMaxPending = 64 * 1024;  // unanswered bytes a client may leave before it is dropped
constexpr size_t kMaxConnections = 32;
constexpr size_t kMaxNameBytes = 32;       // account and character names as they are echoed and logged

// Request and message identifiers of the road.
constexpr uint16_t kLoginRequest = 2001;
constexpr uint16_t kServerChoice = 104;
constexpr uint16_t kCharacterListQuery = 100;
constexpr uint16_t kStartCharacter = 103;
constexpr uint16_t kServerList = 529;
constexpr uint16_t kToSelectionGate = 530;
constexpr uint16_t kCharacterList = 520;
constexpr uint16_t kToGameGate = 525;
constexpr uint16_t kEnterGame = 50;

constexpr const char* kLoopback = "127.0.0.1";
constexpr char8_t kServerName[] = u8"演示区";
// Two characters: name / job / hair / level / sex.
constexpr char8_t kCharacters[] = u8"勇者/0/1/12/0/术士/1/2/9/1";
// Where the entering player stands: its id, cell and direction.
constexpr int32_t kPlayerId = 100001;
constexpr int32_t kStartX = 330;
constexpr int32_t kStartY = 330;
constexpr int32_t kStartDirection = 4;

const char* RoleName(DemoGateRole role) {
    switch (role) {
        case DemoGateRole::Login: return "login gate";
        case DemoGateRole::Selection: return "selection gate";
        case DemoGateRole::Game: return "game gate";
    }
    return "gate";
}

// The "/"-separated field `index` of a text (empty when there are fewer).
std::string Field(const std::string& text, size_t index) {
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        start = text.find('/', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    return text.substr(start, text.find('/', start) - start);
}

// A name from the client, cut to a sane length at a character boundary.
std::string ClientName(const std::string& gbk) { return text::GbkSafeCut(gbk, kMaxNameBytes); }

// A client's text for the log: UTF-8, control characters shown as "?".
std::string ForLog(const std::string& gbk) {
    std::string text = text::GbkToUtf8(gbk);
    for (char& c : text) {
        if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
    }
    return "\"" + text + "\"";
}

GateHeader Message(uint16_t ident) {
    GateHeader header;
    header.ident = ident;
    return header;
}

int OpenListener(uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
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

}  // namespace

struct DemoGate::Connection {
    int fd = -1;
    DemoGateRole role = DemoGateRole::Login;
    std::string in;
    std::string out;
};

DemoGate::DemoGate(Log log) : log_(std::move(log)), stopFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    for (int role = 0; role < 3; ++role) listenFds_[role] = OpenListener(ports_[role]);
}

DemoGate::~DemoGate() {
    for (auto& connection : connections_) ::close(connection->fd);
    for (int fd : listenFds_) {
        if (fd >= 0) ::close(fd);
    }
    if (stopFd_ >= 0) ::close(stopFd_);
}

bool DemoGate::Listening() const {
    return stopFd_ >= 0 && listenFds_[0] >= 0 && listenFds_[1] >= 0 && listenFds_[2] >= 0;
}

uint16_t DemoGate::Port(DemoGateRole role) const { return ports_[static_cast<int>(role)]; }

void DemoGate::Stop() {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(stopFd_, &one, sizeof(one));
}

void DemoGate::Run() {
    if (!Listening()) return;
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({stopFd_, POLLIN, 0});
        for (int fd : listenFds_) fds.push_back({fd, POLLIN, 0});
        for (auto& connection : connections_) {
            fds.push_back({connection->fd, static_cast<short>(POLLIN | (connection->out.empty() ? 0 : POLLOUT)), 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            Say("poll failed; the demo gate stops");
            return;
        }
        if (fds[0].revents != 0) return;
        // Connections first: the list grows when a listener accepts.
        std::vector<std::unique_ptr<Connection>> open;
        for (size_t i = 0; i < connections_.size(); ++i) {
            Connection& connection = *connections_[i];
            const short events = fds[4 + i].revents;
            bool keep = true;
            if (events & (POLLIN | POLLHUP | POLLERR)) keep = Receive(connection);
            if (keep && (events & POLLOUT)) keep = Flush(connection);
            if (keep) {
                open.push_back(std::move(connections_[i]));
            } else {
                ::close(connection.fd);
                Say(std::string(RoleName(connection.role)) + ": connection closed");
            }
        }
        connections_ = std::move(open);
        for (int role = 0; role < 3; ++role) {
            if (fds[1 + role].revents & POLLIN) Accept(static_cast<DemoGateRole>(role));
        }
    }
}

void DemoGate::Accept(DemoGateRole role) {
    for (;;) {
        int fd = ::accept4(listenFds_[static_cast<int>(role)], nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        if (connections_.size() >= kMaxConnections) {
            ::close(fd);
            Say(std::string(RoleName(role)) + ": too many connections, one refused");
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->role = role;
        connections_.push_back(std::move(connection));
        Say(std::string(RoleName(role)) + ": client connected");
    }
}

bool DemoGate::Receive(Connection& connection) {
    char buffer[4096];
    for (;;) {
        ssize_t n = ::recv(connection.fd, buffer, sizeof(buffer), 0);
        if (n > 0) {
            connection.in.append(buffer, static_cast<size_t>(n));
            if (connection.in.size() > kMaxPending) {
                Say(std::string(RoleName(connection.role)) + ": a client sent too much without a frame end");
                return false;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        return false;  // closed by the client, or reset
    }
    // Client frames: "#", counter digits, payload, "!". Text outside frames (the keep-alive answer,
    // the tag line) needs no answer.
    for (;;) {
        size_t start = connection.in.find('#');
        if (start == std::string::npos) {
            connection.in.clear();
            break;
        }
        size_t end = connection.in.find('!', start);
        if (end == std::string::npos) {
            connection.in.erase(0, start);
            break;
        }
        std::string frame = connection.in.substr(start + 1, end - start - 1);
        connection.in.erase(0, end + 1);
        size_t digits = 0;
        while (digits < frame.size() && std::isdigit(static_cast<unsigned char>(frame[digits]))) ++digits;
        HandleFrame(connection, frame.substr(digits));
    }
    return Flush(connection);
}

bool DemoGate::Flush(Connection& connection) {
    while (!connection.out.empty()) {
        ssize_t n = ::send(connection.fd, connection.out.data(), connection.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            connection.out.erase(0, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    return true;
}

void DemoGate::HandleFrame(Connection& connection, const std::string& payload) {
    const std::string role = RoleName(connection.role);
    if (connection.role == DemoGateRole::Game) {
        // The game gate's login line is a text without header: "**account/character/session/...".
        std::string line = GateSixBitDecode(payload);
        if (line.rfind("**", 0) == 0) {
            line.erase(0, 2);
            Say(role + ": " + ForLog(ClientName(Field(line, 1))) + " of account " + ForLog(ClientName(Field(line, 0))) +
                " enters the game");
            ByteWriter entry;  // feature, state, group flag (accepts group invitations), unused
            entry.I32(0);
            entry.I32(0);
            entry.U8(1);
            entry.Zeros(7);
            std::vector<uint8_t> record = entry.Take();
            GateHeader header = Message(kEnterGame);
            header.recog = kPlayerId;
            header.param = kStartX;
            header.tag = kStartY;
            header.series = kStartDirection;
            Answer(connection, header, std::string(record.begin(), record.end()));
        }
        return;  // requests in play need no answer here
    }
    if (payload.size() < kHeaderChars) return;
    const GateHeader request = GateDecodeHeader(payload);
    const std::string body = GateSixBitDecode(std::string_view(payload).substr(kHeaderChars));
    switch (request.ident) {
        case kLoginRequest:
            if (connection.role != DemoGateRole::Login) break;
            {
                // "account/password/version": only the account is kept.
                const std::string account = ClientName(Field(body, 0));
                Say(role + ": account " + ForLog(account) + " logs in (any password is accepted)");
                GateHeader header = Message(kServerList);
                header.series = 1;  // one server
                Answer(connection, header, GbkText(kServerName) + "/1|" + account);
            }
            return;
        case kServerChoice:
            if (connection.role != DemoGateRole::Login) break;
            Say(role + ": server " + ForLog(ClientName(body)) + " chosen; on to the selection gate");
            Answer(connection, Message(kToSelectionGate),
                   std::string(kLoopback) + "/" + std::to_string(Port(DemoGateRole::Selection)) + "/" +
                       std::to_string(nextSession_++));
            return;
        case kCharacterListQuery:
            if (connection.role != DemoGateRole::Selection) break;
            Say(role + ": two characters listed");
            Answer(connection, Message(kCharacterList), GbkText(kCharacters));
            return;
        case kStartCharacter:
            if (connection.role != DemoGateRole::Selection) break;
            Say(role + ": " + ForLog(ClientName(Field(body, 1))) + " starts; on to the game gate");
            Answer(connection, Message(kToGameGate),
                   std::string(kLoopback) + "/" + std::to_string(Port(DemoGateRole::Game)));
            return;
        default:
            break;
    }
    Say(role + ": request " + std::to_string(request.ident) + " has no answer in the demo");
}

void DemoGate::Answer(Connection& connection, const GateHeader& header, const std::string& body) {
    connection.out += GateServerFrame(header, body);
}

void DemoGate::Say(const std::string& line) const {
    if (log_) log_(line);
}

}  // namespace vq::tools

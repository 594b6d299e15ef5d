/*
 * Wraps an asynchronous socket in event callbacks and adds a client with host, address, port and
 * an active switch. Events of the inner socket go through Notify or ReportError to the handlers
 * TClientSocket installs; its DoEvent updates active_ and passes them on to the user's handlers.
 * Error codes travel by reference: a handler that sets the code to 0 settles the error, while one
 * left standing becomes an ESocketError in Open, WriteBuf or ReadText.
 */
#include "core/JSocket.h"

#include <mutex>
#include <string_view>

#include "core/HUtil32.h"
#include "platform/net/NetCommon.h"

namespace vq {

namespace {

TErrorEvent ErrorKindOf(net::SocketErrorKind kind) {
    switch (kind) {
        case net::SocketErrorKind::Send: return eeSend;
        case net::SocketErrorKind::Receive: return eeReceive;
        case net::SocketErrorKind::Connect: return eeConnect;
        case net::SocketErrorKind::Lookup: return eeLookup;
        case net::SocketErrorKind::General: break;
    }
    return eeGeneral;
}

bool SameText(std::string_view a, std::string_view b) {
    // SameTextStart refuses a count of 0, so two empty texts have to be found equal here.
    return a.size() == b.size() && (a.empty() || SameTextStart(a, b, static_cast<int>(a.size())));
}

}  // namespace

TCustomWinSocket::TCustomWinSocket() {
    // The handlers hold this, so the object must stay at its address while socket_ can call them.
    socket_.OnConnect = [this] { ConnectNotify(); };
    socket_.OnRead = [this] { ReadReady(); };
    socket_.OnWrite = [this] { WriteReady(); };
    socket_.OnClose = [this] { Disconnect(); };
    socket_.OnError = [this](net::SocketErrorKind kind, int code) {
        lastErrorCode_ = code;
        ReportError(ErrorKindOf(kind), lastErrorCode_);
    };
}

TCustomWinSocket::~TCustomWinSocket() {
    // The owner may be half destroyed by now; with both handlers empty, Notify and ReportError
    // reach nothing more.
    OnSocketEvent = nullptr;
    OnErrorEvent = nullptr;
}

void TCustomWinSocket::Open(const std::string& host, const std::string& address, uint16_t port) {
    if (connected_ || socket_.GetState() != net::AsyncSocket::State::Closed) {
        throw ESocketError("Socket already open");
    }
    Notify(seLookup);
    std::string target = host;
    if (target.empty()) {
        if (address.empty()) {
            // A variable, since the handler may set it to 0; Open then returns quietly with the
            // disconnect already reported.
            int code = kNoAddressCode;
            ReportError(eeLookup, code);
            Disconnect();
            if (code != 0) throw ESocketError("No address specified");
            return;
        }
        // An address is never looked up: one that is not dotted text cannot be connected to.
        in_addr parsed{};
        target = net::ParseDottedAddress(address, parsed) ? address : "255.255.255.255";
    }
    if (int error = socket_.Open(target, port); error != 0) {
        int code = error;
        ReportError(eeGeneral, code);
        if (code != 0) throw ESocketError("Can't create new socket");
        return;
    }
    // The connection is only under way here; ConnectNotify reports it made.
    Notify(seConnecting);
}

void TCustomWinSocket::Close() {
    std::lock_guard<sys::Lock> guard(lock_);
    socket_.Close();
}

int TCustomWinSocket::WriteBuf(const void* bytes, int count, int& errorCode) {
    std::lock_guard<sys::Lock> guard(lock_);
    if (!connected_ || count <= 0) return 0;
    // Cleared first, so that a code from an earlier call is not taken for this one's.
    lastErrorCode_ = 0;
    int sent = socket_.Send(std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(count)));
    if (sent < 0) {
        // Handed over before CheckCleared may throw; it is 0 when the error handler cleared the
        // code.
        errorCode = lastErrorCode_;
        CheckCleared(lastErrorCode_, "send");
        return -1;
    }
    // Bytes still waiting mark the socket as blocked until a seWrite event clears the mark in
    // Notify.
    if (socket_.PendingOut() > 0) sendBlocked_ = true;
    return sent;
}

int TCustomWinSocket::WriteText(const std::string& text, int& errorCode) {
    return WriteBuf(text.data(), static_cast<int>(text.size()), errorCode);
}

std::string TCustomWinSocket::ReadText() {
    std::lock_guard<sys::Lock> guard(lock_);
    if (!connected_) return {};
    lastErrorCode_ = 0;
    std::string text = socket_.ReadText();
    CheckCleared(lastErrorCode_, "recv");
    return text;
}

void TCustomWinSocket::Notify(TSocketEvent event) {
    if (event == seWrite) sendBlocked_ = false;
    if (OnSocketEvent) OnSocketEvent(*this, event);
}

void TCustomWinSocket::ReportError(TErrorEvent kind, int& errorCode) {
    if (OnErrorEvent) OnErrorEvent(*this, kind, errorCode);
}

void TCustomWinSocket::Disconnect() {
    std::lock_guard<sys::Lock> guard(lock_);
    connected_ = false;
    sendBlocked_ = false;
    Notify(seDisconnect);
}

void TCustomWinSocket::ReadReady() { Notify(seRead); }

void TCustomWinSocket::WriteReady() { Notify(seWrite); }

void TCustomWinSocket::CheckCleared(int errorCode, const char* call) {
    if (errorCode == 0) return;
    throw ESocketError("Windows socket error: " + net::ErrorText(errorCode) + " (" + std::to_string(errorCode) +
                       "), on API '" + call + "'");
}

void TClientWinSocket::ConnectNotify() {
    // Set before the event: a seConnect handler that writes at once would otherwise get 0 from
    // WriteBuf.
    SetConnected(true);
    Notify(seConnect);
}

TClientSocket::TClientSocket() {
    socket_.OnSocketEvent = [this](TCustomWinSocket& socket, TSocketEvent event) { DoEvent(socket, event); };
    socket_.OnErrorEvent = [this](TCustomWinSocket& socket, TErrorEvent kind, int& errorCode) {
        if (OnError) OnError(socket, kind, errorCode);
    };
}

void TClientSocket::SetActive(bool active) {
    if (active == active_) return;
    // Set before Open, which can itself report seDisconnect and so turn active_ back to false;
    // setting it after the call would undo that.
    active_ = active;
    if (active) {
        socket_.Open(host_, address_, port_);
    } else {
        // Also ends a connection still being made, so that reopening starts one connection only.
        socket_.Close();
    }
}

void TClientSocket::CheckInactive(bool changes) const {
    if (changes && active_) throw ESocketError("Can't change value while socket is active");
}

void TClientSocket::SetAddress(const std::string& address) {
    CheckInactive(!SameText(address, address_));
    address_ = address;
}

void TClientSocket::SetHost(const std::string& host) {
    // Letter case does not count as a change: with "Server" in use, "SERVER" is taken even while
    // active. Any other new host then throws before the old one is replaced.
    CheckInactive(!SameText(host, host_));
    host_ = host;
}

void TClientSocket::SetPort(uint16_t port) {
    CheckInactive(port != port_);
    port_ = port;
}

void TClientSocket::DoEvent(TCustomWinSocket& socket, TSocketEvent event) {
    switch (event) {
        case seLookup:
            if (OnLookup) OnLookup(socket);
            break;
        case seConnecting:
            if (OnConnecting) OnConnecting(socket);
            break;
        case seConnect:
            active_ = true;
            if (OnConnect) OnConnect(socket);
            break;
        case seDisconnect:
            // Also reached when the connection ends without SetActive(false), so that a later
            // SetActive(true) is not dismissed as no change. It falls before OnDisconnect runs, so
            // that handler may already set another host or port.
            active_ = false;
            if (OnDisconnect) OnDisconnect(socket);
            break;
        case seListen:
            active_ = true;
            break;
        case seWrite:
            if (OnWrite) OnWrite(socket);
            break;
        case seRead:
            if (OnRead) OnRead(socket);
            break;
        case seAccept:
            break;
    }
}

}  // namespace vq

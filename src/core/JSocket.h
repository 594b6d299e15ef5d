#pragma once
// The socket component of the forms: a client socket whose network events run on the main thread,
// raised from the application loop's descriptor polling.
//
// TClientSocket is the component a form owns; it holds one TClientWinSocket, the socket object that
// talks to the network. Every event handler runs on the main thread. Socket errors go to OnError with
// a code the handler may clear; an error that is not cleared on a call the program made itself (open,
// send, receive) raises ESocketError after the socket has been closed.
//
// A send that the network cannot take at once is kept in the socket's out-buffer and goes out, in
// order, when the socket becomes writable, so a frame is never torn.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/net/AsyncSocket.h"
#include "platform/sys/Lock.h"

namespace vq {

enum TSocketEvent { seLookup, seConnecting, seConnect, seDisconnect, seListen, seAccept, seWrite, seRead };
enum TErrorEvent { eeGeneral, eeSend, eeReceive, eeConnect, eeDisconnect, eeAccept, eeLookup };

// The failure of a socket call; the text is the socket library's own.
class ESocketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Code reported when a socket is opened with neither a host nor an address.
inline constexpr int kNoAddressCode = 1110;

class TCustomWinSocket;

using TSocketNotifyEvent = std::function<void(TCustomWinSocket& socket)>;
using TSocketErrorEvent = std::function<void(TCustomWinSocket& socket, TErrorEvent kind, int& errorCode)>;

class TCustomWinSocket {
public:
    TCustomWinSocket();
    // Clears the event handlers and closes without raising events.
    virtual ~TCustomWinSocket();
    TCustomWinSocket(const TCustomWinSocket&) = delete;
    TCustomWinSocket& operator=(const TCustomWinSocket&) = delete;

    // Starts connecting: to host (a name, looked up) when given, else to address (a dotted IPv4
    // address, never looked up). Throws ESocketError "Socket already open" when connected, and "No
    // address specified" when neither is given and the error handler did not clear the code.
    void Open(const std::string& host, const std::string& address, uint16_t port);
    void Close();

    // Sends the bytes whole (what cannot go out at once waits in the out-buffer); answers the count,
    // 0 when not connected. On a failure the code is stored in errorCode, the error event raised, the
    // socket closed, and ESocketError raised unless the handler cleared the code.
    int WriteBuf(const void* bytes, int count, int& errorCode);
    int WriteText(const std::string& text, int& errorCode);
    // Everything received and waiting; empty when nothing waits or not connected.
    std::string ReadText();

    bool Connected() const { return connected_; }
    // True while sent bytes wait in the out-buffer; cleared by the write event.
    bool SendBlocked() const { return sendBlocked_; }

    // Set by the owning component.
    std::function<void(TCustomWinSocket& socket, TSocketEvent event)> OnSocketEvent;
    TSocketErrorEvent OnErrorEvent;

protected:
    // The connect notification; a client socket marks itself connected and raises the connect event.
    virtual void ConnectNotify() {}
    void Notify(TSocketEvent event);
    void ReportError(TErrorEvent kind, int& errorCode);
    void SetConnected(bool connected) { connected_ = connected; }

private:
    void Disconnect();
    void ReadReady();
    void WriteReady();
    // Raises the socket error message for the call unless the error handler cleared the code.
    static void CheckCleared(int errorCode, const char* call);

    net::AsyncSocket socket_;
    sys::Lock lock_;
    bool connected_ = false;
    bool sendBlocked_ = false;
    int lastErrorCode_ = 0;
};

class TClientWinSocket : public TCustomWinSocket {
protected:
    void ConnectNotify() override;
};

class TClientSocket {
public:
    TClientSocket();
    TClientSocket(const TClientSocket&) = delete;
    TClientSocket& operator=(const TClientSocket&) = delete;

    // Writing a different value opens (true) or closes (false) the socket; the connect and disconnect
    // events write it too.
    bool Active() const { return active_; }
    void SetActive(bool active);

    // These throw ESocketError "Can't change value while socket is active" while active; texts equal
    // without letter case change nothing.
    const std::string& Address() const { return address_; }
    void SetAddress(const std::string& address);
    const std::string& Host() const { return host_; }
    void SetHost(const std::string& host);
    uint16_t Port() const { return port_; }
    void SetPort(uint16_t port);

    TCustomWinSocket& Socket() { return socket_; }

    TSocketNotifyEvent OnLookup, OnConnecting, OnConnect, OnDisconnect, OnRead, OnWrite;
    TSocketErrorEvent OnError;

private:
    void CheckInactive(bool changes) const;
    void DoEvent(TCustomWinSocket& socket, TSocketEvent event);

    TClientWinSocket socket_;
    bool active_ = false;
    std::string address_;
    std::string host_;
    uint16_t port_ = 0;
};

}  // namespace vq

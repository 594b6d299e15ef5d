#pragma once
// A scripted fake of the three gates a client talks to: login, character selection and game.
//
// Each gate is a scripted listener (support/ScriptedListener.h), so its port is known from
// construction on and scripts can hand one gate's port to the client through another; the first
// failure of a gate ends its script and closes its connection.
//
// What arrives is recorded: client frames ("#", counter digits, payload, "!") with their decoded
// header and body, and unframed text (the keep-alive answer "*", tag lines) as it comes.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lib/GateCodec.h"
#include "support/FakeRequest.h"
#include "support/ScriptedListener.h"
#include "support/WaitFor.h"

namespace vq::test {

enum class FakeGate { Login, Selection, Game };

struct FakeStep {
    enum class Kind { ExpectRequest, ExpectPlainFrame, ExpectRaw, ExpectClosed, Send, Close };
    Kind kind;
    FakeRequest request;  // ExpectRequest
    std::string bytes;    // ExpectPlainFrame: decoded text; ExpectRaw: unframed bytes; Send: wire bytes
};

// The next client frame must be a request matching these.
FakeStep ExpectRequest(uint16_t ident);
FakeStep ExpectRequest(FakeRequest request);
// The next client frame must carry no header: its whole payload decodes to text.
FakeStep ExpectPlainFrame(std::string text);
// Unframed bytes the client sends outside frames (everything before them is passed over).
FakeStep ExpectRaw(std::string bytes);
// The client closes the connection.
FakeStep ExpectClosed();
// A server message: header and body (text or record bytes), encoded and framed.
FakeStep SendMessage(const tools::GateHeader& header, std::string_view body = {});
FakeStep SendRaw(std::string bytes);
FakeStep SendKeepAlive();
// The server closes the connection.
FakeStep CloseConnection();

struct FakeReceived {
    int connection = 0;   // 1 for the gate's first accepted connection, then 2, ...
    bool framed = false;  // false: unframed text in payload
    std::string counter;  // the digits after "#"
    std::string payload;  // after the counter, still encoded
    tools::GateHeader header;    // decoded when the payload holds at least 32 characters
    std::string body;     // decoded bytes after the header
};

class FakeGateServer {
public:
    explicit FakeGateServer(int stepTimeoutMs = kTestDeadlineMs);
    ~FakeGateServer();
    FakeGateServer(const FakeGateServer&) = delete;
    FakeGateServer& operator=(const FakeGateServer&) = delete;

    uint16_t Port(FakeGate gate) const;
    // Starts the gate's script on its thread (after the gate's previous script has ended), carrying on
    // on the connection the previous script left open.
    void Run(FakeGate gate, std::vector<FakeStep> steps);
    // Waits until every script started has ended; false after timeoutMs of real time.
    bool WaitDone(int timeoutMs = kTestDeadlineMs);
    bool Done() const;

    std::vector<std::string> Failures() const;
    std::vector<FakeReceived> Received(FakeGate gate) const;

private:
    class Session;

    mutable std::mutex mutex_;  // guards what the sessions record
    std::vector<std::unique_ptr<Session>> sessions_;
    ScriptedListeners listeners_;  // last, so that its threads end before the sessions go
};

// Runs the application loop's descriptor polling until done() holds; false after timeoutMs of real
// time. For tests whose client runs on the test's own thread.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kTestDeadlineMs);

}  // namespace vq::test

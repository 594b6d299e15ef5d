#include "support/FakeGateServer.h"

#include <cctype>
#include <deque>

#include "platform/sys/FdWatch.h"
#include "support/WaitFor.h"

namespace vq::test {
namespace {

constexpr size_t kHeaderChars = 32;

std::string MatchFrame(const FakeRequest& want, const FakeReceived& got) {
    if (got.payload.size() < kHeaderChars) {
        return "expected request " + std::to_string(want.ident) + ", received a frame without header: \"" +
               Printable(got.payload) + "\"";
    }
    return MatchRequest(want, got.header, got.body);
}

}  // namespace

// A gate's parse state and what has arrived on it. It outlives a script, so that the next script of
// the gate carries on where the last one ended.
class FakeGateServer::Session {
public:
    explicit Session(std::mutex& mutex) : mutex_(mutex) {}

    std::string Do(ScriptConnection& conn, const FakeStep& step) {
        std::string why;
        switch (step.kind) {
            case FakeStep::Kind::ExpectRequest: {
                FakeReceived frame;
                why = NextFrame(conn, frame);
                return why.empty() ? MatchFrame(step.request, frame) : why;
            }
            case FakeStep::Kind::ExpectPlainFrame: {
                FakeReceived frame;
                why = NextFrame(conn, frame);
                if (!why.empty()) return why;
                std::string text = tools::GateSixBitDecode(frame.payload);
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
                    why = ReadMore(conn, "\"" + Printable(step.bytes) + "\"");
                    if (!why.empty()) return why;
                }
            case FakeStep::Kind::ExpectClosed:
                while (!conn.PeerClosed()) {
                    why = ReadMore(conn, "the client's close");
                    if (!why.empty()) return why;
                }
                Disconnect(conn);
                return {};
            case FakeStep::Kind::Send:
                return conn.SendAll(step.bytes);
            case FakeStep::Kind::Close:
                Disconnect(conn);
                return {};
        }
        return "unknown step";
    }

    void Disconnect(ScriptConnection& conn) {
        conn.Close();
        in_.clear();
        unframed_.clear();
        frames_.clear();
    }

    std::vector<FakeReceived> Received() const { return received_; }  // under the mutex

private:
    std::string ReadMore(ScriptConnection& conn, const std::string& waitingFor) {
        std::string why = conn.ReadSome(in_, waitingFor);
        if (why.empty()) Parse(conn.Accepted());
        return why;
    }

    std::string NextFrame(ScriptConnection& conn, FakeReceived& frame) {
        while (frames_.empty()) {
            std::string why = ReadMore(conn, "a frame");
            if (!why.empty()) return why;
        }
        frame = frames_.front();
        frames_.pop_front();
        return {};
    }

    // Cuts what has arrived into unframed text and complete frames; a frame still open waits.
    void Parse(int connection) {
        while (!in_.empty()) {
            FakeReceived item;
            item.connection = connection;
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
                    item.header = tools::GateDecodeHeader(item.payload);
                    item.body = tools::GateSixBitDecode(std::string_view(item.payload).substr(kHeaderChars));
                }
                frames_.push_back(item);
            }
            std::lock_guard<std::mutex> guard(mutex_);
            received_.push_back(std::move(item));
        }
    }

    std::mutex& mutex_;
    std::vector<FakeReceived> received_;  // under mutex_
    std::string in_;
    std::string unframed_;
    std::deque<FakeReceived> frames_;
};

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

FakeStep SendMessage(const tools::GateHeader& header, std::string_view body) {
    return SendRaw(tools::GateServerFrame(header, body));
}

FakeStep SendRaw(std::string bytes) { return FakeStep{FakeStep::Kind::Send, {}, std::move(bytes)}; }

FakeStep SendKeepAlive() { return SendRaw("*"); }

FakeStep CloseConnection() { return FakeStep{FakeStep::Kind::Close, {}, {}}; }

FakeGateServer::FakeGateServer(int stepTimeoutMs)
    : listeners_({"login gate", "selection gate", "game gate"}, stepTimeoutMs) {
    for (int i = 0; i < 3; ++i) sessions_.push_back(std::make_unique<Session>(mutex_));
}

FakeGateServer::~FakeGateServer() = default;

uint16_t FakeGateServer::Port(FakeGate gate) const { return listeners_.Port(static_cast<size_t>(gate)); }

void FakeGateServer::Run(FakeGate gate, std::vector<FakeStep> steps) {
    Session& session = *sessions_[static_cast<size_t>(gate)];
    std::vector<ScriptStep> script;
    for (FakeStep& step : steps) {
        script.push_back([&session, step = std::move(step)](ScriptConnection& conn) { return session.Do(conn, step); });
    }
    listeners_.Run(static_cast<size_t>(gate), std::move(script),
                   [&session](ScriptConnection& conn) { session.Disconnect(conn); });
}

bool FakeGateServer::Done() const { return listeners_.Done(); }

bool FakeGateServer::WaitDone(int timeoutMs) { return listeners_.WaitDone(timeoutMs); }

std::vector<std::string> FakeGateServer::Failures() const { return listeners_.Failures(); }

std::vector<FakeReceived> FakeGateServer::Received(FakeGate gate) const {
    std::lock_guard<std::mutex> guard(mutex_);
    return sessions_[static_cast<size_t>(gate)]->Received();
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    return WaitFor(
        [&] {
            if (done()) return true;
            sys::PollFds(5);
            return done();
        },
        timeoutMs);
}

}  // namespace vq::test

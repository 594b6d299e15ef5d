/*
 * Turns each resource step into a callback that reads, sends or closes on its port's connection
 * and returns an empty string on success, else the failure text. Bytes read gather in the port's
 * buffer until a whole line can be cut off, so a request may span several reads and one read may
 * bring several requests. Received lines are shared with the calling thread and so are touched
 * under the mutex.
 */
#include "support/FakeResourceServer.h"

namespace vq::test {

ResourceStep ExpectResourceRequest(uint16_t ident, std::optional<int32_t> recog, std::optional<int32_t> param,
                                   std::optional<std::string> body) {
    ResourceStep step;
    step.kind = ResourceStep::Kind::ExpectRequest;
    step.request.ident = ident;
    step.request.recog = recog;
    step.request.param = param;
    step.request.body = std::move(body);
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

// The names stand in the order of ResourcePort, whose values index both the listeners and ports_.
FakeResourceServer::FakeResourceServer(int stepTimeoutMs) : listeners_({"image port", "file port"}, stepTimeoutMs) {}

FakeResourceServer::~FakeResourceServer() = default;

uint16_t FakeResourceServer::Port(ResourcePort port) const { return listeners_.Port(static_cast<size_t>(port)); }

void FakeResourceServer::Run(ResourcePort id, std::vector<ResourceStep> steps) {
    PortState& port = ports_[static_cast<size_t>(id)];
    std::vector<ScriptStep> script;
    for (ResourceStep& step : steps) {
        // The step is moved into the callback because steps is gone once Run returns; port refers
        // to a member array element and lives on.
        script.push_back([this, &port, step = std::move(step)](ScriptConnection& conn) -> std::string {
            switch (step.kind) {
                case ResourceStep::Kind::ExpectRequest: return Expect(conn, port, step);
                case ResourceStep::Kind::Send: return conn.SendAll(step.bytes);
                case ResourceStep::Kind::Close:
                    conn.Close();
                    // Bytes left from the closed connection would otherwise be joined to the next
                    // one's first request.
                    port.in.clear();
                    return {};
            }
            return "unknown step";
        });
    }
    listeners_.Run(static_cast<size_t>(id), std::move(script));
}

std::string FakeResourceServer::Expect(ScriptConnection& conn, PortState& port, const ResourceStep& step) {
    std::string line;
    for (;;) {
        size_t end = port.in.find("\r\n");
        if (end != std::string::npos) {
            // The line end is kept: with "#ab!\r\n#c", end is 4, six bytes are taken and "#c"
            // waits for more.
            line = port.in.substr(0, end + 2);
            port.in.erase(0, end + 2);
            break;
        }
        std::string why = conn.ReadSome(port.in, "a request");
        if (!why.empty()) return why;
    }
    ResourceRequestLine request{line, {}, {}};
    const std::optional<tools::ResourceRequest> framed = tools::ReadResourceRequestLine(line);
    if (framed) {
        request.header = framed->header;
        request.body = framed->body;
    }
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // Recorded before either check, so a malformed or unexpected line still appears in
        // Received.
        port.received.push_back(request);
    }
    if (!framed) return "expected a request line, received \"" + Printable(line) + "\"";
    return MatchRequest(step.request, request.header, request.body);
}

bool FakeResourceServer::WaitDone(int timeoutMs) { return listeners_.WaitDone(timeoutMs); }

std::vector<std::string> FakeResourceServer::Failures() const { return listeners_.Failures(); }

std::vector<ResourceRequestLine> FakeResourceServer::Received(ResourcePort port) const {
    std::lock_guard<std::mutex> guard(mutex_);
    return ports_[static_cast<size_t>(port)].received;
}

}  // namespace vq::test

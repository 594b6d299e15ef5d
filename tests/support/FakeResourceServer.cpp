#include "support/FakeResourceServer.h"

namespace vq::test {
namespace {

constexpr size_t kHeaderChars = 32;

void PutU16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void PutU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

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

FakeResourceServer::FakeResourceServer(int stepTimeoutMs) : listeners_({"image port", "file port"}, stepTimeoutMs) {}

FakeResourceServer::~FakeResourceServer() = default;

uint16_t FakeResourceServer::Port(ResourcePort port) const { return listeners_.Port(static_cast<size_t>(port)); }

void FakeResourceServer::Run(ResourcePort id, std::vector<ResourceStep> steps) {
    PortState& port = ports_[static_cast<size_t>(id)];
    std::vector<ScriptStep> script;
    for (ResourceStep& step : steps) {
        script.push_back([this, &port, step = std::move(step)](ScriptConnection& conn) -> std::string {
            switch (step.kind) {
                case ResourceStep::Kind::ExpectRequest: return Expect(conn, port, step);
                case ResourceStep::Kind::Send: return conn.SendAll(step.bytes);
                case ResourceStep::Kind::Close:
                    conn.Close();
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
            line = port.in.substr(0, end + 2);
            port.in.erase(0, end + 2);
            break;
        }
        std::string why = conn.ReadSome(port.in, "a request");
        if (!why.empty()) return why;
    }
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

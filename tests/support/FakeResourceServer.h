#pragma once
// A scripted fake of the resource server: an image port and a map/sound port, each a scripted listener
// (support/ScriptedListener.h); the first failure of a port ends its script.
//
// Requests arrive as lines: "#", encoded header, encoded body, "!", CR LF. They are decoded with the
// fake gate's own codec, not the client's.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/GateCodec.h"
#include "lib/ResourceWire.h"
#include "support/FakeRequest.h"
#include "support/ScriptedListener.h"
#include "support/WaitFor.h"

namespace vq::test {

enum class ResourcePort { Image, File };

struct ResourceStep {
    enum class Kind { ExpectRequest, Send, Close };
    Kind kind = Kind::Send;
    FakeRequest request;  // ExpectRequest
    std::string bytes;    // Send
};

ResourceStep ExpectResourceRequest(uint16_t ident, std::optional<int32_t> recog = {},
                                   std::optional<int32_t> param = {}, std::optional<std::string> body = {});
ResourceStep SendResourceBytes(std::string bytes);
ResourceStep CloseResourceConnection();

// Reply bytes as the server writes them: a picture behind its 24-byte header, and a map (60003) or
// sound (60005) archive behind its header and target path.
using tools::FileReplyBytes;
using tools::ImageReplyBytes;

struct ResourceRequestLine {
    std::string line;  // as received, line end included
    tools::GateHeader header;
    std::string body;  // decoded
};

class FakeResourceServer {
public:
    explicit FakeResourceServer(int stepTimeoutMs = kTestDeadlineMs);
    ~FakeResourceServer();
    FakeResourceServer(const FakeResourceServer&) = delete;
    FakeResourceServer& operator=(const FakeResourceServer&) = delete;

    uint16_t Port(ResourcePort port) const;
    // Starts the port's script (after its previous one has ended), on the connection left open.
    void Run(ResourcePort port, std::vector<ResourceStep> steps);
    // Waits until every script started has ended; false after timeoutMs of real time.
    bool WaitDone(int timeoutMs = kTestDeadlineMs);

    std::vector<std::string> Failures() const;
    std::vector<ResourceRequestLine> Received(ResourcePort port) const;

private:
    // A port's bytes not yet cut into lines, and the lines received.
    struct PortState {
        std::string in;                             // the script thread's
        std::vector<ResourceRequestLine> received;  // under mutex_
    };

    std::string Expect(ScriptConnection& conn, PortState& port, const ResourceStep& step);

    mutable std::mutex mutex_;
    PortState ports_[2];
    ScriptedListeners listeners_;  // last, so that its threads end before the ports go
};

}  // namespace vq::test

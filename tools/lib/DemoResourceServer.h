#pragma once
// The demo's resource server: the image port P and the map/sound port P + 1 on loopback. It answers
// an image request for a picture the demo folder left out with that picture's record, and nothing
// else: a request it cannot answer is ignored (and logged the first time), so the client gives up
// after its retries.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lib/DemoFolder.h"
#include "lib/LoopbackService.h"

namespace vq::tools {

class DemoResourceServer {
public:
    using Log = std::function<void(const std::string& line)>;

    // Opens the two listeners; `log` receives a line per request (nothing when empty).
    explicit DemoResourceServer(std::vector<DemoDownload> pictures, Log log = {});
    DemoResourceServer(const DemoResourceServer&) = delete;
    DemoResourceServer& operator=(const DemoResourceServer&) = delete;

    // False when a listener could not be opened.
    bool Listening() const { return service_.Listening(); }
    // P: pictures here, maps and sounds on P + 1.
    uint16_t ResourcePort() const { return service_.Port(0); }

    // Serves connections until Stop(); on the calling thread.
    void Run() { service_.Run(); }
    // Ends Run() soon. Safe from another thread and from a signal handler.
    void Stop() { service_.Stop(); }

private:
    // Cuts the request lines out of what has arrived and answers them.
    void Serve(LoopbackService::Connection& connection);
    void HandleLine(LoopbackService::Connection& connection, const std::string& line);
    void Say(const std::string& line) const;

    std::vector<DemoDownload> pictures_;
    Log log_;
    // Pictures asked for that the demo lacks, logged once each (up to a bound).
    std::set<std::pair<int32_t, int32_t>> reportedMissing_;
    LoopbackService service_;
};

}  // namespace vq::tools

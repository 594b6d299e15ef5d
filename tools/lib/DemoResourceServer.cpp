/*
 * Answers picture requests from a list held in memory. LoopbackService hands each connection to
 * Serve, which cuts complete lines from its input; HandleLine decodes one and appends any reply to
 * the connection's output. Requests without an answer leave the output untouched and are only
 * logged.
 */
#include "lib/DemoResourceServer.h"

#include "lib/ResourceWire.h"

namespace vq::tools {
namespace {

// Must match the position of "image port" in the names given to service_.
constexpr size_t kImagePort = 0;
constexpr size_t kMaxReportedMissing = 4096;

}  // namespace

// service_ is declared last, so the members its callback uses through this are built before it and
// destroyed after it.
DemoResourceServer::DemoResourceServer(std::vector<DemoDownload> pictures, Log log)
    : pictures_(std::move(pictures)),
      log_(log),
      service_({"image port", "map/sound port"}, true,
               [this](LoopbackService::Connection& connection) { Serve(connection); }, log) {}

// An unfinished line stays in the buffer for a later call: "a\r\nb" handles "a\r\n" and keeps "b".
void DemoResourceServer::Serve(LoopbackService::Connection& connection) {
    for (;;) {
        const size_t end = connection.in.find("\r\n");
        if (end == std::string::npos) return;
        const std::string line = connection.in.substr(0, end + 2);
        connection.in.erase(0, end + 2);
        HandleLine(connection, line);
    }
}

void DemoResourceServer::HandleLine(LoopbackService::Connection& connection, const std::string& line) {
    const std::string& port = service_.Name(connection.listener);
    const std::optional<ResourceRequest> request = ReadResourceRequestLine(line);
    if (!request) {
        Say(port + ": a line that is no request, ignored");
        return;
    }
    const GateHeader& header = request->header;
    if (connection.listener == kImagePort && header.ident == kImageRequest) {
        // Picture header.recog of library header.param.
        for (const DemoDownload& picture : pictures_) {
            // Library and index must both match, as an index alone does not identify a picture.
            if (picture.libraryId != header.param || picture.index != header.recog) continue;
            Say(port + ": picture " + std::to_string(header.recog) + " of library " + std::to_string(header.param) +
                " sent");
            connection.out += ImageReplyBytes(picture.libraryId, picture.index,
                                              std::string(picture.record.begin(), picture.record.end()));
            return;
        }
        // The size is tested first, so at 4096 entries the set stops growing and further missing
        // pictures go unlogged.
        if (reportedMissing_.size() < kMaxReportedMissing &&
            reportedMissing_.insert({header.param, header.recog}).second) {
            Say(port + ": picture " + std::to_string(header.recog) + " of library " + std::to_string(header.param) +
                " is not in the demo");
        }
        return;
    }
    Say(port + ": request " + std::to_string(header.ident) + " has no answer in the demo");
}

void DemoResourceServer::Say(const std::string& line) const {
    if (log_) log_(line);
}

}  // namespace vq::tools

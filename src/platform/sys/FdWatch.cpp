/*
 * Keeps a table of descriptor watches by id and turns one poll() call into handler calls. PollFds
 * copies the table into a poll array and a parallel id array, waits, then looks a ready id up
 * again before running its handler, so handlers may add, change or remove watches during the pass.
 */
#include "platform/sys/FdWatch.h"

#include <poll.h>

#include <map>
#include <vector>

namespace vq::sys {
namespace {

struct Watch {
    int fd;
    short events;
    FdHandler handler;
};

// Main-thread only, like the socket events it serves.
std::map<int, Watch>& Watches() {
    static std::map<int, Watch> watches;
    return watches;
}
int g_nextId = 1;

}  // namespace

int WatchFd(int fd, short events, FdHandler handler) {
    // Ids count up rather than being reused, so an id kept after UnwatchFd finds nothing instead
    // of hitting a newer watch.
    int id = g_nextId++;
    Watches()[id] = Watch{fd, events, std::move(handler)};
    return id;
}

void SetFdEvents(int watchId, short events) {
    auto it = Watches().find(watchId);
    if (it != Watches().end()) it->second.events = events;
}

void UnwatchFd(int watchId) { Watches().erase(watchId); }

int PollFds(int timeoutMs) {
    std::vector<pollfd> fds;
    std::vector<int> ids;
    for (const auto& [id, watch] : Watches()) {
        fds.push_back(pollfd{watch.fd, watch.events, 0});
        ids.push_back(id);
    }
    // With nothing watched this returns at once, without waiting for timeoutMs.
    if (fds.empty()) return 0;
    if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return 0;
    int ran = 0;
    for (size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].revents == 0) continue;
        auto it = Watches().find(ids[i]);  // an earlier handler may have removed it
        if (it == Watches().end()) continue;
        FdHandler handler = it->second.handler;  // the handler may unwatch itself
        handler(fds[i].revents);
        ++ran;
    }
    return ran;
}

}  // namespace vq::sys

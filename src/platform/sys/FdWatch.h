#pragma once
// Sockets and other descriptors watched by the application loop. Each watch has a handler that the
// loop calls on the main thread with poll()'s revents when the descriptor is ready.
#include <functional>

namespace vq::sys {

using FdHandler = std::function<void(short revents)>;

// Starts watching fd for the poll() events given (POLLIN, POLLOUT...); returns the watch's id (> 0).
int WatchFd(int fd, short events, FdHandler handler);
// Changes the events a watch waits for (for example POLLOUT while an out-buffer is not empty).
void SetFdEvents(int watchId, short events);
// Stops a watch; safe to call from inside its own handler.
void UnwatchFd(int watchId);
// Waits up to timeoutMs (0 = just look) and runs the handlers of ready descriptors.
// Returns the number of handlers run.
int PollFds(int timeoutMs);

}  // namespace vq::sys

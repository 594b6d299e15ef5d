#pragma once
// Loopback ports for the test peers: bound on 127.0.0.1 to a port the system chooses.
#include <cstdint>

namespace vq::test {

inline constexpr const char* kLoopback = "127.0.0.1";

// Binds fd to a free loopback port, listening on it when asked; the port, 0 when that fails.
uint16_t BindLoopback(int fd, bool listening);

}  // namespace vq::test

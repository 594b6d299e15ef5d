#pragma once
// Waits, bounded in real time, for what another thread does; false when it did not happen in time.
#include <chrono>
#include <functional>
#include <thread>

namespace vq::test {

inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace vq::test

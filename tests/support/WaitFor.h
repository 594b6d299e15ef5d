#pragma once
// Waits, bounded in real time, for what another thread does; false when it did not happen in time.
//
// The bound only ends a test that has already failed: what a test waits for comes at once on an idle
// machine, so the bound is long enough for a loaded one (a minute), and longer under the sanitizers,
// which run the client many times slower.
#include <chrono>
#include <functional>
#include <thread>

namespace vq::test {

#if defined(__SANITIZE_ADDRESS__)
#define VQ_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VQ_TEST_SANITIZED 1
#endif
#endif

#ifdef VQ_TEST_SANITIZED
inline constexpr int kTestDeadlineMs = 180'000;
#else
inline constexpr int kTestDeadlineMs = 60'000;
#endif

inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = kTestDeadlineMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace vq::test

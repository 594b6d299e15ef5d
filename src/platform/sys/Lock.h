#pragma once
// The critical section of the original: a recursive mutex, entered and left explicitly or by scope.
#include <mutex>

namespace vq::sys {

using Lock = std::recursive_mutex;
using LockGuard = std::lock_guard<std::recursive_mutex>;

}  // namespace vq::sys

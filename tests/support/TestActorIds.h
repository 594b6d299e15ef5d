#pragma once
// The actor ids the message tests give the player and a monster.
#include <cstdint>

namespace vq::test {

inline constexpr int32_t kPlayer = 1;
inline constexpr int32_t kMonster = 2;

}  // namespace vq::test

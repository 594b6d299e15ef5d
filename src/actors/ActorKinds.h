#pragma once
// Small shared tests of the creature code: the races of the human and NPC classes, and whether a code
// is one of a list.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace vq {

inline constexpr uint8_t kNpcRace = 50;

inline bool IsHumanRace(uint8_t race) { return race == 0 || race == 1 || race == 150; }

inline bool InList(int32_t code, std::initializer_list<int32_t> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace vq

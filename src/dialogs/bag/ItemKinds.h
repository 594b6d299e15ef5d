#pragma once
// The item kinds (a standard item's Kind byte) the bag and the item hint tell apart.
#include <cstdint>

namespace vq::itemkind {

inline constexpr uint8_t kPotion = 0;
inline constexpr uint8_t kScroll = 1, kPositionItem = 2, kSpecialScroll = 3;
inline constexpr uint8_t kBook = 4;
inline constexpr uint8_t kWeapon = 5, kStaff = 6;
inline constexpr uint8_t kCharged = 7;
inline constexpr uint8_t kClothesMale = 10, kClothesFemale = 11;
inline constexpr uint8_t kHelmet = 15, kHelmetAlt = 16;
inline constexpr uint8_t kNecklace = 19, kNecklaceLuck = 20, kNecklaceRecovery = 21;
inline constexpr uint8_t kRing = 22, kRingPoison = 23;
inline constexpr uint8_t kBracelet = 24, kPoisonCharm = 25, kBraceletAlt = 26;
inline constexpr uint8_t kDoubleClickUse = 31;
inline constexpr uint8_t kBox = 48, kBoxKey = 49;
inline constexpr uint8_t kExperienceStore = 51;
inline constexpr uint8_t kWine = 60;
inline constexpr uint8_t kShoes = 62, kShield = 63, kBelt = 64;

}  // namespace vq::itemkind

#pragma once
// The item kinds (a standard item's Kind byte) the bag and the item hint tell apart.
#include <cstdint>

namespace vq::itemkind {

// Used up.
inline constexpr uint8_t kPotion = 0;
inline constexpr uint8_t kDrink = 1, kPositionItem = 2, kScroll = 3;
inline constexpr uint8_t kBook = 4;
inline constexpr uint8_t kCharged = 7;
inline constexpr uint8_t kPoisonCharm = 25;
inline constexpr uint8_t kDoubleClickUse = 31;
inline constexpr uint8_t kBox = 48, kBoxKey = 49;
inline constexpr uint8_t kExperienceStore = 51;
inline constexpr uint8_t kWine = 60;
// Brewing materials.
inline constexpr uint8_t kGrain = 8, kWater = 9, kVessel = 12, kYeast = 13, kAdditive = 14;
// Raw materials: stuff with a quality, herbs, stuff with a purity.
inline constexpr uint8_t kRawMaterial = 40, kHerb = 42, kPureMaterial = 43;
// Worn.
inline constexpr uint8_t kWeapon = 5, kStaff = 6;
inline constexpr uint8_t kClothesMale = 10, kClothesFemale = 11;
inline constexpr uint8_t kClothesFirstExtra = 100, kClothesLastExtra = 105;  // worn as female clothes
inline constexpr uint8_t kHelmet = 15, kHeadExtra = 16;
inline constexpr uint8_t kNecklace = 19, kNecklaceAgile = 20, kNecklaceRecovery = 21;
inline constexpr uint8_t kRing = 22, kRingPoison = 23;
inline constexpr uint8_t kBracelet = 24, kBraceletAlt = 26;
inline constexpr uint8_t kExtraWorn = 29, kLight = 30;
inline constexpr uint8_t kShoesAlt = 52, kCharmAlt = 53, kBeltAlt = 54;
inline constexpr uint8_t kShoes = 62, kShield = 63, kBelt = 64;

}  // namespace vq::itemkind

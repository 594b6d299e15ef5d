#pragma once
// Shared game tables beside the player's bag and equipment: the hero's items, the deal, duel,
// guild-storage and exchange-window slots, the item under the mouse, the class and currency
// names and the item filter. Each record is reset when the game state is reset.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/MShareItems.h"

namespace vq {

// The item slot arrays; a slot is empty when its item's name is.
struct SlotTables {
    std::array<TClientItem, 52> HeroBagSlots{};
    int32_t HeroBagCount = 0;  // how many hero bag slots are usable
    std::array<TClientItem, 16> HeroEquipSlots{};
    std::array<TClientItem, 10> DealOfferSlots{};
    std::array<TClientItem, 20> DealPeerSlots{};
    std::array<TClientItem, 4> ChallengeStakeSlots{};
    std::array<TClientItem, 4> ChallengePeerStakeSlots{};
    std::array<TClientItem, 15> MItemSlots{};
    // The item under the mouse, shown by the item hint, and the grid that put it there (1 the bag,
    // 2 the hero's bag, 0 another window).
    TClientItem HoverItem;
    uint8_t HoverItemOwner = 0;

    void Reset() { *this = SlotTables{}; }
};
inline SlotTables Slots;

// One entry of the item filter: an item name and three flags the ground-item code reads.
struct TItemFilter {
    std::string Name;
    std::array<uint8_t, 3> Flags{};
};

// Names shown by the game: the currencies (the first is fixed; message 55 replaces the other four)
// and the item filter.
struct GameTexts {
    static constexpr size_t kCurrencyCount = 5;
    std::array<std::string, kCurrencyCount> CurrencyNames = DefaultCurrencyNames();
    std::vector<TItemFilter> ItemFilterList;

    static std::array<std::string, kCurrencyCount> DefaultCurrencyNames();
    const std::string& GoldName() const { return CurrencyNames[0]; }
    const std::string& GameGoldName() const { return CurrencyNames[1]; }
    const std::string& DiamondName() const { return CurrencyNames[3]; }
    void Reset() { *this = GameTexts{}; }
};
inline GameTexts Texts;

// The first filter entry with the name, letter case ignored; nullptr when none.
const TItemFilter* FindItemFilter(std::string_view name);

}  // namespace vq

#pragma once
// The bag cache: the player's own arrangement of the bag kept in a file from one game visit to the
// next, ".\Config\" + prefix + server name + "." + character name + ".itm", one raw block of the 52
// bag slots (396 bytes each).
#include <array>
#include <string>
#include <string_view>

#include "world/MShareItems.h"

namespace vq {

using TBagBlock = std::array<TClientItem, kBagSlotCount>;
constexpr size_t kBagFileSize = kBagSlotCount * kClientItemSize;

// The prefixes of the arrangement file, read with every bag list, and of the one written when the
// game ends.
inline constexpr std::string_view kBagArrangementFile = "56";
inline constexpr std::string_view kBagExitFile = "ZD";

// The file of a server and character, both reduced to safe base names; empty when either is empty.
std::string BagCachePath(std::string_view prefix, std::string_view serverName, std::string_view charName);

// Writes the slots (each item's text as zeros); false when the file cannot be written.
bool SaveBagFile(const std::string& path, const TBagBlock& slots);
// Reads up to 52 records into the buffer; a shorter file fills only the start. False, and the
// buffer as it was, when the file is missing or holds a record whose name length runs past its field.
bool LoadBagFile(const std::string& path, TBagBlock& buffer);

// The cached arrangement is taken when the cache and the bag hold the same items both ways (name,
// serial, durability and maximum durability): each cached slot then receives the bag's own copy of its
// item. Answers whether the arrangement was taken.
bool ApplyBagArrangement(const TBagBlock& cached, TBagBlock& bag);

}  // namespace vq

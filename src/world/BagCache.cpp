/*
 * Stores the bag as a block of fixed-size records and later puts the current bag back into the
 * stored order. Loading fills the caller's buffer only after every record has passed its check,
 * and the arrangement step compares such a block with the live bag. The result is built from the
 * bag's own items; the cached ones only tell which slot each belongs in.
 */
#include "world/BagCache.h"

#include <algorithm>
#include <vector>

#include "platform/fs/FileReader.h"
#include "platform/fs/FileReplace.h"
#include "platform/fs/GamePath.h"
#include "platform/fs/SafeName.h"
#include "world/ItemSlots.h"

namespace vq {
namespace {

bool SameRecord(const TClientItem& a, const TClientItem& b) {
    return SameItem(a, b) && a.Durability() == b.Durability() && a.MaxDurability() == b.MaxDurability();
}

// Every item of `from` has its like somewhere in `in`.
bool Covered(const TBagBlock& from, const TBagBlock& in) {
    return std::all_of(from.begin(), from.end(), [&](const TClientItem& item) {
        // Empty slots need no partner, so gaps may lie elsewhere in the two blocks.
        return item.IsEmpty() || std::any_of(in.begin(), in.end(), [&](const TClientItem& other) {
                   return !other.IsEmpty() && SameRecord(item, other);
               });
    });
}

}  // namespace

std::string BagCachePath(std::string_view prefix, std::string_view serverName, std::string_view charName) {
    const std::string server = fs::SafeBaseName(serverName);
    const std::string character = fs::SafeBaseName(charName);
    if (server.empty() || character.empty()) return {};
    return ".\\Config\\" + std::string(prefix) + server + "." + character + ".itm";
}

bool SaveBagFile(const std::string& path, const TBagBlock& slots) {
    if (path.empty()) return false;
    std::vector<uint8_t> bytes;
    bytes.reserve(kBagFileSize);
    for (const TClientItem& item : slots) {
        const auto record = item.ToBytes();
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return fs::ReplaceFile(fs::ResolvePath(path), bytes);
}

bool LoadBagFile(const std::string& path, TBagBlock& buffer) {
    if (path.empty()) return false;
    auto file = fs::FileReader::Open(fs::ResolvePath(path));
    if (!file) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min<uint64_t>(file->Size(), kBagFileSize)));
    if (!file->ReadAt(0, bytes.data(), bytes.size())) return false;
    // Work on a copy: a bad record leaves the caller's buffer untouched, and slots past the end of
    // a short file keep what the buffer held.
    TBagBlock read = buffer;
    for (size_t slot = 0; slot * kClientItemSize < bytes.size(); ++slot) {
        // The last record may be cut short: a file of 500 bytes gives one of 396 and one of 104.
        std::span<const uint8_t> record(bytes.data() + slot * kClientItemSize,
                                        std::min(kClientItemSize, bytes.size() - slot * kClientItemSize));
        if (record[0] > kItemNameMax) return false;
        read[slot] = TClientItem::FromBytes(record);
    }
    buffer = read;
    return true;
}

bool ApplyBagArrangement(const TBagBlock& cached, TBagBlock& bag) {
    if (!Covered(cached, bag) || !Covered(bag, cached)) return false;
    TBagBlock arranged;
    for (size_t slot = 0; slot < kBagSlotCount; ++slot) {
        if (cached[slot].IsEmpty()) continue;
        // The search cannot fail here, because Covered(cached, bag) has found a match for each
        // cached item that is not empty.
        arranged[slot] = *std::find_if(bag.begin(), bag.end(), [&](const TClientItem& item) {
            return !item.IsEmpty() && SameRecord(item, cached[slot]);
        });
    }
    bag = arranged;
    return true;
}

}  // namespace vq

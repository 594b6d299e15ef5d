/*
 * Decodes the viewed character's record and answers questions about its body and equipment. The
 * item slots stay raw after decoding, and the slot methods interpret them when called. The name
 * list reads the shared view, so the record must be stored there first.
 */
#include "world/MShareUserState.h"

#include <algorithm>

#include "platform/bytes/LittleEndian.h"

namespace vq {
namespace {

// Field offsets of the 1200-byte record.
constexpr size_t kNameAt = 4, kNameCapacity = 15;
constexpr size_t kNameColorAt = 20;
constexpr size_t kGuildAt = 24, kGuildCapacity = 14;
constexpr size_t kRankAt = 39, kRankCapacity = 16;
// The rank field ends here (39 + 1 + 16 = 56), and 13 records of 88 bytes fill the rest up to
// 1200.
constexpr size_t kItemsAt = 56;
constexpr uint8_t kOtherMaleBody = 150;

}  // namespace

TUserStateInfo TUserStateInfo::FromBytes(std::span<const uint8_t> bytes) {
    const bytes::ByteReader reader(bytes.first(std::min(bytes.size(), kUserStateInfoSize)));
    TUserStateInfo info;
    info.Feature = reader.U32(0);
    info.UserName = reader.ShortString(kNameAt, kNameCapacity);
    info.NameColor = reader.U32(kNameColorAt);
    info.GuildName = reader.ShortString(kGuildAt, kGuildCapacity);
    info.GuildRankName = reader.ShortString(kRankAt, kRankCapacity);
    for (size_t slot = 0; slot < kEquipSlotCount; ++slot)
        reader.Copy(kItemsAt + slot * kItemRecordSize, info.UseItems[slot].data(), kItemRecordSize);
    return info;
}

uint8_t TUserStateInfo::BodyKind() const {
    // The cast drops the hair and other upper bits: feature 0x00050096 leaves 150, which counts as
    // male.
    const uint8_t body = static_cast<uint8_t>(Feature);
    return body < 2 || body == kOtherMaleBody ? 0 : 1;
}

uint16_t TUserStateInfo::StdIndex(size_t slot) const {
    // The item number is the 16-bit value at byte 4 of the slot's record.
    return slot < kEquipSlotCount ? bytes::LoadU16(&UseItems[slot][4]) : 0;
}

bool TUserStateInfo::SlotItem(size_t slot, TClientItem& out) const {
    return slot < kEquipSlotCount && ClientItemFromRecord(UseItems[slot], out);
}

std::vector<std::string> UserStateEquipmentNames() {
    std::vector<std::string> names;
    for (size_t slot = 0; slot < kEquipSlotCount; ++slot) {
        const TStandardItem* standard = StdItemByIndex(UserStateView.Info.StdIndex(slot));
        // An unknown item still adds an empty string, so that positions in the list keep matching
        // slot numbers.
        names.push_back(standard ? standard->Name() : std::string());
    }
    return names;
}

}  // namespace vq

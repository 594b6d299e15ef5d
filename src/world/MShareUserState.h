#pragma once
// Shared state of the other player's state view: the 1200-byte record the server sends when the
// player looks at another character (a player, a hero or a clone), how the view was asked for, and
// what the mouse is over in it. The item hint's set box reads the equipment from here. Reset by
// ResetGameState.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "world/MShareItems.h"

namespace vq {

constexpr size_t kUserStateInfoSize = 1200;

// The other character's record: feature, name with its colour, guild lines and the 13 equipment
// slots in equipment slot order, each an 88-byte item record.
struct TUserStateInfo {
    uint32_t Feature = 0;     // low byte: body kind; bits 16..23: hair code
    std::string UserName;     // at most 15 bytes
    uint32_t NameColor = 0;   // 0x00BBGGRR
    std::string GuildName;    // at most 14 bytes
    std::string GuildRankName;  // at most 16 bytes
    std::array<std::array<uint8_t, kItemRecordSize>, kEquipSlotCount> UseItems{};

    // The record from its bytes: a short record reads as zeros, a length byte never reads past its field.
    static TUserStateInfo FromBytes(std::span<const uint8_t> bytes);

    // 0 for the male figure (feature low byte below 2, or 150), else 1.
    uint8_t BodyKind() const;
    uint8_t Hair() const { return static_cast<uint8_t>(Feature >> 16); }
    // The standard item number worn in a slot (0 empty, also for a slot outside 0..12).
    uint16_t StdIndex(size_t slot) const;
    // The item worn in a slot, built from its record; false when the slot names no standard item.
    bool SlotItem(size_t slot, TClientItem& out) const;
};

// What kind of character the view shows.
enum class UserStateViewKind : uint8_t { Player = 0, Hero = 1, Clone = 2 };
// Which line of the view the mouse is over or presses.
enum class UserStateLine : uint8_t { None = 0, NameHover = 1, GuildHover = 2, NamePressed = 3, GuildPressed = 4 };

struct TUserStateView {
    TUserStateInfo Info;
    uint8_t ViewKind = 0;  // the low byte of the message's Recog: 1 hero, 2 clone, else a player
    UserStateLine Hover = UserStateLine::None;
    bool Pressed = false;  // a press on the name or guild line lasts
    TClientItem HoverItem;  // the equipped item under the mouse; empty for none
    void Reset() { *this = TUserStateView{}; }
};
inline TUserStateView UserStateView;

// The names of the items the viewed character wears, one per slot ("" for an empty slot or an
// unknown standard item).
std::vector<std::string> UserStateEquipmentNames();

}  // namespace vq

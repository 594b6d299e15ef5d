#pragma once
// Shared state of the character window: meridians and combo skills, inner force, the sub-abilities
// and amounts the status pages show, the guild lines, item overlays and the equipped item under the
// mouse. The client core's message handlers fill it; the window reads it (and changes the combo
// order and the acupoint blink). Reset by ResetGameState.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "world/MShareItems.h"

namespace vq {

struct TCharacterState {
    static constexpr size_t kMeridianCount = 4;
    static constexpr size_t kAcupointCount = 5;
    static constexpr size_t kMaxStage = 5;
    static constexpr size_t kComboPositions = 3;
    static constexpr uint16_t kComboRandom = 2222;

    // For meridian m: byte 2m the opened acupoints (0..5), byte 2m + 1 the training stage (0..5)
    // (message 6004; also called the meridian levels).
    std::array<uint8_t, 2 * kMeridianCount> MeridianState{};
    // The combo chain: 0 empty, kComboRandom, or a combo skill's magic id.
    std::array<uint16_t, kComboPositions> ComboOrder{};
    // Per meridian stage 1..5: the critical-rate bonus in percent and a second value (message 6014;
    // also called the meridian layer bonus). The hero's combo page reads the same table.
    std::array<std::array<int32_t, 2>, kMaxStage> ComboBonusTable{};
    // The inner-force level each acupoint needs, at 5m + k for acupoint k of meridian m (message 6016;
    // also called the acupoint levels). The hero's acupoints need the same.
    std::array<uint8_t, kMeridianCount * kAcupointCount> AcupointRequirements{};
    // The next acupoint's blink, shared with the hero's meridian page.
    bool AcupointBlink = false;
    uint32_t AcupointBlinkTick = 0;

    // Inner force: enabled by the server; its level, experience and values.
    bool InnerForceOn = false;
    uint8_t InnerForceLevel = 0;
    uint32_t InnerForceExp = 0;
    uint32_t InnerForceNextExp = 0;
    uint32_t InnerForceRecovery = 0;
    uint16_t InnerForceDamageUp = 0;
    uint16_t InnerForceDamageDown = 0;

    // Sub-abilities: accuracy and agility, then five resistances and recoveries (shown × 10 as %).
    uint8_t Accuracy = 0;
    uint8_t Agility = 0;
    uint8_t MagicResist = 0;
    uint8_t PoisonResist = 0;
    uint8_t PoisonRecover = 0;
    uint8_t HpRecover = 0;
    uint8_t MpRecover = 0;
    // The player's four currency amounts beside the gold (the creature's GameGold .. Talismans): message
    // 55 writes all four (Recog, Param, Tag, Series). The first is the game gold (元宝) the bag, the shop
    // and the chest read; the ability message 52 (Tag) and the gold message 653 (Param, Tag) write it
    // too. The third is the diamonds, which the wager's own-diamond answers 20131 and 20132 write as
    // well. (The state page's PK value and game points are the player actor's AbilityValueLow and
    // AbilityValueHigh.)
    static constexpr size_t kGameGoldAmount = 0;
    std::array<uint32_t, 4> CurrencyAmounts{};
    // The magic-68 bar: current and maximum.
    int32_t Magic68Bar = 0;
    int32_t Magic68BarMax = 0;

    std::string GuildName;
    std::string GuildRankName;
    // Item overlays, "name/first picture/count/x/y/library" a line.
    std::vector<std::string> ItemEffectList;
    // The equipped item under the mouse; empty when none.
    TClientItem EquipHoverItem;

    uint8_t OpenAcupoints(size_t meridian) const { return MeridianState[2 * meridian]; }
    uint8_t MeridianStage(size_t meridian) const { return MeridianState[2 * meridian + 1]; }

    void Reset() { *this = TCharacterState{}; }
};
inline TCharacterState Character;

// The bonus-point record as it travels: 24 little-endian bytes, the last two reserved (zero). A
// short record reads as zeros.
struct TBonusAbility;
std::array<uint8_t, 24> BonusAbilityBytes(const TBonusAbility& ability);
TBonusAbility BonusAbilityFromBytes(std::span<const uint8_t> bytes);

}  // namespace vq

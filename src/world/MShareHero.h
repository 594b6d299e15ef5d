#pragma once
// Shared state of the companion hero beside its actor (CompanionActor), its bag and equipment
// (world/MShareTables.h) and its carried item (ItemExtras.HeroCarriedItem): the hero's magics,
// meridians, combo order and inner force, its secondary values, the item waiting for a hero item
// request's answer, and the hero lists of the retrieval, assessment and training windows. The client
// core's hero and meridian message handlers fill it; the hero windows read it. Reset by
// ResetGameState; a removed hero (20021) clears part of it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/bytes/LittleEndian.h"

#include "world/MShareItems.h"
#include "world/MShareMagic.h"

namespace vq {

// One hero of the retrieval or assessment list: the 20-byte record as it travels (name as a short
// string of at most 14 characters, level at 15, sex at 17, job at 18, the selector at 19). Empty when
// its name is empty.
struct THeroListEntry {
    static constexpr size_t kSize = 20;
    static constexpr size_t kNameMax = 14;
    std::array<uint8_t, kSize> Bytes{};

    std::string Name() const { return Reader().ShortString(0, kNameMax); }
    bool Empty() const { return Name().empty(); }
    uint16_t Level() const { return Reader().U16(15); }
    uint8_t Sex() const { return Bytes[17]; }
    uint8_t Job() const { return Bytes[18]; }
    uint8_t Selector() const { return Bytes[19]; }

private:
    bytes::ByteReader Reader() const { return bytes::ByteReader(Bytes.data(), Bytes.size()); }
};

// One row of the assessment result (21 bytes): a hero of the list's layout, then the main mark at 20
// (set on the first row when that hero is the main hero).
struct THeroAssessResult {
    static constexpr size_t kSize = 21;
    std::array<uint8_t, kSize> Bytes{};

    THeroListEntry Hero() const {
        THeroListEntry entry;
        std::copy_n(Bytes.begin(), THeroListEntry::kSize, entry.Bytes.begin());
        return entry;
    }
    uint8_t MainMark() const { return Bytes[20]; }
};

struct THeroState {
    static constexpr size_t kMeridianCount = 4;
    static constexpr size_t kComboPositions = 3;

    // For meridian m: byte 2m the opened acupoints (0..5), byte 2m + 1 the training stage (0..5)
    // (message 6011; also called the hero's meridian levels or meridians).
    std::array<uint8_t, 2 * kMeridianCount> MeridianState{};
    // The hero's combo chain: 0 empty, 2222 random, or a combo skill's magic id.
    std::array<uint16_t, kComboPositions> ComboOrder{};

    // Inner force: learned (the second tab group of the state window shows), level, experience and
    // values.
    bool InnerForceOn = false;
    uint8_t InnerForceLevel = 0;
    uint32_t InnerForceExp = 0;
    uint32_t InnerForceNextExp = 0;
    uint32_t InnerForceRecovery = 0;
    uint16_t InnerForceDamageUp = 0;
    uint16_t InnerForceDamageDown = 0;
    // The liquor-skill (magic 68) bar: progress and goal.
    int32_t Magic68Bar = 0;
    int32_t Magic68BarMax = 0;

    // Secondary values: accuracy and agility, then the resistances and recoveries in percent.
    uint8_t Accuracy = 0;
    uint8_t Agility = 0;
    uint8_t MagicResist = 0;
    uint8_t PoisonResist = 0;
    uint8_t PoisonRecover = 0;
    uint8_t HpRecover = 0;
    uint8_t MpRecover = 0;
    // Loyalty in hundredths of a percent.
    int32_t Loyalty = 0;

    // A hero item request waiting for its answer: the target equipment slot (put on), -(slot + 1)
    // (take off) or the source slot (moves into the hero bag), and the item; one waits at a time. An
    // item the server took from the player's bag meanwhile is forgotten, and the request still waits.
    TMovingItem HeroPendingItem;
    bool HeroPendingItemTaken = false;
    bool HeroRequestWaits() const { return !HeroPendingItem.Item.IsEmpty() || HeroPendingItemTaken; }
    // The hero bag item the last quick move into the player's bag (5013) sent. Its answer (5025) is the
    // same for a refusal and names no item: the item shows in the hero bag again at the answer. The
    // server carries out the move's merge with its answer, so from the request until kHeroAnswerMs after
    // the answer (QuickMoveAnswerTick, unmarked while it waits) the move is read from what comes: the
    // player's bag naming the item (200, 201), a bag stack of its name grown by its count (6031, 201), or
    // its count come back split between a stack of its name filled to its limit and, after it, new stacks
    // of its name (QuickMoveCountBack from the fill on, QuickMoveStackFilled), or a whole hero bag list leaving it out ends that
    // copy (they may come before or after the answer). The first whole list after the answer, the end of
    // that time, the server's taking of the item or leaving play end the reading: nothing later hides it.
    TClientItem QuickMovedItem;
    TickStamp QuickMoveAnswerTick;
    uint16_t QuickMoveCountBack = 0;
    bool QuickMoveStackFilled = false;
    void QuickMoveSent(const TClientItem& item) {
        QuickMovedItem = item;
        QuickMoveAnswerTick.Clear();
        QuickMoveCountBack = 0;
        QuickMoveStackFilled = false;
    }
    void ForgetQuickMove() { QuickMoveSent(TClientItem{}); }
    // The hero equipment item under the mouse on the equipment page, for its hint; the state window's
    // own mouse move empties it.
    TClientItem HeroSlotHoverItem;
    // The deputy hero's job (0 warrior, 1 wizard, 2 taoist) chosen on the to-battle page.
    uint8_t DeputyHeroJob = 0;
    // (The mark above the hero's actor is Guards.HeroCallMark.)

    // The heroes that can be retrieved (20068), the two heroes to assess (6018), the assessment's
    // result (6019) and the deputy hero to train (6022).
    std::array<THeroListEntry, 2> RetrievableHeroes{};
    std::array<THeroListEntry, 2> AssessHeroes{};
    std::array<THeroAssessResult, 2> AssessResults{};
    THeroListEntry TrainingRecord{};

    uint8_t OpenAcupoints(size_t meridian) const { return MeridianState[2 * meridian]; }
    uint8_t MeridianStage(size_t meridian) const { return MeridianState[2 * meridian + 1]; }

    void Reset() { *this = THeroState{}; }
};
inline THeroState Hero;

// The hero's ordinary, inner-force and combo magics and its combo menu's choices.
inline TMagicLists HeroMagicLists;

}  // namespace vq

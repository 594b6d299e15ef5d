#pragma once
// The player's magics: the 88-byte magic record as the server sends it, the three magic lists and the
// combo-skill menu's choices.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dialogs/TickGuard.h"

namespace vq {

class TActor;

class TClientMagic {
public:
    static constexpr size_t kSize = 88;
    // The name ends before the icon byte at 24.
    static constexpr size_t kNameAt = 10, kNameMax = 13;
    static constexpr size_t kClassAt = 65, kClassMax = 18;

    // A record from its bytes (missing bytes read as zeros); a length byte that would run past its
    // text field is clamped to the field.
    static TClientMagic FromBytes(std::span<const uint8_t> bytes);
    const std::array<uint8_t, kSize>& Bytes() const { return bytes_; }

    uint8_t HotKey() const { return bytes_[0]; }
    void SetHotKey(uint8_t key) { bytes_[0] = key; }
    uint8_t Level() const { return bytes_[1]; }
    void SetLevel(uint8_t level) { bytes_[1] = level; }
    int32_t Training() const;
    void SetTraining(int32_t value);
    uint16_t MagicId() const;
    std::string Name() const;
    std::string Class() const;
    int32_t Extra() const;  // the 32-bit value at 84
    void SetExtra(int32_t value);
    // When the player last cast it: kept beside the record (not in it), so that a magic never cast is
    // ready at any tick of the counter.
    const TickStamp& LastCast() const { return lastCast_; }
    void MarkCast(uint32_t now) { lastCast_.Mark(now); }

    // The character window's fields: the icon byte, and the training needed at a level (0..4: the
    // four maxima, then the field after them); 0 for another level.
    uint8_t Icon() const { return bytes_[kIconAt]; }
    int32_t TrainingMax(int level) const;
    static constexpr size_t kIconAt = 24, kTrainingMaxAt = 36;
    static constexpr int kTrainingLevels = 5;

private:
    std::array<uint8_t, kSize> bytes_{};
    TickStamp lastCast_;
};

// The ordinary magics, the inner-force magics (class "内功"), the combo magics (class "连击"), and
// the combo-skill menu's choices (at most 6).
struct TMagicLists {
    static constexpr size_t kMaxComboChoices = 6;
    std::vector<TClientMagic> MagicList;
    std::vector<TClientMagic> InnerMagicList;
    std::vector<TClientMagic> ComboMagicList;
    std::vector<std::string> ComboChoices;
    void Reset() { *this = {}; }
};
inline TMagicLists MagicLists;

// Adds a received magic to the lists' list of its class; a combo magic replaces a listed combo magic
// of the same id, else it is appended, and either way updates the combo choices for the job of the
// lists' owner.
void AddMagic(TMagicLists& lists, const TClientMagic& magic, uint8_t job);
// The job whose combo names the combo choices keep: the owner's (the player for the player's lists, the
// hero for the hero's, whose menu sets the hero's order); 0 without an owner.
uint8_t ComboChoicesJob(const TActor* owner);
// Sets level and training of the first magic with this id, searched from the end of the ordinary,
// then the inner-force, then the combo list; false when none has it.
bool SetMagicTraining(TMagicLists& lists, uint16_t magicId, uint8_t level, int32_t training);
// Removes the last ordinary magic with this id, else the last inner-force one.
void DeleteMagic(TMagicLists& lists, uint16_t magicId);

}  // namespace vq

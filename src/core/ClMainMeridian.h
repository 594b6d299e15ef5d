#pragma once
// The message area of meridians, inner force and combos: the meridian levels, the combo order, bonus
// and readiness, the inner force of the player and of the hero, the notice icon; and the meridian,
// combo order and fashion requests.
#include <array>
#include <cstdint>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
struct TBarState;
struct TCharacterState;
struct THeroState;

class TMeridianArea : public TMessageArea {
public:
    TMeridianArea(const AreaContext& context, TCharacterState& character, THeroState& hero, TBarState& bar)
        : TMessageArea(context), character_(character), hero_(hero), bar_(bar) {}

    void ClientMeridianMessage(const TMessageHeader& msg, const std::string& body);
    // Opening acupoint 1..5 of meridian 0..3 (the player's, the hero's); training meridian 0..3 at
    // stage 1..5, which a meridian without all its acupoints open, or at its last stage, refuses with
    // a message. Other values send nothing.
    void SendOpenPulseQuery(int32_t meridian, int32_t acupoint);
    void SendHeroOpenPulseQuery(int32_t meridian, int32_t acupoint);
    void SendRushPulse(int32_t meridian, int32_t stage);
    void SendHeroRushPulse(int32_t meridian, int32_t stage);
    // The whole combo order of the player, of the hero.
    void SendSetBatterOrder();
    void SendSetHeroBatterOrder();
    // The fashion display switch with the running count of presses.
    void SendChangeSz(int32_t value);

private:
    // The training guard: nothing for values out of range; a meridian that cannot be trained shows the
    // refusal in the NPC window instead.
    bool TrainingAllowed(const std::array<uint8_t, 8>& levels, int32_t meridian, int32_t stage,
                         const char8_t* refusal) const;

    TCharacterState& character_;
    THeroState& hero_;
    TBarState& bar_;
};

}  // namespace vq

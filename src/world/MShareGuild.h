#pragma once
// Shared state of the guild windows. The guild window's painter writes the daily claim limit by the
// guild's standing; the item hint shows it with the guild storage's claim rows. Reset by
// ResetGameState.
#include <cstdint>

namespace vq {

struct TGuildState {
    // Items a member may claim from the guild storage a day (100, 200, 500, 800 or 1000); 0 until the
    // guild window has been painted.
    int32_t GuildDailyClaimLimit = 0;
    void Reset() { *this = TGuildState{}; }
};
inline TGuildState GuildState;

}  // namespace vq

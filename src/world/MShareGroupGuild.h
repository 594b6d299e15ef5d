#pragma once
// Shared state of groups and guilds. Written by the group and guild messages (ClMainGroupGuild.cpp),
// by the world messages that carry the group switch (ClMainWorld.cpp) and by the guild window's
// painter (the daily claim limit); read by the group and guild windows, the play scene's group marks,
// the mouse and the keys that invite to a group, the carried item's return to a guild storage slot
// and the item hint's claim rows. Reset by ResetGameState.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/MShareItems.h"

namespace vq {

struct TGroupGuildState {
    // Whether the player accepts group invitations.
    bool AllowGroup = false;
    // The group: three entries per member, the name first (message 667).
    std::vector<std::string> GroupMembers;
    // The guild storage's two panes: the stored items and the items not handed out yet.
    std::array<TClientItem, 96> GuildStorageSlots{};
    std::array<TClientItem, 48> GuildStorageSlots2{};
    // Items a member may claim from the guild storage a day (100, 200, 500, 800 or 1000); 0 until the
    // guild window has been painted.
    int32_t GuildDailyClaimLimit = 0;
    void Reset() { *this = TGroupGuildState{}; }
};
inline TGroupGuildState GroupGuild;

}  // namespace vq

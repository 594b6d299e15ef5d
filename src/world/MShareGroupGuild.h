#pragma once
// Shared state of groups and guilds. Written by the group and guild messages (ClMainGroupGuild.cpp)
// and by the world messages that carry the group switch (ClMainWorld.cpp); read by the group and
// guild windows, the play scene's group marks, the mouse and the keys that invite to a group, and the
// carried item's return to a guild storage slot. Reset by ResetGameState.
#include <array>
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
    void Reset() { *this = TGroupGuildState{}; }
};
inline TGroupGuildState GroupGuild;

}  // namespace vq

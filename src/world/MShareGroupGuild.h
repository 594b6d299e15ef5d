#pragma once
// Shared state of groups and guilds. Written by the group and guild messages (ClMainGroupGuild.cpp),
// by the world messages that carry the group switch (ClMainWorld.cpp), by the group window's allow
// toggle, the guild window (its management flag and the daily claim limit its painter works out) and
// the guild storage window's page turns; read by the group and guild windows, the play scene's group
// marks, the mouse and the keys that invite to a group, the carried item's return to a guild storage
// slot and the item hint's claim rows; the claim into the bag notes its item until the answer. Reset by
// ResetGameState.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/TickGuard.h"
#include "world/MShareItems.h"

namespace vq {

// The pseudo items of a storage's first page: the guild's funds and the player's contribution points.
inline constexpr int32_t kGuildFundsSerial = 888, kGuildPointsSerial = 889;
// Marks of storage items (the item's SpecialCode): the claim conditions, then the two pseudo items.
inline constexpr uint8_t kClaimByPoints = 100, kClaimByTitle = 101, kClaimDailyLimit = 102, kClaimByPlayer = 103,
                         kFundsMark = 104, kPointsMark = 105, kClaimUnassigned = 106;
// Items in one storage pane (6 x 8).
inline constexpr size_t kGuildPaneCells = 48;

struct TGroupGuildState {
    // Whether the player accepts group invitations.
    bool AllowGroup = false;
    // The allow toggle's lock; every group answer releases it (also called the group action tick).
    TickGuard GroupActionTick;
    // The group: three entries per member, the name first (message 667).
    std::vector<std::string> GroupMembers;

    // The home page's numbers: honour, members and the most members the guild may have.
    uint32_t GuildHonour = 0;
    int32_t GuildMemberCount = 0;
    int32_t GuildMemberMax = 0;
    // The player may manage the guild (the home page's rank code "1").
    bool GuildManager = false;

    // The guild storage's two item arrays: the stored items (a manager's category pane in cells 0..47;
    // a member's odd page in 0..47 and the even page after it in 48..95) and a manager's items not
    // handed out yet (the unassigned items).
    std::array<TClientItem, 96> GuildStorageSlots{};
    std::array<TClientItem, kGuildPaneCells> GuildStorageSlots2{};
    // Pages, from 1: a member's last page asked for (a manager's category page), and a manager's
    // unassigned page.
    int32_t GuildStoragePage = 0;
    int32_t GuildStoragePage2 = 0;
    // Page counts, kept in int: the server's 16-bit counts give more pages than a byte holds. The whole
    // storage's (even, at least 2: its capacity, which a manager's heading shows; also called the
    // storage's pages); a manager's category (also called the category pages); a manager's
    // unassigned items (also called the unassigned pages).
    int32_t GuildStorageLastPage = 0;
    int32_t GuildStoragePages = 0;
    int32_t GuildStoragePages2 = 0;
    // The category tab a manager has chosen (1..5).
    uint8_t GuildStorageCategory = 0;
    // A page answer has come since the last page turn by the wheel (also called the page-ready flag).
    bool GuildStorageListed = false;
    // Recog of the last page: above 0, taking from the temporary store first asks whether to open it.
    int32_t GuildStorageOwner = 0;
    // The serial of the storage item claimed into the bag (1072, the manager's or a member's) whose
    // answer waits; 0 none. Its acceptance (6082) takes it out of the storage's cells, where a put-back or
    // a page list may show it again. A member claims one item at a time. The other requests that send
    // nothing carried keep their record here too: a contribution share given by title or to a player
    // (1071), and a manager's item moved from the right pane to the unassigned items (1073 mode 1, 1071
    // kind 6), whose cell shows it until the answer (6083 takes it out, 6079 leaves it).
    int32_t GuildClaimSerial = 0;

    // Items a member may claim from the guild storage a day (100, 200, 500, 800 or 1000); 0 until the
    // guild window has been painted.
    int32_t GuildDailyClaimLimit = 0;
    void Reset() { *this = TGroupGuildState{}; }
};
inline TGroupGuildState GroupGuild;

}  // namespace vq

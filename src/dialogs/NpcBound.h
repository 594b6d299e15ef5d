#pragma once
// NPC-bound windows (the NPC's talk, shops, storage ...) close when the player leaves the NPC: on a
// change of map, on leaving play, and when the player stands 8 cells or more from the NPC's cell on
// either axis. Such windows carry TDialogWindow::NpcBinding::Bound; TFrmDlg::CloseNpcDialogs closes
// them.
#include <cstdint>
#include <cstdlib>

namespace vq {

inline constexpr int32_t kNpcReach = 8;

// The player's cell becomes the NPC's (Merchant.NpcCellX, NpcCellY), from which walking away is
// measured; nothing without a player.
void RecordNpcCell();

// Whether the player at (x, y) has walked away from the NPC's cell (npcX, npcY).
inline bool WalkedAwayFromNpc(int32_t npcX, int32_t npcY, int32_t x, int32_t y) {
    return std::abs(npcX - x) >= kNpcReach || std::abs(npcY - y) >= kNpcReach;
}

}  // namespace vq

/*
 * Takes the player's current cell as the point to measure from; without a player the former cell
 * stays.
 */
#include "dialogs/NpcBound.h"

#include "actors/Actor.h"
#include "world/MShare.h"
#include "world/MShareItems.h"

namespace vq {

void RecordNpcCell() {
    const TActor* player = Actors.PlayerActor;
    if (!player) return;
    Merchant.NpcCellX = player->CellX;
    Merchant.NpcCellY = player->CellY;
}

}  // namespace vq

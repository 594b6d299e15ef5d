#pragma once
// Server input that the world cannot use (an unknown creature, a direction outside 0..7, a cell off
// the map, a full list) is ignored; the first case of each kind is written to the debug log.
#include <cstdint>
#include <string_view>

namespace vq {

enum class BadInput : uint8_t {
    UnknownActorId,
    RaceWithoutClass,
    BadDirection,
    CellOutsideMap,
    QueueFull,
    SpellTargetsFull,
    TransformingIdsFull,
    UnknownEffect,
    EffectsFull,
    MapCellOutOfRange,
    GroundItemCellOutOfRange,
    EventCellOutOfRange,
    Count,
};

// Logs what happened the first time a kind occurs (until the shared game state is reset).
void ReportBadInput(BadInput kind, std::string_view what);

}  // namespace vq

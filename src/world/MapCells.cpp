#include "world/MapCells.h"

#include "world/MShare.h"

namespace vq {

bool TMapCells::OnMap(int32_t x, int32_t y) const {
    // Until the new map's file has been read the size is still the old map's.
    if (!Map || !Map->FileRead() || Map->Width <= 0 || Map->Height == 0) return true;
    return x >= 0 && y >= 0 && x < Map->Width && y < Map->Height;
}

bool TMapCells::CanMove(int32_t x, int32_t y) const { return Map && Map->CanMove(x, y); }

void TMapCells::SwitchMap(const std::string& mapName, int32_t x, int32_t y) {
    if (Map) Map->SwitchMap(mapName, x, y);
}

}  // namespace vq

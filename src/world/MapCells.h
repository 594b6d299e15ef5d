#pragma once
// The play screen's cell questions answered by the map window (Map in world/MShare.h).
#include "world/PlayScn.h"

namespace vq {

class TMapCells : public IMapCells {
public:
    // Until the current map's file has been read every cell counts as on it, so that creatures can be
    // placed.
    bool OnMap(int32_t x, int32_t y) const override;
    bool CanMove(int32_t x, int32_t y) const override;
    void SwitchMap(const std::string& mapName, int32_t x, int32_t y) override;
};

}  // namespace vq

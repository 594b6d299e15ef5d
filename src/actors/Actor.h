#pragma once
// A creature of the map: the player's own, other players, monsters and NPCs.
#include <cstdint>

namespace vq {

class TActor {
public:
    virtual ~TActor() = default;

    // True when the actor has no action or its current frame has reached the action's last frame.
    bool ActionDone() const { return CurrentAction == 0 || CurrentFrame >= EndFrame; }
    // Puts the player's actor on a cell after a map change and ends its action.
    void PlaceAt(int32_t x, int32_t y);

    int32_t RecogId = 0;
    int32_t CurrX = 0;
    int32_t CurrY = 0;
    uint16_t CurrentAction = 0;  // 0: none
    int32_t CurrentFrame = 0;
    int32_t EndFrame = 0;
    uint8_t DigFlag = 0;
};

}  // namespace vq

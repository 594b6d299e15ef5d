#include "actors/Actor.h"

namespace vq {

void TActor::PlaceAt(int32_t x, int32_t y) {
    CurrX = x;
    CurrY = y;
    CurrentAction = 0;
    CurrentFrame = 0;
    EndFrame = 0;
}

}  // namespace vq

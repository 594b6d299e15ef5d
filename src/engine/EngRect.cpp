/*
 * Updates a bounding rectangle in place; Empty tells whether the stored edges count, so Clear can
 * leave them stale and Extend overwrites them.
 */
#include "engine/EngRect.h"

namespace vq::engine {

void TBoundsRect::Extend(float x, float y) {
    if (Empty) {
        X1 = X2 = x;
        Y1 = Y2 = y;
        Empty = false;
        return;
    }
    if (x < X1) X1 = x;
    if (x > X2) X2 = x;
    if (y < Y1) Y1 = y;
    if (y > Y2) Y2 = y;
}

void TBoundsRect::Assign(float x1, float y1, float x2, float y2) {
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;
    Empty = false;
}

}  // namespace vq::engine

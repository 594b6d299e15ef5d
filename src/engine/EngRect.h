#pragma once
// A floating-point bounding rectangle that grows point by point; the sprite's bounds queries fill it.
namespace vq::engine {

struct TBoundsRect {
    bool Empty = true;  // nothing added yet
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;

    void Clear() { Empty = true; }
    // Takes the point in: the first point sets all four edges, later ones only widen them.
    void Extend(float x, float y);
    void Assign(float x1, float y1, float x2, float y2);
};

}  // namespace vq::engine

#pragma once
// 4×4 matrices for row vectors (a point is multiplied from the left), as the engine builds its view
// and projection.
namespace vq::gpu {

struct Matrix {
    float m[4][4];

    static Matrix Identity();
    static Matrix Scaling(float x, float y, float z);
    static Matrix Translation(float x, float y, float z);
    // Rotation about z by `radians`, counter-clockwise in a y-up frame.
    static Matrix RotationZ(float radians);
    // Left-handed orthographic projection of the box left..right, bottom..top, zNear..zFar.
    static Matrix OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);
};

Matrix operator*(const Matrix& a, const Matrix& b);
bool operator==(const Matrix& a, const Matrix& b);

}  // namespace vq::gpu

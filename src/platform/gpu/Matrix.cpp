/*
 * Builds and combines matrices for row vectors, so translation sits in the bottom row and a * b
 * applies a before b.
 */
#include "platform/gpu/Matrix.h"

#include <cmath>

namespace vq::gpu {

Matrix Matrix::Identity() { return Scaling(1, 1, 1); }

Matrix Matrix::Scaling(float x, float y, float z) {
    Matrix r{};
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    r.m[3][3] = 1;
    return r;
}

Matrix Matrix::Translation(float x, float y, float z) {
    Matrix r = Identity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix Matrix::RotationZ(float radians) {
    Matrix r = Identity();
    float c = std::cos(radians), s = std::sin(radians);
    // A quarter turn takes (1, 0) to (0, 1).
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

// Opposite sides must differ, or a division by zero results. With left 0, right 800, bottom 600
// and top 0, x = 0 maps to -1 and 800 to 1, while y = 0 maps to 1 and 600 to -1.
Matrix Matrix::OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix r = Identity();
    r.m[0][0] = 2 / (right - left);
    r.m[1][1] = 2 / (top - bottom);
    r.m[2][2] = 1 / (zFar - zNear);
    r.m[3][0] = (left + right) / (left - right);
    r.m[3][1] = (top + bottom) / (bottom - top);
    r.m[3][2] = zNear / (zNear - zFar);
    return r;
}

Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

// Compares exactly, without tolerance; a NaN element makes a matrix unequal even to itself.
bool operator==(const Matrix& a, const Matrix& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (a.m[i][j] != b.m[i][j]) return false;
    return true;
}

}  // namespace vq::gpu

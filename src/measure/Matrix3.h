#pragma once

// 3 x 3 matrices for the conics of the measuring: the few operations the fits and the plane
// measure need, each once. Plain C++.

#include <array>
#include <cmath>
#include <optional>
#include <vector>

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>;

inline double Determinant(const Matrix3 &m)
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Nothing for a matrix without an inverse, or one too ill-conditioned to give a finite one.
inline std::optional<Matrix3> Inverse(const Matrix3 &m)
{
    const double det = Determinant(m);
    if (det == 0 || !std::isfinite(det))
        return std::nullopt;
    Matrix3 inverse;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inverse[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
        }
    }
    return inverse;
}

inline Matrix3 Product(const Matrix3 &a, const Matrix3 &b)
{
    Matrix3 p{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                p[r][c] += a[r][k] * b[k][c];
    return p;
}

inline Vector3 Multiply(const Matrix3 &m, const Vector3 &v)
{
    Vector3 result{};
    for (int r = 0; r < 3; ++r)
        result[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2];
    return result;
}

// The sum of the three principal 2 x 2 minors: the characteristic polynomial's middle term.
inline double PrincipalMinors(const Matrix3 &m)
{
    return m[0][0] * m[1][1] - m[0][1] * m[1][0] + m[0][0] * m[2][2] - m[0][2] * m[2][0] +
           m[1][1] * m[2][2] - m[1][2] * m[2][1];
}

// The real eigenvalues of `m`: the real roots of its characteristic polynomial, three or one.
// Where noise has turned two near-equal ones into a complex pair, only the third is returned;
// the pair's real part is then (trace - it) / 2.
std::vector<double> RealEigenvalues(const Matrix3 &m);

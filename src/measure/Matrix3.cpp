/*
 * Finds a 3 x 3 matrix's real eigenvalues as the real roots of its characteristic cubic, by the
 * trigonometric form or Cardano's form, and then polishes each root with Newton steps.
 */
#include "Matrix3.h"

#include <algorithm>
#include <numbers>

namespace {

// The real roots of x^3 + a x^2 + b x + c, each polished by Newton's method.
std::vector<double> CubicRoots(double a, double b, double c)
{
    const double q = (a * a - 3 * b) / 9;
    const double r = (2 * a * a * a - 9 * a * b + 27 * c) / 54;
    std::vector<double> roots;
    // r² < q³ means three distinct real roots; otherwise only one real root is returned.
    if (r * r < q * q * q) {
        const double theta = std::acos(std::clamp(r / std::sqrt(q * q * q), -1.0, 1.0));
        const double m = -2 * std::sqrt(q);
        for (int k = 0; k < 3; ++k)
            roots.push_back(m * std::cos((theta + 2 * std::numbers::pi * k) / 3) - a / 3);
    } else {
        // copysign keeps the two terms from cancelling, and the u == 0 test avoids q / u.
        const double u = -std::cbrt(r + std::copysign(std::sqrt(r * r - q * q * q), r));
        roots.push_back(u + (u == 0 ? 0 : q / u) - a / 3);
    }
    for (double &x : roots) {
        for (int i = 0; i < 4; ++i) {
            const double f = ((x + a) * x + b) * x + c;
            const double slope = (3 * x + 2 * a) * x + b;
            if (slope == 0)
                break;
            x -= f / slope;
        }
    }
    return roots;
}

} // namespace

std::vector<double> RealEigenvalues(const Matrix3 &m)
{
    const double trace = m[0][0] + m[1][1] + m[2][2];
    // The cubic is λ³ - trace·λ² + minors·λ - det.
    return CubicRoots(-trace, PrincipalMinors(m), -Determinant(m));
}

#include "ConcentricConics.h"

#include "Matrix3.h"

#include <array>
#include <cmath>
#include <complex>
#include <limits>

namespace {

// The conic x'Qx = 0 of `outline`, in coordinates moved to `origin` and divided by `scale`, so
// that photos of any size give well-conditioned matrices.
Matrix3 ConicOf(const Outline &outline, Point origin, double scale)
{
    const double cx = (outline.centre.x - origin.x) / scale;
    const double cy = (outline.centre.y - origin.y) / scale;
    const double a = outline.semiMajor / scale, b = outline.semiMinor / scale;
    const double c = std::cos(outline.angle), s = std::sin(outline.angle);
    const double A = c * c / (a * a) + s * s / (b * b);
    const double B = 2 * c * s * (1 / (a * a) - 1 / (b * b));
    const double C = s * s / (a * a) + c * c / (b * b);
    const double D = -2 * A * cx - B * cy;
    const double E = -B * cx - 2 * C * cy;
    const double F = A * cx * cx + B * cx * cy + C * cy * cy - 1;
    return {{{A, B / 2, D / 2}, {B / 2, C, E / 2}, {D / 2, E / 2, F}}};
}

// The roots of λ³ + bλ² + cλ + d, by Cardano's formula over the complex numbers.
std::array<std::complex<double>, 3> CubicRoots(double b, double c, double d)
{
    using Complex = std::complex<double>;
    const double d0 = b * b - 3 * c;
    const double d1 = 2 * b * b * b - 9 * b * c + 27 * d;
    const Complex root = std::sqrt(Complex(d1 * d1 - 4 * d0 * d0 * d0));
    Complex big = std::pow((d1 + root) / 2.0, 1.0 / 3);
    if (std::abs(big) < std::abs(std::pow((d1 - root) / 2.0, 1.0 / 3)))
        big = std::pow((d1 - root) / 2.0, 1.0 / 3);
    const Complex turn(-0.5, std::sqrt(3.0) / 2);
    std::array<Complex, 3> roots;
    for (int k = 0; k < 3; ++k) {
        roots[k] = std::abs(big) < 1e-300 ? Complex(-b / 3) : -(b + big + d0 / big) / 3.0;
        big *= turn;
    }
    return roots;
}

} // namespace

double PlaneRadiusRatio(const Outline &reference, const Outline &other)
{
    const Matrix3 q1 = ConicOf(reference, reference.centre, reference.semiMajor);
    const Matrix3 q2 = ConicOf(other, reference.centre, reference.semiMajor);
    const auto inverse = Inverse(q1);
    if (!inverse)
        return std::numeric_limits<double>::quiet_NaN();
    const Matrix3 m = Product(*inverse, q2);
    const double trace = m[0][0] + m[1][1] + m[2][2];
    const auto roots = CubicRoots(-trace, PrincipalMinors(m), -Determinant(m));
    // The distinct eigenvalue stands farthest from the other two, which noise may part.
    std::size_t distinct = 0;
    double farthest = -1;
    for (std::size_t i = 0; i < 3; ++i) {
        const double nearest = std::min(std::abs(roots[i] - roots[(i + 1) % 3]),
                                        std::abs(roots[i] - roots[(i + 2) % 3]));
        if (nearest > farthest) {
            farthest = nearest;
            distinct = i;
        }
    }
    const double twice = (roots[(distinct + 1) % 3].real() + roots[(distinct + 2) % 3].real()) / 2;
    return std::sqrt(roots[distinct].real() / twice);
}

#include "ConcentricConics.h"

#include "Matrix3.h"

#include <algorithm>
#include <cmath>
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
    const std::vector<double> roots = RealEigenvalues(m);
    // One eigenvalue stands apart; the other two are equal, but noise may part them, into two
    // real ones or into a complex pair. The one apart is a simple root, found to the last bits;
    // the pair's mean comes from the trace, which noise cannot part.
    double distinct = roots[0];
    if (roots.size() == 3) {
        double farthest = -1;
        for (std::size_t i = 0; i < 3; ++i) {
            const double nearest = std::min(std::abs(roots[i] - roots[(i + 1) % 3]),
                                            std::abs(roots[i] - roots[(i + 2) % 3]));
            if (nearest > farthest) {
                farthest = nearest;
                distinct = roots[i];
            }
        }
    }
    return std::sqrt(distinct / ((trace - distinct) / 2));
}

#include "ConcentricConics.h"

#include "Matrix3.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

// Q1⁻¹Q2 of the two outlines' conics, in coordinates moved to the reference's centre and
// divided by its semi-major axis, and its distinct eigenvalue; nothing for a degenerate
// reference outline.
struct ConicPair {
    Matrix3 m;
    double distinct;
    double trace;
};

std::optional<ConicPair> PairOf(const Outline &reference, const Outline &other)
{
    const Matrix3 q1 = ConicOf(reference, reference.centre, reference.semiMajor);
    const Matrix3 q2 = ConicOf(other, reference.centre, reference.semiMajor);
    const auto inverse = Inverse(q1);
    if (!inverse)
        return std::nullopt;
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
    return ConicPair{m, distinct, trace};
}

Vector3 Cross(const Vector3 &a, const Vector3 &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

} // namespace

double PlaneRadiusRatio(const Outline &reference, const Outline &other)
{
    const auto pair = PairOf(reference, other);
    if (!pair)
        return std::numeric_limits<double>::quiet_NaN();
    return std::sqrt(pair->distinct / ((pair->trace - pair->distinct) / 2));
}

std::optional<Point> ConcentricCentre(const Outline &reference, const Outline &other)
{
    const auto pair = PairOf(reference, other);
    if (!pair)
        return std::nullopt;
    // The eigenvector is the null vector of Q1⁻¹Q2 - λI, whose rank is two: the cross product
    // of the two rows that span the most.
    Matrix3 a = pair->m;
    for (int i = 0; i < 3; ++i)
        a[i][i] -= pair->distinct;
    Vector3 best{};
    double bestNorm = 0;
    for (int i = 0; i < 3; ++i) {
        const Vector3 v = Cross(a[i], a[(i + 1) % 3]);
        const double norm = std::hypot(v[0], v[1], v[2]);
        if (norm > bestNorm) {
            bestNorm = norm;
            best = v;
        }
    }
    if (!(bestNorm > 0) || !(std::abs(best[2]) > 1e-12 * bestNorm))
        return std::nullopt;
    const Point centre{reference.centre.x + reference.semiMajor * best[0] / best[2],
                       reference.centre.y + reference.semiMajor * best[1] / best[2]};
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
        return std::nullopt;
    return centre;
}

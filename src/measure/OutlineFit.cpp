#include "OutlineFit.h"

#include "Matrix3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Points on one line and a single point repeated are told apart from a rim by how flat their
// spread is: below this ratio of its two axes' variances even a 24-megapixel photo cannot tell
// an arc from a straight line.
constexpr double kFlatSpread = 1e-10;

// The points moved to their mean and scaled to unit spread, so the fits below work on numbers
// of one size whatever the photo's resolution.
struct Normalised {
    std::vector<Point> points;
    Point mean;
    double scale = 1;
};

std::optional<Normalised> Normalise(const std::vector<Point> &points)
{
    Normalised result;
    for (const Point &p : points) {
        result.mean.x += p.x;
        result.mean.y += p.y;
    }
    const double n = static_cast<double>(points.size());
    result.mean.x /= n;
    result.mean.y /= n;
    double sxx = 0, syy = 0, sxy = 0;
    for (const Point &p : points) {
        const double dx = p.x - result.mean.x, dy = p.y - result.mean.y;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    const double spread = sxx + syy;
    if (!(spread > 0) || !std::isfinite(spread))
        return std::nullopt;
    const double flat =
        (spread - std::sqrt((sxx - syy) * (sxx - syy) + 4 * sxy * sxy)) / 2 / spread;
    if (flat < kFlatSpread)
        return std::nullopt;
    result.scale = std::sqrt(spread / n);
    for (const Point &p : points)
        result.points.push_back(
            {(p.x - result.mean.x) / result.scale, (p.y - result.mean.y) / result.scale});
    return result;
}

std::optional<Vector3> Solve(const Matrix3 &m, const Vector3 &v)
{
    const auto inverse = Inverse(m);
    if (!inverse)
        return std::nullopt;
    return Multiply(*inverse, v);
}

Vector3 Cross(const Vector3 &a, const Vector3 &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Norm(const Vector3 &v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// For each real eigenvalue of `m`, its eigenvector: the largest cross product of two rows of
// m - lambda I, which stays accurate when the eigenvalue is nearly zero.
std::vector<Vector3> Eigenvectors(const Matrix3 &m)
{
    std::vector<Vector3> vectors;
    for (const double lambda : RealEigenvalues(m)) {
        Matrix3 shifted = m;
        for (int i = 0; i < 3; ++i)
            shifted[i][i] -= lambda;
        Vector3 best{};
        for (const auto &[i, j] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
            const Vector3 candidate = Cross(shifted[i], shifted[j]);
            if (Norm(candidate) > Norm(best))
                best = candidate;
        }
        if (Norm(best) > 0)
            vectors.push_back(best);
    }
    return vectors;
}

// The outline in the photo's coordinates from one fitted in normalised ones.
Outline Denormalise(Outline outline, const Normalised &normalised)
{
    outline.centre = {normalised.mean.x + outline.centre.x * normalised.scale,
                      normalised.mean.y + outline.centre.y * normalised.scale};
    outline.semiMajor *= normalised.scale;
    outline.semiMinor *= normalised.scale;
    return outline;
}

// Least squares on x^2 + y^2 + D x + E y + F, exact for points on a circle.
std::optional<Outline> AlgebraicCircle(const std::vector<Point> &points)
{
    Matrix3 normal{};
    Vector3 right{};
    for (const Point &p : points) {
        const Vector3 row{p.x, p.y, 1};
        const double z = p.x * p.x + p.y * p.y;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                normal[r][c] += row[r] * row[c];
            right[r] -= row[r] * z;
        }
    }
    const auto solution = Solve(normal, right);
    if (!solution)
        return std::nullopt;
    const auto [d, e, f] = *solution;
    const double squared = (d * d + e * e) / 4 - f;
    if (!(squared > 0))
        return std::nullopt;
    const double radius = std::sqrt(squared);
    return Outline{{-d / 2, -e / 2}, radius, radius, 0, false};
}

// Gauss-Newton on the distances from the circle, which the algebraic fit weighs unevenly
// when the points cover only part of the rim.
Outline RefineCircle(Outline circle, const std::vector<Point> &points)
{
    const auto cost = [&points](const Outline &c) {
        double sum = 0;
        for (const Point &p : points) {
            const double e = std::hypot(p.x - c.centre.x, p.y - c.centre.y) - c.semiMajor;
            sum += e * e;
        }
        return sum;
    };
    double current = cost(circle);
    for (int iteration = 0; iteration < 50; ++iteration) {
        Matrix3 normal{};
        Vector3 gradient{};
        for (const Point &p : points) {
            const double dx = p.x - circle.centre.x, dy = p.y - circle.centre.y;
            const double d = std::hypot(dx, dy);
            if (d == 0)
                continue;
            const Vector3 row{-dx / d, -dy / d, -1};
            const double e = d - circle.semiMajor;
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c)
                    normal[r][c] += row[r] * row[c];
                gradient[r] -= row[r] * e;
            }
        }
        const auto step = Solve(normal, gradient);
        if (!step)
            break;
        Outline next = circle;
        next.centre = {circle.centre.x + (*step)[0], circle.centre.y + (*step)[1]};
        next.semiMajor = next.semiMinor = circle.semiMajor + (*step)[2];
        const double nextCost = cost(next);
        if (!(nextCost < current) || !(next.semiMajor > 0))
            break;
        const bool converged = Norm(*step) < 1e-12;
        circle = next;
        current = nextCost;
        if (converged)
            break;
    }
    return circle;
}

// The conic A x^2 + B xy + C y^2 + D x + E y + F = 0 as an ellipse, if it is a real one.
std::optional<Outline> ConicEllipse(double a, double b, double c, double d, double e, double f)
{
    const double det = 4 * a * c - b * b;
    if (!(det > 0))
        return std::nullopt;
    const Point centre{(b * e - 2 * c * d) / det, (b * d - 2 * a * e) / det};
    double value = f + (d * centre.x + e * centre.y) / 2;
    if (value > 0) { // the same conic with the signs turned, so that its quadratic part is positive
        a = -a, b = -b, c = -c, value = -value;
    }
    const double mid = (a + c) / 2;
    const double spread = std::hypot((a - c) / 2, b / 2);
    const double large = mid + spread, small = mid - spread;
    if (!(small > 0) || !(value < 0))
        return std::nullopt;
    Outline outline;
    outline.centre = centre;
    outline.semiMajor = std::sqrt(-value / small);
    outline.semiMinor = std::sqrt(-value / large);
    // The direction of the larger eigenvalue is the minor axis; the major one is square to it.
    double angle = std::atan2(b, a - c) / 2 + std::numbers::pi / 2;
    if (angle > std::numbers::pi / 2)
        angle -= std::numbers::pi;
    outline.angle = angle;
    outline.ellipse = true;
    if (!std::isfinite(outline.semiMajor) || !std::isfinite(outline.centre.x) ||
        !std::isfinite(outline.centre.y))
        return std::nullopt;
    return outline;
}

} // namespace

OutlineFit FitCircle(const std::vector<Point> &points)
{
    if (points.size() < MIN_CIRCLE_POINTS)
        return {std::nullopt, FitProblem::TooFewPoints};
    const auto normalised = Normalise(points);
    if (!normalised)
        return {std::nullopt, FitProblem::PointsOnOneLine};
    const auto algebraic = AlgebraicCircle(normalised->points);
    if (!algebraic)
        return {std::nullopt, FitProblem::PointsOnOneLine};
    return {Denormalise(RefineCircle(*algebraic, normalised->points), *normalised), {}};
}

// The direct least-squares fit constrained to ellipses, in its numerically stable form: the
// quadratic part's coefficients are the eigenvector of a 3x3 matrix whose conic is an ellipse,
// the linear part follows from them.
OutlineFit FitEllipse(const std::vector<Point> &points)
{
    if (points.size() < MIN_ELLIPSE_POINTS)
        return {std::nullopt, FitProblem::TooFewPoints};
    const auto normalised = Normalise(points);
    if (!normalised)
        return {std::nullopt, FitProblem::PointsOnOneLine};
    Matrix3 s1{}, s2{}, s3{};
    for (const Point &p : normalised->points) {
        const Vector3 quadratic{p.x * p.x, p.x * p.y, p.y * p.y};
        const Vector3 linear{p.x, p.y, 1};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                s1[r][c] += quadratic[r] * quadratic[c];
                s2[r][c] += quadratic[r] * linear[c];
                s3[r][c] += linear[r] * linear[c];
            }
        }
    }
    const auto s3Inverse = Inverse(s3);
    if (!s3Inverse)
        return {std::nullopt, FitProblem::PointsOnOneLine};
    Matrix3 t{}; // -S3^-1 S2^T: the linear part from the quadratic one
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                t[r][c] -= (*s3Inverse)[r][k] * s2[c][k];
    Matrix3 reduced = s1;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                reduced[r][c] += s2[r][k] * t[k][c];
    // Times the inverse of the constraint 4AC - B^2.
    const Matrix3 m{Vector3{reduced[2][0] / 2, reduced[2][1] / 2, reduced[2][2] / 2},
                    Vector3{-reduced[1][0], -reduced[1][1], -reduced[1][2]},
                    Vector3{reduced[0][0] / 2, reduced[0][1] / 2, reduced[0][2] / 2}};
    std::optional<Outline> best;
    double bestResidual = 0;
    for (const Vector3 &quadratic : Eigenvectors(m)) {
        if (!(4 * quadratic[0] * quadratic[2] - quadratic[1] * quadratic[1] > 0))
            continue;
        const Vector3 linear = Multiply(t, quadratic);
        const auto ellipse =
            ConicEllipse(quadratic[0], quadratic[1], quadratic[2], linear[0], linear[1], linear[2]);
        if (!ellipse)
            continue;
        double residual = 0;
        for (const Point &p : normalised->points) {
            const double v = quadratic[0] * p.x * p.x + quadratic[1] * p.x * p.y +
                             quadratic[2] * p.y * p.y + linear[0] * p.x + linear[1] * p.y +
                             linear[2];
            residual += v * v;
        }
        residual /= Norm(quadratic) * Norm(quadratic);
        if (!best || residual < bestResidual) {
            best = ellipse;
            bestResidual = residual;
        }
    }
    if (!best)
        return {std::nullopt, FitProblem::NoEllipse};
    return {Denormalise(*best, *normalised), {}};
}

OutlineFit FitOutline(const std::vector<Point> &points)
{
    return points.size() >= MIN_ELLIPSE_POINTS ? FitEllipse(points) : FitCircle(points);
}

bool Encloses(const Outline &outline, const Point &point)
{
    const double dx = point.x - outline.centre.x, dy = point.y - outline.centre.y;
    const double c = std::cos(outline.angle), s = std::sin(outline.angle);
    const double u = (dx * c + dy * s) / outline.semiMajor;
    const double v = (-dx * s + dy * c) / outline.semiMinor;
    return u * u + v * v < 1;
}

std::optional<double> OutlineAlongRay(const Outline &outline, Point from, Point direction)
{
    const double c = std::cos(outline.angle), s = std::sin(outline.angle);
    const double qx = (from.x - outline.centre.x) * c + (from.y - outline.centre.y) * s;
    const double qy = -(from.x - outline.centre.x) * s + (from.y - outline.centre.y) * c;
    const double vx = direction.x * c + direction.y * s, vy = -direction.x * s + direction.y * c;
    const double a2 = outline.semiMajor * outline.semiMajor;
    const double b2 = outline.semiMinor * outline.semiMinor;
    const double A = vx * vx / a2 + vy * vy / b2;
    const double B = 2 * (qx * vx / a2 + qy * vy / b2);
    const double C = qx * qx / a2 + qy * qy / b2 - 1;
    const double disc = B * B - 4 * A * C;
    if (disc < 0)
        return std::nullopt;
    const double t = (-B + std::sqrt(disc)) / (2 * A);
    return t > 0 ? std::optional(t) : std::nullopt;
}

double DistanceToOutline(const Outline &outline, Point point)
{
    const double dx = point.x - outline.centre.x, dy = point.y - outline.centre.y;
    const double r = std::hypot(dx, dy);
    if (r == 0)
        return outline.semiMinor;
    const auto on = OutlineAlongRay(outline, outline.centre, {dx / r, dy / r});
    return on ? std::abs(*on - r) : r;
}

#include "EdgeSnap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kSampleStep = 0.5;
constexpr int kSlopeBase = 2; // samples either side the slope is taken over
// A change weaker than this many grey levels per pixel is noise, not a rim.
constexpr double kWeakestEdge = 2;

// The direction across the edges in the square the search covers, from the sum of the grey
// level's slopes (as a tensor, so that the two sides of a line do not cancel): at a click
// beside an edge the slope itself is flat.
std::optional<Point> SlopeDirection(const GreyImage &image, Point click, double distance)
{
    const int reach = static_cast<int>(std::ceil(distance));
    const int cx = static_cast<int>(std::lround(click.x));
    const int cy = static_cast<int>(std::lround(click.y));
    const int left = std::max(1, cx - reach), right = std::min(image.width - 2, cx + reach);
    const int top = std::max(1, cy - reach), bottom = std::min(image.height - 2, cy + reach);
    double xx = 0, yy = 0, xy = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const double dx = image.At(x + 1, y) - image.At(x - 1, y);
            const double dy = image.At(x, y + 1) - image.At(x, y - 1);
            xx += dx * dx;
            yy += dy * dy;
            xy += dx * dy;
        }
    }
    if (xx + yy == 0)
        return std::nullopt;
    const double angle = std::atan2(2 * xy, xx - yy) / 2;
    return Point{std::cos(angle), std::sin(angle)};
}

} // namespace

Point SnapToEdge(const GreyImage &image, Point click, std::optional<Point> centre, double distance)
{
    if (image.width < 3 || image.height < 3 || !(distance > 0))
        return click;
    std::optional<Point> direction;
    if (centre) {
        const double dx = click.x - centre->x, dy = click.y - centre->y;
        const double length = std::hypot(dx, dy);
        if (length >= 1)
            direction = Point{dx / length, dy / length};
    }
    if (!direction)
        direction = SlopeDirection(image, click, distance);
    if (!direction)
        return click;
    const Point across{-direction->y, direction->x};

    // The profile along the ray, each sample the mean of five across it against noise.
    const int half = static_cast<int>(std::ceil(distance / kSampleStep)) + kSlopeBase;
    std::vector<double> profile(static_cast<std::size_t>(2 * half + 1));
    for (int k = -half; k <= half; ++k) {
        const double t = k * kSampleStep;
        const double x = click.x + direction->x * t, y = click.y + direction->y * t;
        double sum = 0;
        for (int side = -2; side <= 2; ++side)
            sum += image.Sample(x + across.x * side, y + across.y * side);
        profile[static_cast<std::size_t>(k + half)] = sum / 5;
    }
    // The slope at each sample, over two pixels, within the search distance.
    const auto slope = [&profile, half](int k) {
        return std::abs(profile[static_cast<std::size_t>(k + half + kSlopeBase)] -
                        profile[static_cast<std::size_t>(k + half - kSlopeBase)]) /
               2;
    };
    const int reach = static_cast<int>(std::floor(distance / kSampleStep));
    int strongest = 0;
    double strongestSlope = -1;
    for (int k = -reach; k <= reach; ++k) {
        const double s = slope(k);
        if (s > strongestSlope || (s == strongestSlope && std::abs(k) < std::abs(strongest))) {
            strongest = k;
            strongestSlope = s;
        }
    }
    if (strongestSlope < kWeakestEdge)
        return click;
    // The edge's middle: the centroid of the slope over the part of the peak above half its
    // height, which noise moves far less than it moves the single highest sample.
    double weight = 0, moment = 0;
    const auto add = [&](int k) {
        const double excess = slope(k) - strongestSlope / 2;
        weight += excess;
        moment += excess * k;
    };
    add(strongest);
    for (int k = strongest - 1; k >= -reach && slope(k) > strongestSlope / 2; --k)
        add(k);
    for (int k = strongest + 1; k <= reach && slope(k) > strongestSlope / 2; ++k)
        add(k);
    const double middle = moment / weight;
    const double t = middle * kSampleStep;
    return {click.x + direction->x * t, click.y + direction->y * t};
}

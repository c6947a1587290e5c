#include "LayerPeriod.h"

#include "ConcentricConics.h"
#include "ProfilePeriod.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr int kRays = 180;
// Each ray is a narrow fan of this many, a photo pixel apart halfway out, averaged along the
// rings to quieten the noise without blurring the layers.
constexpr int kFan = 7;
constexpr double kSamplesPerPixel = 1.5;
// Rings are looked for down to this period, so that finer ones are told as too fine, not as
// missing, wherever the photo still shows them.
constexpr double kShortestPixels = 2.5;
constexpr double kLongestPixels = 64;
// The hub's and the roll's edges are left out, by this many photo pixels.
constexpr double kEdgePixels = 6;
// Rays agree where their periods lie within this share of their middle.
constexpr double kAgreement = 0.10;

// Photo distances along a ray from the reel's centre and radii in the reel's plane, which the
// perspective relates by r = a t / (1 + b t): fixed by the centre and the ray's crossings of the
// hub and the roll, whose radii the measurement knows.
struct RayMap {
    Point centre;
    Point direction;
    double a = 0;
    double b = 0;

    double DistanceAt(double radius) const { return radius / (a - b * radius); }
    Point At(double radius) const
    {
        const double t = DistanceAt(radius);
        return {centre.x + t * direction.x, centre.y + t * direction.y};
    }
};

std::optional<RayMap> MapRay(Point centre, double angle, const Outline &hub, const Outline &roll,
                             double hubRadius, double rollRadius)
{
    const Point direction{std::cos(angle), std::sin(angle)};
    const auto atHub = OutlineAlongRay(hub, centre, direction);
    const auto atRoll = OutlineAlongRay(roll, centre, direction);
    if (!atHub || !atRoll || !(*atRoll > *atHub) || !(rollRadius > hubRadius))
        return std::nullopt;
    const double b = (rollRadius / *atRoll - hubRadius / *atHub) / (hubRadius - rollRadius);
    const double a = hubRadius * (1 / *atHub + b);
    // Both radii must lie before the ray's vanishing point, where t would run to infinity.
    if (!(a - b * rollRadius > 0) || !(a - b * hubRadius > 0))
        return std::nullopt;
    return RayMap{centre, direction, a, b};
}

bool InsidePhoto(const GreyImage &photo, Point p)
{
    return photo.width >= 2 && photo.height >= 2 && p.x >= 0 && p.y >= 0 &&
           p.x <= photo.width - 1 && p.y <= photo.height - 1;
}

// The grey level at `p`, bilinear between the four nearest pixels, for a point known to lie in
// the photo: the fans' ends are checked, and the points between them lie between them. Without
// GreyImage::Sample's clamping, since the layers read more points than anything else.
double LevelInside(const GreyImage &photo, Point p)
{
    const int x0 = std::min(static_cast<int>(p.x), photo.width - 2);
    const int y0 = std::min(static_cast<int>(p.y), photo.height - 2);
    const double fx = p.x - x0, fy = p.y - y0;
    const auto width = static_cast<std::size_t>(photo.width);
    const std::uint8_t *top =
        photo.levels.data() + static_cast<std::size_t>(y0) * width + static_cast<std::size_t>(x0);
    const std::uint8_t *bottom = top + width;
    const double upper = top[0] + (top[1] - top[0]) * fx;
    const double lower = bottom[0] + (bottom[1] - bottom[0]) * fx;
    return upper + (lower - upper) * fy;
}

struct RayPeriod {
    double mm;
    double pixels;
};

std::optional<RayPeriod> PeriodAlongRay(const GreyImage &photo, Point centre, double angle,
                                        const ReelMeasurement &measurement)
{
    const Outline &hub = measurement.outlines[static_cast<std::size_t>(ReelOutline::Hub)];
    const Outline &roll = measurement.outlines[static_cast<std::size_t>(ReelOutline::Roll)];
    const double hubRadius = measurement.hubMm / 2, rollRadius = measurement.rollMm / 2;
    const auto middle = MapRay(centre, angle, hub, roll, hubRadius, rollRadius);
    if (!middle)
        return std::nullopt;
    const double pixelsPerMm =
        (middle->DistanceAt(rollRadius) - middle->DistanceAt(hubRadius)) / (rollRadius - hubRadius);
    const double from = hubRadius + kEdgePixels / pixelsPerMm;
    const double to = rollRadius - kEdgePixels / pixelsPerMm;
    if (!(to > from))
        return std::nullopt;
    const double spacing = 1 / middle->DistanceAt((from + to) / 2);
    std::vector<RayMap> fan;
    for (int i = 0; i < kFan; ++i) {
        const auto map = MapRay(centre, angle + (i - (kFan - 1) / 2.0) * spacing, hub, roll,
                                hubRadius, rollRadius);
        if (!map || !InsidePhoto(photo, map->At(from)) || !InsidePhoto(photo, map->At(to)))
            return std::nullopt;
        fan.push_back(*map);
    }
    const double pixels = middle->DistanceAt(to) - middle->DistanceAt(from);
    const auto count = static_cast<std::size_t>(std::ceil(kSamplesPerPixel * pixels)) + 1;
    const double step = (to - from) / double(count - 1);
    std::vector<double> profile(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double radius = from + step * double(i);
        double sum = 0;
        for (const RayMap &map : fan) {
            sum += LevelInside(photo, map.At(radius));
        }
        profile[i] = sum / kFan;
    }
    const double samplesPerPixel = double(count - 1) / pixels;
    const auto period = FindProfilePeriod(profile, kShortestPixels * samplesPerPixel,
                                          kLongestPixels * samplesPerPixel);
    if (!period)
        return std::nullopt;
    return RayPeriod{period->samples * step, period->samples / samplesPerPixel};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The rays within kAgreement of the period most rays lie near, and then of their median.
std::vector<RayPeriod> Agreeing(const std::vector<RayPeriod> &rays)
{
    const auto near = [&rays](double mm) {
        std::vector<RayPeriod> kept;
        for (const RayPeriod &ray : rays) {
            if (std::abs(ray.mm - mm) <= kAgreement * mm)
                kept.push_back(ray);
        }
        return kept;
    };
    std::vector<RayPeriod> best;
    for (const RayPeriod &ray : rays) {
        std::vector<RayPeriod> kept = near(ray.mm);
        if (kept.size() > best.size())
            best = std::move(kept);
    }
    if (best.empty())
        return best;
    std::vector<double> mm;
    for (const RayPeriod &ray : best)
        mm.push_back(ray.mm);
    return near(Median(mm));
}

} // namespace

bool LayerPeriod::Disagrees(double thicknessMm) const
{
    return std::abs(thicknessMm - layerMm) > LAYER_DISAGREEMENT * layerMm;
}

LayerResult MeasureLayerPeriod(const GreyImage &photo, const ReelMeasurement &measurement)
{
    // The rays start from the reel's centre as the photo shows it, which under perspective is
    // neither outline's centre; the flange's and the hub's sizes differ the most and place it best.
    const auto centre =
        ConcentricCentre(measurement.outlines[static_cast<std::size_t>(ReelOutline::Flange)],
                         measurement.outlines[static_cast<std::size_t>(ReelOutline::Hub)]);
    if (!centre)
        return LayerRefused{};
    std::vector<RayPeriod> found;
    for (int ray = 0; ray < kRays; ++ray) {
        if (const auto period =
                PeriodAlongRay(photo, *centre, 2 * std::numbers::pi * ray / kRays, measurement))
            found.push_back(*period);
    }
    const std::vector<RayPeriod> agreeing = Agreeing(found);
    const int rays = static_cast<int>(agreeing.size());
    if (rays < MIN_LAYER_RAYS)
        return LayerRefused{LayerRefusal::TooFewRays, rays};
    std::vector<double> mm, pixels;
    for (const RayPeriod &ray : agreeing) {
        mm.push_back(ray.mm);
        pixels.push_back(ray.pixels);
    }
    LayerPeriod period;
    period.layerMm = Median(mm);
    period.rays = rays;
    period.pixels = Median(pixels);
    double squares = 0;
    for (const double each : mm)
        squares += (each - period.layerMm) * (each - period.layerMm);
    period.spreadMm = std::sqrt(squares / (rays - 1));
    const double spreadShare = period.spreadMm / period.layerMm;
    if (period.pixels < MIN_LAYER_PIXELS)
        return LayerRefused{LayerRefusal::TooFine, rays, period.pixels, spreadShare};
    if (spreadShare > MAX_LAYER_SPREAD)
        return LayerRefused{LayerRefusal::TooSpread, rays, period.pixels, spreadShare};
    return period;
}

#include "OutlineDetection.h"

#include "ConcentricConics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

namespace {

// The reduced copy's long side: enough for a reel's rims, quick to search.
constexpr int kWorkingSize = 800;
constexpr int kRays = 360;
// Rays that place each outline on the full photo.
constexpr int kPlacingRays = 48;
// A change of grey level steeper than this, per pixel, is an edge.
constexpr double kMinSlope = 3;
// Centres rays are cast from, at most: the votes' and those of rings seen from there.
constexpr std::size_t kMaxOrigins = 5;
// The hub against the flange: below the least lies the hub's bore; no reel's hub comes near
// the largest, so a ring that large is no hub and nothing is taken for one.
constexpr double kMinHubShare = 0.15;
constexpr double kMaxHubShare = 0.7;
// Rings backed by this share or more are also looked at from their own centres.
constexpr double kOriginSupport = 0.3;
// The most a found outline's ratio of radii to the flange's may differ between its conic and
// its own axes: exact rims of reels tilted 25 degrees and close differ by 1.5 %.
constexpr double kMaxConicDisagreement = 0.03;

struct Hit {
    double radius;
    int polarity; // +1 where it gets lighter outwards
};
using RayHits = std::array<std::vector<Hit>, kRays>;

// The photo's planes rims are looked for in: its grey levels, then its colour differences.
enum Plane { kGrey, kBlue, kRed, kPlanes };

struct Ring {
    Outline ellipse;
    int polarity = 0; // 0 for an outline the user gave, whose polarity is not known
    double support = 0;
    Plane plane = kGrey;
};

// Whether `ring`'s edge is `other`'s reversed: lighter outwards where the other gets darker, in
// the same plane.
bool Reversed(const Ring &ring, const Ring &other)
{
    return ring.plane == other.plane && ring.polarity != 0 && ring.polarity == -other.polarity;
}

Point RayDirection(int ray)
{
    const double angle = 2 * std::numbers::pi * ray / kRays;
    return {std::cos(angle), std::sin(angle)};
}

// A box-averaged copy at most kWorkingSize on its long side, then smoothed once more so that
// noise and a JPEG's blocks fall below the edges; `factor` photo pixels make one of its pixels.
GreyImage Reduce(const GreyImage &photo, int &factor)
{
    factor = std::max(1, (std::max(photo.width, photo.height) + kWorkingSize - 1) / kWorkingSize);
    const int w = photo.width / factor, h = photo.height / factor;
    std::vector<float> box(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    sum += photo.At(x * factor + dx, y * factor + dy);
            box[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                static_cast<std::size_t>(x)] = static_cast<float>(sum) / float(factor * factor);
        }
    }
    GreyImage reduced{w, h, std::vector<std::uint8_t>(box.size())};
    const auto at = [&](int x, int y) {
        return box[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * static_cast<std::size_t>(w) +
                   static_cast<std::size_t>(std::clamp(x, 0, w - 1))];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    sum += at(x + dx, y + dy) * float((2 - std::abs(dx)) * (2 - std::abs(dy)));
            reduced.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                           static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(sum / 16, 0.f, 255.f)));
        }
    }
    return reduced;
}

// The point most edges' slopes run through: the rims' common centre. A straight edge's votes
// spread along a band instead of meeting.
std::optional<Point> VoteForCentre(const GreyImage &image)
{
    const int w = image.width, h = image.height;
    if (w < 16 || h < 16)
        return std::nullopt;
    std::vector<float> votes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const int reach = std::max(w, h) / 2;
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            const double gx =
                (image.At(x + 1, y - 1) + 2 * image.At(x + 1, y) + image.At(x + 1, y + 1)) -
                (image.At(x - 1, y - 1) + 2 * image.At(x - 1, y) + image.At(x - 1, y + 1));
            const double gy =
                (image.At(x - 1, y + 1) + 2 * image.At(x, y + 1) + image.At(x + 1, y + 1)) -
                (image.At(x - 1, y - 1) + 2 * image.At(x, y - 1) + image.At(x + 1, y - 1));
            const double magnitude = std::hypot(gx, gy);
            if (magnitude < 8 * kMinSlope * 2)
                continue;
            const double ux = gx / magnitude, uy = gy / magnitude;
            for (const int side : {-1, 1}) {
                for (int r = 4; r < reach; ++r) {
                    const int vx = static_cast<int>(std::lround(x + side * r * ux));
                    const int vy = static_cast<int>(std::lround(y + side * r * uy));
                    if (vx < 0 || vy < 0 || vx >= w || vy >= h)
                        break;
                    votes[static_cast<std::size_t>(vy) * static_cast<std::size_t>(w) +
                          static_cast<std::size_t>(vx)] += 1;
                }
            }
        }
    }
    // The densest 9 x 9 neighbourhood wins, so votes a pixel apart count together.
    double best = 0;
    std::optional<Point> centre;
    std::vector<float> rows(votes.size());
    for (int y = 0; y < h; ++y) {
        float sum = 0;
        for (int x = -4; x < w + 4; ++x) {
            if (x + 4 < w)
                sum += votes[static_cast<std::size_t>(y * w + x + 4)];
            if (x - 5 >= 0)
                sum -= votes[static_cast<std::size_t>(y * w + x - 5)];
            if (x >= 0 && x < w)
                rows[static_cast<std::size_t>(y * w + x)] = sum;
        }
    }
    for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int y = -4; y < h + 4; ++y) {
            if (y + 4 < h)
                sum += rows[static_cast<std::size_t>((y + 4) * w + x)];
            if (y - 5 >= 0)
                sum -= rows[static_cast<std::size_t>((y - 5) * w + x)];
            if (y >= 0 && y < h && sum > best) {
                best = sum;
                centre = Point{double(x), double(y)};
            }
        }
    }
    return centre;
}

// The edges along each ray from `centre`: where the grey level's slope peaks, with its sign.
RayHits CastRays(const GreyImage &image, Point centre)
{
    RayHits hits;
    constexpr double step = 0.5;
    for (int ray = 0; ray < kRays; ++ray) {
        const Point d = RayDirection(ray);
        std::vector<double> profile;
        for (double r = 0;; r += step) {
            const double x = centre.x + r * d.x, y = centre.y + r * d.y;
            if (x < 0 || y < 0 || x > image.width - 1 || y > image.height - 1)
                break;
            profile.push_back(image.Sample(x, y));
        }
        std::vector<double> slope(profile.size());
        for (std::size_t k = 2; k + 2 < profile.size(); ++k)
            slope[k] = (profile[k + 2] - profile[k - 2]) / (4 * step);
        for (std::size_t k = 3; k + 3 < slope.size(); ++k) {
            const double s = slope[k];
            if (std::abs(s) < kMinSlope || std::abs(s) < std::abs(slope[k - 1]) ||
                std::abs(s) <= std::abs(slope[k + 1]))
                continue;
            // To a fraction of a step, on the parabola through the peak and its neighbours.
            const double a = std::abs(slope[k - 1]), b = std::abs(s), c = std::abs(slope[k + 1]);
            const double shift = (a - c) / (2 * (a - 2 * b + c));
            hits[static_cast<std::size_t>(ray)].push_back(
                {(static_cast<double>(k) + (std::isfinite(shift) ? shift : 0)) * step,
                 s > 0 ? 1 : -1});
        }
    }
    return hits;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Fits `points`, drops those far from the fit and fits again.
std::optional<Outline> FitTrimmed(std::vector<Point> points, Point centre)
{
    if (points.size() < MIN_ELLIPSE_POINTS)
        return std::nullopt;
    auto fit = FitEllipse(points).outline;
    if (!fit)
        return std::nullopt;
    std::vector<double> residuals;
    for (const Point &p : points) {
        const double r = std::hypot(p.x - centre.x, p.y - centre.y);
        const auto on = OutlineAlongRay(*fit, centre, {(p.x - centre.x) / r, (p.y - centre.y) / r});
        residuals.push_back(on ? std::abs(*on - r) : 1e9);
    }
    const double limit = std::max(0.75, 3 * Median(residuals));
    std::vector<Point> kept;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (residuals[i] <= limit)
            kept.push_back(points[i]);
    }
    if (kept.size() < MIN_ELLIPSE_POINTS)
        return std::nullopt;
    return FitEllipse(kept).outline;
}

// The ring of `polarity` near `guess`: on each ray the outermost hit near it, fitted, then taken
// again ever nearer the fitted ellipse, `tolerances` giving how near as shares of the radius.
// The outermost, so that a lip just inside a rim, or a window's edge just inside the roll's,
// never draws the ring inwards.
std::optional<Ring> GrowRing(const RayHits &hits, Point centre, Outline guess, int polarity,
                             std::initializer_list<double> tolerances)
{
    int backed = 0;
    for (const double tolerance : tolerances) {
        std::vector<Point> points;
        backed = 0;
        for (int ray = 0; ray < kRays; ++ray) {
            const Point d = RayDirection(ray);
            const auto expected = OutlineAlongRay(guess, centre, d);
            if (!expected)
                continue;
            const double reach = std::max(1.0, tolerance * *expected);
            const Hit *outermost = nullptr;
            for (const Hit &hit : hits[static_cast<std::size_t>(ray)]) {
                if (hit.polarity == polarity && std::abs(hit.radius - *expected) <= reach &&
                    (!outermost || hit.radius > outermost->radius))
                    outermost = &hit;
            }
            if (outermost) {
                points.push_back(
                    {centre.x + outermost->radius * d.x, centre.y + outermost->radius * d.y});
                ++backed;
            }
        }
        const auto fitted = FitTrimmed(points, centre);
        if (!fitted)
            return std::nullopt;
        guess = *fitted;
    }
    return Ring{guess, polarity, double(backed) / kRays};
}

double MeanRadius(const Outline &outline)
{
    return (outline.semiMajor + outline.semiMinor) / 2;
}

// Counts, for each bin of `scaleOf(hit)` (bins `binWidth` wide on a log scale), the rays that
// have a hit of `polarity` there, each ray once; then sums `spread` bins either side.
std::vector<double> RayHistogram(const RayHits &hits, int polarity, double binWidth, int spread,
                                 const std::function<double(int ray, const Hit &)> &scaleOf)
{
    std::vector<double> counts(2048);
    for (int ray = 0; ray < kRays; ++ray) {
        std::vector<bool> seen(counts.size());
        for (const Hit &hit : hits[static_cast<std::size_t>(ray)]) {
            const double scale = scaleOf(ray, hit);
            if (hit.polarity != polarity || !(scale > 0))
                continue;
            const long bin = std::lround(std::log(scale) / binWidth) + long(counts.size() / 2);
            if (bin >= 0 && bin < long(counts.size()) && !seen[std::size_t(bin)]) {
                seen[std::size_t(bin)] = true;
                counts[std::size_t(bin)] += 1;
            }
        }
    }
    std::vector<double> summed(counts.size());
    for (std::size_t bin = std::size_t(spread); bin + std::size_t(spread) < counts.size(); ++bin)
        for (std::size_t i = bin - std::size_t(spread); i <= bin + std::size_t(spread); ++i)
            summed[bin] += counts[i];
    return summed;
}

// The bins that hold at least a quarter of the rays and most of those within `apart`.
std::vector<double> Peaks(const std::vector<double> &summed, double binWidth, int apart)
{
    std::vector<double> scales;
    for (std::size_t bin = std::size_t(apart); bin + std::size_t(apart) < summed.size(); ++bin) {
        if (summed[bin] >= 0.25 * kRays &&
            std::all_of(summed.begin() + long(bin - std::size_t(apart)),
                        summed.begin() + long(bin + std::size_t(apart)) + 1,
                        [&](double other) { return other <= summed[bin]; }) &&
            summed[bin - 1] < summed[bin])
            scales.push_back(std::exp((double(bin) - double(summed.size() / 2)) * binWidth));
    }
    return scales;
}

// Every ring around `centre`: radii at which hits of one polarity stand on many rays, each
// grown into an ellipse; a ring found twice is kept once.
std::vector<Ring> FindRings(const RayHits &hits, Point centre, Plane plane)
{
    const double binWidth = std::log(1.01);
    std::vector<Ring> rings;
    for (const int polarity : {-1, 1}) {
        // A ring seen at an angle spreads over a few bins.
        const auto byRadius = RayHistogram(hits, polarity, binWidth, 3,
                                           [](int, const Hit &hit) { return hit.radius; });
        for (const double radius : Peaks(byRadius, binWidth, 4)) {
            const Outline circle{centre, radius, radius, 0, false};
            auto ring = GrowRing(hits, centre, circle, polarity, {0.06, 0.03, 0.015, 0.008});
            if (!ring)
                continue;
            ring->plane = plane;
            const bool again = std::any_of(rings.begin(), rings.end(), [&](const Ring &other) {
                return other.polarity == ring->polarity &&
                       std::abs(MeanRadius(other.ellipse) - MeanRadius(ring->ellipse)) <
                           0.005 * MeanRadius(other.ellipse);
            });
            if (!again)
                rings.push_back(*ring);
        }
    }
    std::sort(rings.begin(), rings.end(), [](const Ring &a, const Ring &b) {
        return MeanRadius(a.ellipse) < MeanRadius(b.ellipse);
    });
    return rings;
}

using ChosenRings = std::array<std::optional<Ring>, REEL_OUTLINE_COUNT>;

// The share of rays from `inner`'s centre along which `outer` lies within 1 % of `inner`.
double ShareAlong(const Ring &outer, const Ring &inner)
{
    int along = 0;
    const Point centre = inner.ellipse.centre;
    for (int ray = 0; ray < kRays; ++ray) {
        const Point d = RayDirection(ray);
        const auto there = OutlineAlongRay(outer.ellipse, centre, d);
        const auto here = OutlineAlongRay(inner.ellipse, centre, d);
        if (there && here && std::abs(*there - *here) < 0.01 * *here)
            ++along;
    }
    return double(along) / kRays;
}

// The flange, the roll and the hub among the rings well backed, those given taken as they are;
// nothing for one not found, or for two that do not agree on the reel's centre and tilt.
ChosenRings ChooseOutlines(const std::vector<Ring> &rings, const ChosenRings &given)
{
    std::vector<Ring> backed;
    for (const Ring &ring : rings) {
        if (ring.support >= MIN_OUTLINE_SUPPORT)
            backed.push_back(ring);
    }
    // A given flange stands outermost; a ring beyond it is the bench's or a shadow's.
    if (given[0]) {
        std::erase_if(backed, [&](const Ring &ring) {
            return MeanRadius(ring.ellipse) >= 0.99 * MeanRadius(given[0]->ellipse);
        });
        backed.push_back(*given[0]);
    }
    ChosenRings chosen;
    // A shadow on the bench, or the far flange peeking out beyond a tilted reel's near one, makes
    // a ring that runs along the rim over part of the circumference and strays beyond it
    // elsewhere; the rim found in several planes comes out as such rings too. The best backed
    // of them is the rim.
    while (backed.size() >= 2 && !given[0]) {
        const Ring &outer = backed.back();
        const bool strays = std::any_of(backed.begin(), backed.end() - 1, [&](const Ring &inner) {
            return MeanRadius(inner.ellipse) > 0.85 * MeanRadius(outer.ellipse) &&
                   inner.support >= outer.support && ShareAlong(outer, inner) >= 0.15;
        });
        if (!strays)
            break;
        backed.pop_back();
    }
    if (backed.empty())
        return chosen;
    const Ring &flange = backed.back();
    chosen[0] = flange;
    const double flangeRadius = MeanRadius(flange.ellipse);
    // A close camera moves the inner rims' centres off the flange's, by less than this.
    const auto agrees = [&flange, flangeRadius](const Ring &ring) {
        const double shape = ring.ellipse.semiMinor / ring.ellipse.semiMajor -
                             flange.ellipse.semiMinor / flange.ellipse.semiMajor;
        return std::hypot(ring.ellipse.centre.x - flange.ellipse.centre.x,
                          ring.ellipse.centre.y - flange.ellipse.centre.y) < 0.15 * flangeRadius &&
               std::abs(shape) < 0.06;
    };
    // The hub is the innermost ring too large for the bore. Of rings that close to one another,
    // seen from different centres, the best backed stands for them.
    const auto bestNear = [&backed](std::vector<Ring>::const_iterator first,
                                    const std::function<bool(const Ring &)> &fits) {
        const auto found = std::find_if(first, backed.cend() - 1, fits);
        if (found == backed.cend() - 1)
            return found;
        auto best = found;
        for (auto it = found; it != backed.cend() - 1; ++it) {
            if (fits(*it) && MeanRadius(it->ellipse) < 1.05 * MeanRadius(found->ellipse) &&
                it->support > best->support)
                best = it;
        }
        return best;
    };
    // The roll beyond `hub`: a ring more than 5 % outside it (the step on a hub's proud end lies
    // nearer) and inside the flange's own edge. The tape mostly differs from the hub and the
    // flange alike, so its edge has the hub's polarity reversed; but a hub may be darker than
    // the tape, and a hub the user gave tells no polarity: then, unless `reversedOnly`, any
    // ring between will do.
    const auto rollBeyond = [&](const Ring &hub, bool reversedOnly) -> std::optional<Ring> {
        const double hubRadius = MeanRadius(hub.ellipse);
        const auto between = [&](const Ring &ring) {
            const double radius = MeanRadius(ring.ellipse);
            return radius > 1.05 * hubRadius && radius < 0.985 * flangeRadius && agrees(ring);
        };
        const auto first = std::find_if(backed.cbegin(), backed.cend() - 1, [&](const Ring &ring) {
            return MeanRadius(ring.ellipse) > hubRadius;
        });
        auto roll = bestNear(first, [&](const Ring &ring) {
            return between(ring) && (!hub.polarity || Reversed(ring, hub));
        });
        if (roll == backed.cend() - 1 && !reversedOnly)
            roll = bestNear(first, between);
        if (roll == backed.cend() - 1)
            return std::nullopt;
        return *roll;
    };
    if (given[2]) {
        chosen[2] = given[2];
        if (!given[1])
            chosen[1] = rollBeyond(*given[2], false);
    } else {
        const auto largerThanABore = [&](const Ring &ring) {
            return MeanRadius(ring.ellipse) >= kMinHubShare * flangeRadius;
        };
        // A clear hub shows a refracted ring inside itself, of another shape than the flange's:
        // only rings that agree with the flange are looked at.
        const auto hub = bestNear(backed.cbegin(), [&](const Ring &ring) {
            return largerThanABore(ring) && agrees(ring) &&
                   (!given[1] || MeanRadius(ring.ellipse) < 0.98 * MeanRadius(given[1]->ellipse));
        });
        if (hub == backed.cend() - 1 || MeanRadius(hub->ellipse) > kMaxHubShare * flangeRadius)
            return chosen;
        // A moulded hub shows rings a few % inside its edge (its pockets' wall, up to a fifth
        // inside, and the step of its proud end). The hub is the barrel's outer edge, which the
        // whole circumference backs: of three or more such rings, the best backed, where the roll's
        // edge, of its polarity reversed, lies beyond it.
        const auto innermost = std::find_if(backed.cbegin(), hub + 1, [&](const Ring &ring) {
            return largerThanABore(ring) && agrees(ring);
        });
        std::vector<Ring> cluster;
        for (auto it = innermost; it != backed.cend() - 1; ++it) {
            if (MeanRadius(it->ellipse) <= 1.2 * MeanRadius(innermost->ellipse) && agrees(*it))
                cluster.push_back(*it);
        }
        const Ring &barrel =
            *std::max_element(cluster.begin(), cluster.end(),
                              [](const Ring &a, const Ring &b) { return a.support < b.support; });
        // Two rings alone are as likely the hub and a nearly empty reel's roll.
        const auto rollBeyondBarrel =
            !given[1] && cluster.size() >= 3 ? rollBeyond(barrel, true) : std::nullopt;
        if (rollBeyondBarrel) {
            chosen[2] = barrel;
            chosen[1] = rollBeyondBarrel;
        } else {
            chosen[2] = *hub;
            if (!given[1])
                chosen[1] = rollBeyond(*hub, false);
            // A roll among three rings or more so near the hub may as well be any of them.
            if (chosen[1] && cluster.size() >= 3 &&
                MeanRadius(chosen[1]->ellipse) <= MeanRadius(cluster.back().ellipse))
                chosen[1].reset();
        }
    }
    if (given[1])
        chosen[1] = given[1];
    return chosen;
}

// The outline of `ring` on the full photo: along rays from its centre, the steepest change of
// the ring's polarity near where the reduced copy saw it, to a fraction of a pixel.
FoundOutline PlaceOnPhoto(const GreyImage &photo, const Ring &ring, int factor)
{
    const double offset = (factor - 1) / 2.0;
    Outline outline = ring.ellipse;
    outline.centre = {outline.centre.x * factor + offset, outline.centre.y * factor + offset};
    outline.semiMajor *= factor;
    outline.semiMinor *= factor;
    const Point origin = outline.centre;
    const double reach = 2.0 * factor + 2;
    const double lean = std::max(1.0, factor / 2.0); // the slope is taken across this much
    std::vector<Point> points;
    for (int i = 0; i < kPlacingRays; ++i) {
        const double angle = 2 * std::numbers::pi * (i + 0.5) / kPlacingRays;
        const Point d{std::cos(angle), std::sin(angle)};
        const auto on = OutlineAlongRay(outline, origin, d);
        if (!on)
            continue;
        double bestSlope = kMinSlope, bestRadius = -1;
        std::array<double, 3> around{};
        const auto slopeAt = [&](double r) {
            const double inner =
                photo.Sample(origin.x + (r - lean) * d.x, origin.y + (r - lean) * d.y);
            const double outer =
                photo.Sample(origin.x + (r + lean) * d.x, origin.y + (r + lean) * d.y);
            return ring.polarity * (outer - inner) / (2 * lean);
        };
        for (double r = *on - reach; r <= *on + reach; r += 0.25) {
            const double x = origin.x + r * d.x, y = origin.y + r * d.y;
            if (x < 0 || y < 0 || x > photo.width - 1 || y > photo.height - 1)
                continue;
            const double s = slopeAt(r);
            if (s > bestSlope) {
                bestSlope = s;
                bestRadius = r;
                around = {slopeAt(r - 0.25), s, slopeAt(r + 0.25)};
            }
        }
        if (bestRadius < 0)
            continue;
        const double denominator = around[0] - 2 * around[1] + around[2];
        const double shift = denominator < 0 ? (around[0] - around[2]) / (2 * denominator) : 0;
        const double r = bestRadius + 0.25 * std::clamp(shift, -0.5, 0.5);
        points.push_back({origin.x + r * d.x, origin.y + r * d.y});
    }
    const auto fitted = FitTrimmed(points, origin);
    FoundOutline found;
    found.support = ring.support;
    if (!fitted || points.size() < kPlacingRays / 2)
        return found;
    // Only the points the fit kept: a point off the rim would pull a hand-made refit away.
    for (const Point &p : points) {
        const double r = std::hypot(p.x - origin.x, p.y - origin.y);
        const auto expected =
            OutlineAlongRay(*fitted, origin, {(p.x - origin.x) / r, (p.y - origin.y) / r});
        if (expected && std::abs(*expected - r) <= std::max(1.0, 0.004 * r))
            found.points.push_back(p);
    }
    if (found.points.size() < kPlacingRays / 2)
        found.points.clear();
    found.fit = FitOutline(found.points);
    return found;
}

// Whether `outline` and the flange's measure as concentric circles of one plane: the conics'
// ratio of radii then stays within a few % of the outlines' own, as it does at every tilt and
// distance a reel is photographed from. An outline that strays along part of the rim (the
// roll's side seen past its face on a tilted full reel) fits a conic the ratio makes much of.
bool AgreesAsConcentricCircle(const Outline &flange, const Outline &outline)
{
    const double conics = PlaneRadiusRatio(flange, outline);
    const double outlines = MeanRadius(outline) / MeanRadius(flange);
    return std::abs(conics / outlines - 1) <= kMaxConicDisagreement;
}

} // namespace

FoundOutlines FindReelOutlines(const GreyImage &photo, const GivenOutlines &given,
                               const ColourDifferences &colour)
{
    FoundOutlines found;
    std::vector<const GreyImage *> planes = {&photo};
    if (colour.blue.width == photo.width && colour.blue.height == photo.height &&
        colour.red.width == photo.width && colour.red.height == photo.height)
        planes.insert(planes.end(), {&colour.blue, &colour.red});
    int factor = 1;
    std::vector<GreyImage> reducedPlanes;
    for (const GreyImage *plane : planes)
        reducedPlanes.push_back(Reduce(*plane, factor));
    const GreyImage &reduced = reducedPlanes.front();
    // The given outlines on the reduced copy, and their centres the first the rays start from.
    ChosenRings givenRings;
    std::vector<Point> origins;
    const double offset = (factor - 1) / 2.0;
    for (std::size_t o = 0; o < given.size(); ++o) {
        if (!given[o])
            continue;
        Outline reducedOutline = *given[o];
        reducedOutline.centre = {(reducedOutline.centre.x - offset) / factor,
                                 (reducedOutline.centre.y - offset) / factor};
        reducedOutline.semiMajor /= factor;
        reducedOutline.semiMinor /= factor;
        givenRings[o] = Ring{reducedOutline, 0, 1};
        origins.push_back(reducedOutline.centre);
    }
    if (std::all_of(given.begin(), given.end(), [](const auto &outline) { return outline; }))
        return found;
    if (const auto voted = VoteForCentre(reduced))
        origins.push_back(*voted);
    if (origins.empty())
        return found;
    // A close tilted camera sees each rim's centre elsewhere, and a ring is seen best along
    // rays from its own: rays are cast again from each well-backed ring's centre.
    std::vector<Ring> rings;
    std::vector<Ring> seen;
    for (std::size_t k = 0; k < origins.size() && k < kMaxOrigins; ++k) {
        seen.clear();
        for (std::size_t plane = 0; plane < reducedPlanes.size(); ++plane) {
            const auto inPlane = FindRings(CastRays(reducedPlanes[plane], origins[k]), origins[k],
                                           static_cast<Plane>(plane));
            seen.insert(seen.end(), inPlane.begin(), inPlane.end());
        }
        for (const Ring &ring : seen) {
            // Seen from two centres, one ring may come out twice, the worse seen less backed.
            const auto same = std::find_if(rings.begin(), rings.end(), [&](const Ring &other) {
                return other.plane == ring.plane && other.polarity == ring.polarity &&
                       std::abs(MeanRadius(other.ellipse) - MeanRadius(ring.ellipse)) <
                           0.025 * MeanRadius(other.ellipse);
            });
            if (same == rings.end())
                rings.push_back(ring);
            else if (ring.support > same->support)
                *same = ring;
            const Point c = ring.ellipse.centre;
            const bool castFrom = std::any_of(origins.begin(), origins.end(), [&](Point o) {
                return std::hypot(o.x - c.x, o.y - c.y) < 1.5 + 0.01 * MeanRadius(ring.ellipse);
            });
            if (ring.support >= kOriginSupport && !castFrom)
                origins.push_back(c);
        }
    }
    // A JPEG keeps its colour at half the resolution, and the differences are made four times as
    // strong with their noise: a rim the grey levels back as well is placed by them.
    std::erase_if(rings, [&rings](const Ring &ring) {
        return ring.plane != kGrey &&
               std::any_of(rings.begin(), rings.end(), [&ring](const Ring &grey) {
                   return grey.plane == kGrey && grey.support >= ring.support &&
                          std::abs(MeanRadius(grey.ellipse) - MeanRadius(ring.ellipse)) <
                              0.01 * MeanRadius(ring.ellipse);
               });
    });
    std::sort(rings.begin(), rings.end(), [](const Ring &a, const Ring &b) {
        return MeanRadius(a.ellipse) < MeanRadius(b.ellipse);
    });
    const auto chosen = ChooseOutlines(rings, givenRings);
    for (std::size_t o = 0; o < chosen.size(); ++o) {
        if (chosen[o] && !given[o])
            found[o] = PlaceOnPhoto(*planes[chosen[o]->plane], *chosen[o], factor);
    }
    const std::optional<Outline> flange = given[0] ? given[0] : found[0].fit.outline;
    for (std::size_t o = 1; o < found.size() && flange; ++o) {
        if (found[o].Found() && found[o].fit.outline &&
            !AgreesAsConcentricCircle(*flange, *found[o].fit.outline))
            found[o] = FoundOutline{};
    }
    return found;
}

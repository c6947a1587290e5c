#include "ReelPhoto.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// The point of the reel's plane, in mm from its centre, that the photo shows at (u, v).
Point ReelPlanePoint(const ReelScene &scene, double u, double v)
{
    const double x = u - scene.centre.x, y = v - scene.centre.y;
    const double c = std::cos(Radians(scene.tiltDegrees)), s = std::sin(Radians(scene.tiltDegrees));
    if (scene.cameraMm <= 0)
        return {x / scene.pixelsPerMm, y / (scene.pixelsPerMm * c)};
    const double focal = scene.pixelsPerMm * scene.cameraMm;
    const double reelY = y * scene.cameraMm / (focal * c - y * s);
    const double depth = scene.cameraMm + reelY * s;
    return {x * depth / focal, reelY};
}

// Whether `angle` (radians) lies within `half` of `middle`.
bool Within(double angle, double middle, double half)
{
    return std::abs(std::remainder(angle - middle, 2 * std::numbers::pi)) < half;
}

// What a layer of tape adds to the roll's grey level `along` mm out from the hub, in direction
// `angle`: the layers wind as a spiral, one period further out each turn.
double LayerShade(const ReelScene &scene, double along, double angle)
{
    if (scene.layerMm <= 0)
        return 0;
    const double turns = along / scene.layerMm - angle / (2 * std::numbers::pi);
    const double phase = turns - std::floor(turns);
    if (scene.embossed)
        return phase < 0.2 ? 50 : -20;
    return phase < 0.65 ? 40 : 0;
}

// Whether the point at `radius` and `angle` lies on one of the three spokes, `halfWidth` mm
// either side of their middles.
bool OnSpoke(double radius, double angle, double halfWidth)
{
    for (int i = 0; i < 3; ++i) {
        const double off =
            std::remainder(angle - 1.2 - i * 2 * std::numbers::pi / 3, 2 * std::numbers::pi);
        if (std::abs(off) < std::numbers::pi / 2 && radius * std::abs(std::sin(off)) < halfWidth)
            return true;
    }
    return false;
}

// The grey level of the reel's plane at `p` (mm), the background behind it at photo row `v`.
double LevelAt(const ReelScene &scene, Point p, double v)
{
    const double radius = std::hypot(p.x, p.y), angle = std::atan2(p.y, p.x);
    const double flange = scene.flangeMm / 2, roll = scene.rollMm / 2, hub = scene.hubMm / 2;
    double level = BACKGROUND_LEVEL;
    if (scene.benchEdge && v > scene.height * 0.85 - (p.x * scene.pixelsPerMm) * 0.08)
        level = 70;
    if (radius < flange) {
        level = FLANGE_LEVEL;
        if (scene.rimBand && radius > flange - 3)
            level = 150;
        // Four round holes through the flange between the roll and the rim.
        if (scene.holes && radius > roll) {
            for (int i = 0; i < 4; ++i) {
                const double a = std::numbers::pi / 4 + i * std::numbers::pi / 2;
                const double middle = (roll + flange - 3) / 2;
                if (std::hypot(p.x - middle * std::cos(a), p.y - middle * std::sin(a)) <
                    std::min(5.0, (flange - 3 - roll) / 3))
                    level = BACKGROUND_LEVEL;
            }
        }
    }
    if (radius < roll) {
        level = ROLL_LEVEL;
        // Three windows in the flange show the tape darker than through the plastic.
        if (scene.holes && radius > hub + 4 && radius < roll - 4) {
            for (int i = 0; i < 3; ++i) {
                if (Within(angle, 0.5 + i * 2 * std::numbers::pi / 3, 0.2))
                    level = 35;
            }
        }
        level += LayerShade(scene, radius - hub, angle);
        if (scene.spokes && OnSpoke(radius, angle, 5))
            level = FLANGE_LEVEL;
    }
    // Through an opaque flange's windows the roll shows, and beyond it the far flange.
    if (scene.windowsOnly && radius < flange && radius > hub) {
        bool inWindow = false;
        for (int i = 0; i < 3; ++i)
            inWindow = inWindow || Within(angle, 0.5 + i * 2 * std::numbers::pi / 3, 0.25);
        if (!inWindow || radius < hub + 3 || radius > flange - 8)
            level = FLANGE_LEVEL;
        else if (radius >= roll)
            level = 180;
    }
    if (radius < hub) {
        level = HUB_LEVEL;
        const double bore = scene.boreMm / 2;
        const bool keyway = std::abs(p.x) < bore * 0.25 && p.y < 0 && -p.y < bore * 1.35;
        if (radius < bore || (scene.boreMm > 0 && keyway))
            level = BACKGROUND_LEVEL;
    }
    // A label across the roll's outer edge, a quarter turn wide, printed with lines of text.
    if (scene.label && Within(angle, 2.2, 0.4) && radius > roll - 18 && radius < roll + 6) {
        level = 235;
        if (std::fmod(radius + 100, 5) < 1.5 && radius < roll + 2)
            level = 50;
    }
    // A soft glare over the flange and the roll.
    if (scene.glare) {
        const double gx = p.x - flange * 0.45, gy = p.y + flange * 0.35;
        level += 90 * std::exp(-(gx * gx + gy * gy) / (2 * std::pow(flange * 0.18, 2)));
    }
    return std::min(level, 255.0);
}

// One pass of a box blur along rows (dx 1) or columns.
void BoxBlur(std::vector<float> &levels, int width, int height, int radius, bool rows)
{
    const int lines = rows ? height : width, length = rows ? width : height;
    std::vector<float> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> float & {
            const int x = rows ? i : l, y = rows ? l : i;
            return levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)];
        };
        for (int i = 0; i < length; ++i)
            line[static_cast<std::size_t>(i)] = at(i);
        double sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += line[static_cast<std::size_t>(std::clamp(i, 0, length - 1))];
        for (int i = 0; i < length; ++i) {
            at(i) = static_cast<float>(sum / (2 * radius + 1));
            sum += line[static_cast<std::size_t>(std::min(i + radius + 1, length - 1))] -
                   line[static_cast<std::size_t>(std::max(i - radius, 0))];
        }
    }
}

} // namespace

GreyImage RenderReelPhoto(const ReelScene &scene)
{
    std::vector<float> levels(static_cast<std::size_t>(scene.width) *
                              static_cast<std::size_t>(scene.height));
    for (int y = 0; y < scene.height; ++y) {
        for (int x = 0; x < scene.width; ++x) {
            // Four samples a pixel smooth the rims as a lens does.
            double sum = 0;
            for (const double dy : {-0.25, 0.25})
                for (const double dx : {-0.25, 0.25})
                    sum += LevelAt(scene, ReelPlanePoint(scene, x + dx, y + dy), y + dy);
            levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(scene.width) +
                   static_cast<std::size_t>(x)] = static_cast<float>(sum / 4);
        }
    }
    if (scene.blurPixels > 0) {
        for (int pass = 0; pass < 2; ++pass) {
            BoxBlur(levels, scene.width, scene.height, scene.blurPixels, true);
            BoxBlur(levels, scene.width, scene.height, scene.blurPixels, false);
        }
    }
    std::mt19937 random(scene.seed);
    if (scene.jpegBlocks) {
        // Each 8 x 8 block keeps its mean and loses part of its detail, off by a level or two.
        std::uniform_real_distribution<float> offset(-2, 2);
        for (int by = 0; by < scene.height; by += 8) {
            for (int bx = 0; bx < scene.width; bx += 8) {
                const float shift = offset(random);
                for (int y = by; y < std::min(by + 8, scene.height); ++y)
                    for (int x = bx; x < std::min(bx + 8, scene.width); ++x)
                        levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(scene.width) +
                               static_cast<std::size_t>(x)] += shift;
            }
        }
    }
    std::normal_distribution<float> noise(0, static_cast<float>(scene.noise));
    GreyImage image{scene.width, scene.height, {}};
    image.levels.reserve(levels.size());
    for (const float level : levels) {
        const float noisy = scene.noise > 0 ? level + noise(random) : level;
        image.levels.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(noisy), 0L, 255L)));
    }
    return image;
}

Point ReelPointInPhoto(const ReelScene &scene, double radiusMm, double angle)
{
    const double x = radiusMm * std::cos(angle), y = radiusMm * std::sin(angle);
    const double c = std::cos(Radians(scene.tiltDegrees)), s = std::sin(Radians(scene.tiltDegrees));
    if (scene.cameraMm <= 0)
        return {scene.centre.x + x * scene.pixelsPerMm, scene.centre.y + y * c * scene.pixelsPerMm};
    const double focal = scene.pixelsPerMm * scene.cameraMm;
    const double depth = scene.cameraMm + y * s;
    return {scene.centre.x + focal * x / depth, scene.centre.y + focal * y * c / depth};
}

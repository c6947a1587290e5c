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

// The distance from the reel's centre, in mm, of what the photo shows at (u, v).
double RadiusSeenAt(const ReelScene &scene, double u, double v)
{
    const double x = u - scene.centre.x, y = v - scene.centre.y;
    const double c = std::cos(Radians(scene.tiltDegrees)), s = std::sin(Radians(scene.tiltDegrees));
    if (scene.cameraMm <= 0)
        return std::hypot(x / scene.pixelsPerMm, y / (scene.pixelsPerMm * c));
    const double focal = scene.pixelsPerMm * scene.cameraMm;
    const double reelY = y * scene.cameraMm / (focal * c - y * s);
    const double depth = scene.cameraMm + reelY * s;
    return std::hypot(x * depth / focal, reelY);
}

int LevelAt(const ReelScene &scene, double radius)
{
    if (radius < scene.hubMm / 2)
        return HUB_LEVEL;
    if (radius < scene.rollMm / 2)
        return ROLL_LEVEL;
    if (radius < scene.flangeMm / 2)
        return FLANGE_LEVEL;
    return BACKGROUND_LEVEL;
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
            int sum = 0;
            for (const double dy : {-0.25, 0.25})
                for (const double dx : {-0.25, 0.25})
                    sum += LevelAt(scene, RadiusSeenAt(scene, x + dx, y + dy));
            levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(scene.width) +
                   static_cast<std::size_t>(x)] = static_cast<float>(sum) / 4;
        }
    }
    if (scene.blurPixels > 0) {
        for (int pass = 0; pass < 2; ++pass) {
            BoxBlur(levels, scene.width, scene.height, scene.blurPixels, true);
            BoxBlur(levels, scene.width, scene.height, scene.blurPixels, false);
        }
    }
    std::mt19937 random(scene.seed);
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

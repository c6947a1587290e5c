/*
 * Sweeps drawn reel photos over reels, fills, cameras and hard cases, finds the three outlines
 * without a click, measures them, and compares column 4 (side) and column 0 (hub) and the chip
 * count with the scene's truth. Scene builds the common base of every photo, and each Variant then
 * only switches hard cases on. ReportDetection prints each refused photo and each count more than
 * 5 % off as it meets it, then the sums, and last calls ReportTiming, which times decoding a
 * 24-megapixel JPEG against the search on it.
 */
#include "DetectionSweep.h"

#include "AccuracyFigures.h"
#include "ChipEstimate.h"
#include "OutlineDetection.h"
#include "ReelPhotoImage.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A named change to a scene, applied after Scene and the camera are set, so that it only adds its
// hard case.
struct Variant {
    const char *name;
    std::function<void(ReelScene &)> setUp;
};

// Wall-clock time on the steady clock, which moves forward only, so a change to the system clock
// cannot make a run negative.
double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

// The roll fills `fill` of the room between the hub and 6 mm inside the flange, and the flange
// spans 80 % of the height; e.g. 178 mm, hub 50, fill 0.5 in 2250 px gives roll 50 + 0.5 × 122 =
// 111 mm at about 10.1 px/mm. The centre sits off the photo's centre by fractional pixels.
ReelScene Scene(double flangeMm, double hubMm, double fill, int width, int height)
{
    ReelScene scene;
    scene.width = width;
    scene.height = height;
    scene.flangeMm = flangeMm;
    scene.hubMm = hubMm;
    scene.rollMm = hubMm + fill * (flangeMm - 6 - hubMm);
    scene.pixelsPerMm = 0.8 * height / flangeMm;
    scene.centre = {width / 2.0 + 31.3, height / 2.0 - 17.7};
    scene.blurPixels = 2;
    scene.noise = 3;
    scene.boreMm = 13;
    return scene;
}

void ReportTiming()
{
    ReelScene scene = Scene(178, 60, 0.5, 6000, 4000);
    scene.label = scene.glare = scene.holes = scene.rimBand = true;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Encoded once, outside the runs, so each run decodes the same bytes.
    ReelPhotoImage(scene).convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 90);
    std::vector<double> decoding, finding;
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        const QImage decoded = QImage::fromData(jpeg, "JPEG");
        decoding.push_back(Milliseconds(start));
        const QImage rgb = decoded.convertToFormat(QImage::Format_RGB32);
        const GreyImage grey = MakeGreyImage(rgb.width(), rgb.height(), rgb.constBits(),
                                             static_cast<std::size_t>(rgb.bytesPerLine()));
        // The colour differences are made for the search alone, so they count as finding.
        start = std::chrono::steady_clock::now();
        // Converting to RGB32 and making the grey image lie outside both timings.
        const ColourDifferences colour =
            MakeColourDifferences(rgb.width(), rgb.height(), rgb.constBits(),
                                  static_cast<std::size_t>(rgb.bytesPerLine()));
        (void)FindReelOutlines(grey, {}, colour);
        finding.push_back(Milliseconds(start));
    }
    std::printf("a 24-megapixel photo on one core: decoding the JPEG %.0f ms, finding the "
                "outlines %.0f ms (medians of 3)\n",
                Median(decoding), Median(finding));
}

} // namespace

void ReportDetection()
{
    // Each entry switches on one hard case; the last switches on all six.
    const Variant variants[] = {
        {"plain", [](ReelScene &) {}},
        {"label", [](ReelScene &s) { s.label = true; }},
        {"glare", [](ReelScene &s) { s.glare = true; }},
        {"holes and windows", [](ReelScene &s) { s.holes = true; }},
        {"lip inside the rim", [](ReelScene &s) { s.rimBand = true; }},
        {"bench edge", [](ReelScene &s) { s.benchEdge = true; }},
        {"JPEG blocks", [](ReelScene &s) { s.jpegBlocks = true; }},
        {"all of them",
         [](ReelScene &s) {
             s.label = s.glare = s.holes = s.rimBand = s.benchEdge = s.jpegBlocks = true;
         }},
    };
    struct Reel {
        double flangeMm, hubMm;
    };
    const Reel reels[] = {{178, 50}, {178, 80}, {330, 100}};
    const double fills[] = {0.05, 0.5, 0.97};
    struct Camera {
        double tilt, distanceInFlanges;
    };
    // A distance of 0 leaves cameraMm at 0, which the other benches use for a distant camera; 1.6
    // flanges puts the camera close.
    const Camera cameras[] = {{10, 0}, {20, 1.6}};

    int photos = 0, found = 0, withinTargets = 0, beyondFivePercent = 0;
    std::vector<double> side, hub;
    // 3 reels × 3 fills × 2 cameras × 8 variants give 144 photos.
    for (const Reel &reel : reels) {
        for (const double fill : fills) {
            for (const Camera &camera : cameras) {
                for (const Variant &variant : variants) {
                    ReelScene scene = Scene(reel.flangeMm, reel.hubMm, fill, 3000, 2250);
                    scene.tiltDegrees = camera.tilt;
                    scene.cameraMm = camera.distanceInFlanges * reel.flangeMm;
                    variant.setUp(scene);
                    ++photos;
                    const FoundOutlines outlines = FindReelOutlines(RenderReelPhoto(scene));
                    ReelPoints points;
                    bool all = true;
                    // All three outlines must be found; points of a missed one are still copied,
                    // but the photo is then refused.
                    for (std::size_t o = 0; o < outlines.size(); ++o) {
                        all = all && outlines[o].Found();
                        points[o] = outlines[o].points;
                    }
                    const MeasureResult result = MeasureReel(points, scene.flangeMm);
                    const auto *m = std::get_if<ReelMeasurement>(&result);
                    // A refused photo adds nothing to side or hub, so medians and worst cases
                    // cover found photos only.
                    if (!all || !m) {
                        std::printf("  refused: %.0f mm reel, hub %.0f, fill %.2f, tilt %.0f, %s\n",
                                    reel.flangeMm, reel.hubMm, fill, camera.tilt, variant.name);
                        continue;
                    }
                    ++found;
                    // Half the gap between roll and hub diameters, e.g. (111 − 50) / 2 = 30.5 mm.
                    const double trueSide = (scene.rollMm - scene.hubMm) / 2;
                    const double sideError = 100 * (m->sideMm - trueSide) / trueSide;
                    const double hubError = 100 * (m->hubMm - scene.hubMm) / scene.hubMm;
                    side.push_back(sideError);
                    hub.push_back(hubError);
                    // The side target has a floor of 0.1 mm: for 30.5 mm, 1 % is 0.305 mm, but a
                    // 2.3 mm side gets 0.1 mm, not 0.023.
                    if (std::abs(m->sideMm - trueSide) <= std::max(0.01 * trueSide, 0.1) &&
                        std::abs(hubError) <= 1)
                        ++withinTargets;
                    const int trueCount = CountFor(scene.hubMm, trueSide);
                    // With a true count of 1000, a measured count 51 or more away is reported.
                    if (std::abs(CountFor(m->hubMm, m->sideMm) - trueCount) > 0.05 * trueCount) {
                        ++beyondFivePercent;
                        std::printf("  beyond 5 %%: %.0f mm reel, hub %.0f, fill %.2f, tilt %.0f, "
                                    "%s\n",
                                    reel.flangeMm, reel.hubMm, fill, camera.tilt, variant.name);
                    }
                }
            }
        }
    }
    // The percentages divide by all drawn photos, refused ones included.
    std::printf("outlines found without a click on %d of %d drawn photos (%.0f %%); column 4: "
                "median %.2f %%, worst %.2f %%; column 0: median %.2f %%, worst %.2f %%; within "
                "max(1 %%, 0.1 mm) and 1 %%: %d (%.0f %%); counts beyond 5 %%: %d\n",
                found, photos, 100.0 * found / photos, Median(Absolute(side)), Worst(side),
                Median(Absolute(hub)), Worst(hub), withinTargets, 100.0 * withinTargets / photos,
                beyondFivePercent);
    ReportTiming();
}

// How well a reel measures on its photo: drawn photos of reels of known size, clicked near
// their rims the way a hand clicks, measured as the dialog measures, compared with the truth;
// then found without a click on photos with every hard case. Prints medians and worst cases,
// and how often the counts over the range of column 4 the photo supports hold the true count;
// docs/measuring.md quotes them. `measure_accuracy_bench clicks` leaves the search out,
// `measure_accuracy_bench search` the clicks.

#include "AccuracyFigures.h"
#include "ChipEstimate.h"
#include "CountsOverSide.h"
#include "DetectionSweep.h"
#include "ReelMeasurement.h"
#include "ReelPhoto.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

struct Reel {
    double flangeMm, hubMm;
    int width, height;
};

struct Trial {
    int points;
    double clickError; // px, each way
    bool snap;
};

struct Errors {
    std::vector<double> side;  // column 4, percent
    std::vector<double> count; // percent
    int truthAmongCounts = 0;
    int farFromATurn = 0; // the truth more than 4 photo pixels from a whole turn
    int singleWhereFar = 0;
};

// The columns CountFor counts with, column 4 left to vary.
ReelRecordTable::Params PaperTape(double hubMm)
{
    return {hubMm, 0, 1.31, 4.0, 0, 1.0};
}

// Clicks `count` points spread around each rim, as a hand spreads them, each off by up to
// `error` pixels; snapped one after another as the dialog snaps them.
ReelPoints Click(const ReelScene &scene, const GreyImage &photo, const Trial &trial,
                 std::mt19937 &random, std::vector<double> &clickTimes)
{
    std::uniform_real_distribution<double> unit(0, 1);
    const double radii[] = {scene.flangeMm / 2, scene.rollMm / 2, scene.hubMm / 2};
    ReelPoints points;
    ReelFits fits;
    for (std::size_t o = 0; o < points.size(); ++o) {
        const double phase = unit(random) * 2 * std::numbers::pi;
        for (int i = 0; i < trial.points; ++i) {
            const double spread = 2 * std::numbers::pi / trial.points;
            const double angle = phase + spread * i + (unit(random) - 0.5) * spread * 0.4;
            const Point rim = ReelPointInPhoto(scene, radii[o], angle);
            const double r = trial.clickError * std::sqrt(unit(random));
            const double a = unit(random) * 2 * std::numbers::pi;
            const Point click{rim.x + r * std::cos(a), rim.y + r * std::sin(a)};
            if (!trial.snap) {
                points[o].push_back(click);
                continue;
            }
            const auto start = std::chrono::steady_clock::now();
            points[o].push_back(SnapReelPoint(photo, points, fits, click));
            fits[o] = FitOutline(points[o]);
            clickTimes.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    return points;
}

void Report(const char *title, const Errors &errors)
{
    std::printf("%-58s column 4: median %.2f %%, worst %.2f %%; count: median %.2f %%, "
                "worst %.2f %% (%zu measurements)\n",
                title, Median(Absolute(errors.side)), Worst(errors.side),
                Median(Absolute(errors.count)), Worst(errors.count), errors.side.size());
    std::printf("%-58s true turns among the counts': %d of %zu; one count where the truth lies "
                "over 4 px from a turn: %d of %d\n",
                "", errors.truthAmongCounts, errors.side.size(), errors.singleWhereFar,
                errors.farFromATurn);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string only = argc > 1 ? argv[1] : "";
    if (only == "search") {
        ReportDetection();
        return 0;
    }
    const bool withSearch = only != "clicks";
    const Reel reels[] = {
        {178, 50, 4000, 3000},
        {178, 80, 6000, 4000},
        {330, 60, 4000, 3000},
        {330, 100, 6000, 4000},
    };
    const double fills[] = {0.1, 0.5, 0.97}; // of the room between hub and flange
    const Trial trials[] = {{5, 10, true}, {5, 3, false}, {6, 10, true}};
    const double distantTilts[] = {0, 5, 10, 15, 20, 25};
    const double closeTilts[] = {0, 10, 20};

    std::map<std::string, Errors> results;
    std::vector<double> clickTimes24mp;
    std::mt19937 random(2026);
    int failures = 0;
    const auto measure = [&](const ReelScene &scene, const std::string &group) {
        const GreyImage photo = RenderReelPhoto(scene);
        const double trueSide = (scene.rollMm - scene.hubMm) / 2;
        const int trueCount = CountFor(scene.hubMm, trueSide);
        for (const Trial &trial : trials) {
            for (int repeat = 0; repeat < 3; ++repeat) {
                std::vector<double> times;
                const ReelPoints points = Click(scene, photo, trial, random, times);
                if (scene.width * scene.height >= 24'000'000)
                    clickTimes24mp.insert(clickTimes24mp.end(), times.begin(), times.end());
                const MeasureResult result = MeasureReel(points, scene.flangeMm);
                const auto *m = std::get_if<ReelMeasurement>(&result);
                if (!m) {
                    ++failures;
                    continue;
                }
                const std::string key = group + ", " + std::to_string(trial.points) + " points, " +
                                        (trial.snap ? "snapping, clicks within 10 px"
                                                    : "no snapping, clicks within 3 px");
                Errors &errors = results[key];
                errors.side.push_back(100 * (m->sideMm - trueSide) / trueSide);
                errors.count.push_back(100.0 * (CountFor(m->hubMm, m->sideMm) - trueCount) /
                                       trueCount);
                const std::vector<int> counts =
                    CountsOverSide(PaperTape(m->hubMm), m->sideLowMm, m->sideHighMm);
                // The true count is among them where its turns are: a hub measured a little
                // off changes every count by a few chips but not the turns.
                const auto turnsAt = [](double hubMm, double sideMm) {
                    ReelRecordTable::Params param = PaperTape(hubMm);
                    param[PARAM_SIDE_THICKNESS] = sideMm;
                    return EstimateChipCount(param).estimate.steps;
                };
                const int trueTurns = turnsAt(scene.hubMm, trueSide);
                errors.truthAmongCounts += trueTurns >= turnsAt(m->hubMm, m->sideLowMm) &&
                                           trueTurns <= turnsAt(m->hubMm, m->sideHighMm);
                const double fourPixels = 4 / scene.pixelsPerMm;
                if (CountsOverSide(PaperTape(scene.hubMm), trueSide - fourPixels,
                                   trueSide + fourPixels)
                        .size() == 1) {
                    ++errors.farFromATurn;
                    errors.singleWhereFar += counts.size() == 1;
                }
            }
        }
    };

    for (const Reel &reel : reels) {
        for (const double fill : fills) {
            ReelScene scene;
            scene.width = reel.width;
            scene.height = reel.height;
            scene.flangeMm = reel.flangeMm;
            scene.hubMm = reel.hubMm;
            scene.rollMm = reel.hubMm + fill * (reel.flangeMm - 6 - reel.hubMm);
            scene.pixelsPerMm = 0.85 * reel.height / reel.flangeMm;
            scene.centre = {reel.width / 2.0 + 37.3, reel.height / 2.0 - 21.7};
            scene.blurPixels = 2;
            scene.noise = 3;
            for (const double tilt : distantTilts) {
                scene.tiltDegrees = tilt;
                scene.cameraMm = 0;
                measure(scene,
                        tilt <= 15 ? "distant camera, tilt 0-15" : "distant camera, tilt 20-25");
            }
            for (const double tilt : closeTilts) {
                scene.tiltDegrees = tilt;
                scene.cameraMm = 1.5 * reel.flangeMm;
                measure(scene, "close camera (1.5 flange diameters away), tilt 0-20");
            }
        }
    }
    for (const auto &[title, errors] : results)
        Report(title.c_str(), errors);
    std::sort(clickTimes24mp.begin(), clickTimes24mp.end());
    std::printf("snapping and fitting one click on a 24-megapixel photo: median %.3f ms, worst "
                "%.3f ms (%zu clicks)\n",
                Median(clickTimes24mp), clickTimes24mp.empty() ? 0 : clickTimes24mp.back(),
                clickTimes24mp.size());
    std::printf("measurements that failed: %d\n", failures);
    if (withSearch)
        ReportDetection();
}

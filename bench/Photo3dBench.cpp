// How well reels measure on photos rendered in 3D, where the flanges have a thickness, the tape
// lies behind the near one and the hub stands proud of it, seen by a phone's camera close by:
// outlines found without a click and measured, and the rims' exact projected points measured,
// each as one plane and corrected for the rims' depths by the focal length in the photo's EXIF,
// against the rendered reel's truth. Prints each photo and the sums; docs/benchmarks.md
// quotes them. The photos are rendered into the cache first where missing or out of date, or
// read from the folder given.

#include "AccuracyFigures.h"
#include "MeasuringPhoto.h"
#include "OutlineDetection.h"
#include "ReelMeasurement.h"
#include "ReelRender.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Tally {
    int photos = 0;
    int refused = 0;
    int withinTargets = 0;     // column 4 within max(1 %, 0.1 mm) and column 0 within 1 %
    int beyondFivePercent = 0; // counts more than 5 % off
    std::vector<double> side;  // column 4, percent
    std::vector<double> hub;   // column 0, percent
};

// What one measurement adds to the tally, as one line's text.
std::string Add(Tally &tally, const ReelRender &render, const MeasureResult &result)
{
    ++tally.photos;
    const auto *m = std::get_if<ReelMeasurement>(&result);
    if (!m) {
        ++tally.refused;
        return "refused";
    }
    const double sideError = 100 * (m->sideMm - render.sideMm) / render.sideMm;
    const double hubError = 100 * (m->hubMm - render.hubMm) / render.hubMm;
    tally.side.push_back(sideError);
    tally.hub.push_back(hubError);
    if (std::abs(m->sideMm - render.sideMm) <= std::max(0.01 * render.sideMm, 0.1) &&
        std::abs(hubError) <= 1)
        ++tally.withinTargets;
    const int trueCount = CountFor(render.hubMm, render.sideMm);
    const bool beyond = std::abs(CountFor(m->hubMm, m->sideMm) - trueCount) > 0.05 * trueCount;
    tally.beyondFivePercent += beyond;
    char text[96];
    std::snprintf(text, sizeof text, "col 4 %+6.2f %% (%+5.2f mm), col 0 %+6.2f %%%s", sideError,
                  m->sideMm - render.sideMm, hubError, beyond ? ", count beyond 5 %" : "");
    return text;
}

void PrintSum(const char *title, const Tally &tally)
{
    const double photos = std::max(tally.photos, 1);
    std::printf("%s: within max(1 %%, 0.1 mm) and 1 %%: %d of %d (%.0f %%); refused: %d (%.0f "
                "%%); counts beyond 5 %%: %d; column 4: median %.2f %%, worst %.2f %%; column 0: "
                "median %.2f %%, worst %.2f %%\n",
                title, tally.withinTargets, tally.photos, 100 * tally.withinTargets / photos,
                tally.refused, 100 * tally.refused / photos, tally.beyondFivePercent,
                Median(Absolute(tally.side)), Worst(tally.side), Median(Absolute(tally.hub)),
                Worst(tally.hub));
}

std::string CacheFolder()
{
    const char *cache = std::getenv("XDG_CACHE_HOME");
    const char *home = std::getenv("HOME");
    const std::filesystem::path base = cache && *cache
                                           ? std::filesystem::path(cache)
                                           : std::filesystem::path(home ? home : ".") / ".cache";
    return (base / "korlavo-reel-renders").string();
}

// Renders what is missing or out of date; the generator leaves the rest as it is.
bool RenderInto(const std::string &folder)
{
    const std::string command =
        std::string("'") + PYTHON3_PATH + "' '" + REEL_RENDERS_SCRIPT + "' --out '" + folder + "'";
    std::printf("rendering into %s where needed (povray, a few minutes the first time)\n",
                folder.c_str());
    std::fflush(stdout);
    return std::system(command.c_str()) == 0;
}

// The outlines found without a click, or nothing when one is missing.
std::optional<ReelPoints> FoundPoints(const MeasuringPhoto &photo)
{
    const FoundOutlines found = FindReelOutlines(photo.grey, {}, photo.colour);
    ReelPoints points;
    for (std::size_t o = 0; o < found.size(); ++o) {
        if (!found[o].Found())
            return std::nullopt;
        points[o] = found[o].points;
    }
    return points;
}

MeasureResult MeasureFound(const std::optional<ReelPoints> &points, double flangeMm,
                           const CameraView &camera = {})
{
    if (!points)
        return MeasureFailure{MeasureProblem::TooFewPoints, ReelOutline::Flange};
    return MeasureReel(*points, flangeMm, camera);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [folder of rendered photos]\n", argv[0]);
        return 2;
    }
    const std::string folder = argc == 2 ? argv[1] : CacheFolder();
    if (argc == 1 && !RenderInto(folder)) {
        std::fprintf(stderr, "rendering failed; povray and python3-pil are needed\n");
        return 1;
    }
    Tally detected, exactFlat, exactCorrected, detectedCorrected;
    for (const std::string &truthPath : ReelRenderTruthFiles(folder)) {
        std::string error;
        const auto render = ReadReelRender(truthPath, error);
        if (!render) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const auto photo = LoadMeasuringPhoto(QString::fromStdString(render->photoPath));
        if (!photo) {
            std::fprintf(stderr, "cannot read %s\n", render->photoPath.c_str());
            return 1;
        }
        std::printf("%s: %3.0f mm reel, hub %3.0f, side %5.1f mm, %-12s tilt %4.1f\n",
                    render->name.c_str(), render->flangeMm, render->hubMm, render->sideMm,
                    render->plastic.c_str(), render->tiltDegrees);
        const CameraView camera = photo->Camera();
        if (!camera.focal35mm)
            std::printf("  no focal length in the photo's EXIF: corrected as one plane\n");
        const auto found = FoundPoints(*photo);
        const double flangeMm = render->flangeMm;
        std::printf("  found without a click:              %s\n",
                    Add(detected, *render, MeasureFound(found, flangeMm)).c_str());
        std::printf("  exact rim points, flat:             %s\n",
                    Add(exactFlat, *render, MeasureReel(render->rimPoints, flangeMm)).c_str());
        std::printf(
            "  exact rim points, depth-corrected:  %s\n",
            Add(exactCorrected, *render, MeasureReel(render->rimPoints, flangeMm, camera)).c_str());
        std::printf("  found, depth-corrected:             %s\n",
                    Add(detectedCorrected, *render, MeasureFound(found, flangeMm, camera)).c_str());
    }
    PrintSum("found without a click", detected);
    PrintSum("exact rim points, flat", exactFlat);
    PrintSum("exact rim points, depth-corrected", exactCorrected);
    PrintSum("found without a click, depth-corrected", detectedCorrected);
}

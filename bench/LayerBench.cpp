// How well the tape's layers measure on drawn photos whose rings have a known period: periods of
// 4 to 25 photo pixels, tilts up to 30°, paper and embossed tape, seen through a clear flange
// with spokes, a label and glare or only through an opaque flange's windows, from a distant
// camera and a close one, blurred, noisy and saved as JPEG; then photos whose rings are finer
// than 4 pixels or absent, which must be refused. The outlines are the drawn rims, so that the
// layers alone are measured; a second figure takes the outlines the search finds. Last, the time
// on a 24-megapixel photo against the outlines' search. docs/benchmarks.md quotes the figures.

#include "AccuracyFigures.h"
#include "LayerPeriod.h"
#include "OutlineDetection.h"
#include "ReelPhotoImage.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <numbers>
#include <vector>

namespace {

// Processor time, which other work on a busy machine does not stretch.
double Milliseconds(std::clock_t since)
{
    // Clock ticks since the start, turned into milliseconds through CLOCKS_PER_SEC.
    return 1000.0 * double(std::clock() - since) / CLOCKS_PER_SEC;
}

// The photo as a phone saves it: a JPEG of quality 85, read back.
GreyImage AsJpeg(const GreyImage &photo)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    GreyImageToQImage(photo).save(&buffer, "JPEG", 85);
    // Read back as RGB32 before MakeGreyImage takes its rows by bytesPerLine, so the layer search
    // sees the JPEG's blocks.
    const QImage decoded = QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_RGB32);
    return MakeGreyImage(decoded.width(), decoded.height(), decoded.constBits(),
                         static_cast<std::size_t>(decoded.bytesPerLine()));
}

// 48 points evenly spaced on each drawn rim, flange, roll and hub in the order of ReelPoints, so
// the outlines carry no error of their own. std::get throws if MeasureReel gives anything but a
// ReelMeasurement, which ends the run.
ReelMeasurement MeasuredOnItsRims(const ReelScene &scene)
{
    ReelPoints points;
    const double radii[] = {scene.flangeMm / 2, scene.rollMm / 2, scene.hubMm / 2};
    for (std::size_t o = 0; o < points.size(); ++o) {
        for (int i = 0; i < 48; ++i)
            points[o].push_back(ReelPointInPhoto(scene, radii[o], 2 * std::numbers::pi * i / 48));
    }
    return std::get<ReelMeasurement>(MeasureReel(points, scene.flangeMm));
}

// The outlines the search finds; nothing where it misses one.
std::optional<ReelMeasurement> MeasuredOnFoundOutlines(const GreyImage &photo,
                                                       const ReelScene &scene)
{
    const FoundOutlines found = FindReelOutlines(photo);
    ReelPoints points;
    ReelFits fits;
    // The search's fits go to MeasureReel along with the points; one missed outline gives nothing.
    for (std::size_t o = 0; o < found.size(); ++o) {
        if (!found[o].Found())
            return std::nullopt;
        points[o] = found[o].points;
        fits[o] = found[o].fit;
    }
    const MeasureResult result = MeasureReel(points, fits, scene.flangeMm);
    if (const auto *m = std::get_if<ReelMeasurement>(&result))
        return *m;
    return std::nullopt;
}

// flangeMm keeps the ReelScene default, which pixelsPerMm already uses. layerMm turns the wanted
// period in photo pixels into millimetres through the scale. The roll cycles through 110, 150 and
// 170 mm with the index, and the seed follows the index, so each photo gets its own noise.
ReelScene Scene(double pixels, double tilt, bool embossed, bool windowsOnly, bool close, int index)
{
    ReelScene scene;
    scene.width = 2000;
    scene.height = 1500;
    scene.pixelsPerMm = 0.8 * scene.height / scene.flangeMm;
    scene.centre = {scene.width / 2.0 + 31.3, scene.height / 2.0 - 17.7};
    const double rolls[] = {110, 150, 170};
    scene.rollMm = rolls[index % 3];
    scene.layerMm = pixels / scene.pixelsPerMm;
    scene.tiltDegrees = tilt;
    scene.cameraMm = close ? 1.6 * scene.flangeMm : 0;
    scene.embossed = embossed;
    scene.windowsOnly = windowsOnly;
    // Seen only through an opaque flange's windows, the photo has no spokes, label or glare.
    scene.spokes = scene.label = scene.glare = !windowsOnly;
    scene.boreMm = 13;
    scene.blurPixels = 1;
    scene.noise = 3;
    scene.seed = static_cast<unsigned>(index + 1);
    return scene;
}

struct Tally {
    int photos = 0;
    int within3 = 0;
    int beyond10 = 0;
    int refused = 0;
    // Refused photos add no error, so the median and worst describe measured photos only.
    std::vector<double> errors; // percent, of those measured
};

// The error is in percent of the truth: a measured 0.103 mm against 0.1 mm gives +3 %, still
// within 3 %, while +10.5 % counts as beyond 10.
void Count(Tally &tally, const LayerResult &result, double trueMm)
{
    ++tally.photos;
    const auto *period = std::get_if<LayerPeriod>(&result);
    if (!period) {
        ++tally.refused;
        return;
    }
    const double error = 100 * (period->layerMm - trueMm) / trueMm;
    tally.errors.push_back(error);
    tally.within3 += std::abs(error) <= 3;
    tally.beyond10 += std::abs(error) > 10;
}

// max(1, photos) keeps an empty tally from dividing by zero; its median and worst then print as 0.
void Report(const char *title, const Tally &t)
{
    std::printf("%-44s %3d photos: within 3 %% %3d (%.0f %%), refused %3d (%.0f %%), more than "
                "10 %% off %d; error median %.2f %%, worst %.2f %%\n",
                title, t.photos, t.within3, 100.0 * t.within3 / std::max(1, t.photos), t.refused,
                100.0 * t.refused / std::max(1, t.photos), t.beyond10, Median(Absolute(t.errors)),
                Worst(t.errors));
}

void ReportTiming()
{
    ReelScene scene;
    scene.width = 6000;
    scene.height = 4000;
    scene.pixelsPerMm = 0.8 * scene.height / scene.flangeMm;
    scene.centre = {3031.3, 1982.3};
    scene.layerMm = 0.8;
    scene.label = scene.glare = scene.spokes = true;
    scene.boreMm = 13;
    scene.blurPixels = 2;
    scene.noise = 3;
    const GreyImage photo = AsJpeg(RenderReelPhoto(scene));
    // The rims are measured once, outside the runs, so the layers' time leaves the outlines out.
    const ReelMeasurement measurement = MeasuredOnItsRims(scene);
    std::vector<double> finding, layers;
    for (int run = 0; run < 3; ++run) {
        std::clock_t start = std::clock();
        (void)FindReelOutlines(photo);
        finding.push_back(Milliseconds(start));
        start = std::clock();
        (void)MeasureLayerPeriod(photo, measurement);
        layers.push_back(Milliseconds(start));
    }
    std::printf("a 24-megapixel photo, processor time: the layers %.0f ms, the outlines' search "
                "%.0f ms (medians of 3)\n",
                Median(layers), Median(finding));
}

} // namespace

int main()
{
    // Periods in photo pixels; 4 px is tallied apart from 5 px and up.
    const double periods[] = {4, 5, 6, 8, 10, 13, 16, 20, 25};
    const double tilts[] = {0, 10, 20, 30};
    // A photo of 5 px or more counts three times, once overall, once by tape and once by flange; a
    // 4 px photo counts only in fourPixels.
    Tally fivePixelsOrMore, fourPixels, paper, embossed, windows, clear, found;
    int searched = 0, outlinesFound = 0;
    int index = 0;
    for (const double pixels : periods) {
        for (const double tilt : tilts) {
            for (const bool isEmbossed : {false, true}) {
                for (const bool windowsOnly : {false, true}) {
                    // The index counts photos with windowsOnly innermost, so index / 2 flips with
                    // isEmbossed: indices 0 and 1 are distant, 2 and 3 close, 4 and 5 distant
                    // again.
                    const bool close = index / 2 % 2 == 1;
                    const ReelScene scene =
                        Scene(pixels, tilt, isEmbossed, windowsOnly, close, index++);
                    const GreyImage photo = AsJpeg(RenderReelPhoto(scene));
                    const LayerResult result = MeasureLayerPeriod(photo, MeasuredOnItsRims(scene));
                    Count(pixels >= 5 ? fivePixelsOrMore : fourPixels, result, scene.layerMm);
                    if (pixels >= 5) {
                        Count(isEmbossed ? embossed : paper, result, scene.layerMm);
                        Count(windowsOnly ? windows : clear, result, scene.layerMm);
                    }
                    const auto *period = std::get_if<LayerPeriod>(&result);
                    // Each photo of 5 px or more that is refused or more than 3 % off is printed
                    // with its rays, or with the refusal's reason, pixels and spread.
                    if (pixels >= 5 &&
                        (!period || std::abs(period->layerMm / scene.layerMm - 1) > 0.03)) {
                        const auto *refused = std::get_if<LayerRefused>(&result);
                        std::printf("  %s: %.0f px, tilt %.0f, %s, %s, %s camera: ",
                                    period ? "off" : "refused", pixels, tilt,
                                    isEmbossed ? "embossed" : "paper",
                                    windowsOnly ? "windows only" : "clear flange",
                                    close ? "close" : "distant");
                        if (period)
                            std::printf("%.2f %% on %d rays\n",
                                        100 * (period->layerMm / scene.layerMm - 1), period->rays);
                        else
                            std::printf("reason %d, %d rays, %.1f px, spread %.1f %%\n",
                                        static_cast<int>(refused->reason), refused->rays,
                                        refused->pixels, 100 * refused->spreadShare);
                    }
                    // The search runs only behind a clear flange with rings of 5 px or more. A
                    // search that misses an outline counts in `found` as a refusal through an
                    // empty LayerRefused.
                    if (!windowsOnly && pixels >= 5) {
                        const auto measured = MeasuredOnFoundOutlines(photo, scene);
                        ++searched;
                        outlinesFound += measured.has_value();
                        Count(found,
                              measured ? MeasureLayerPeriod(photo, *measured)
                                       : LayerResult{LayerRefused{}},
                              scene.layerMm);
                    }
                }
            }
        }
    }
    Report("rings of 5 to 25 px", fivePixelsOrMore);
    Report("  paper tape", paper);
    Report("  embossed tape", embossed);
    Report("  through a clear flange", clear);
    Report("  only through windows", windows);
    Report("rings of 4 px", fourPixels);
    Report("clear flange, outlines found by the search", found);
    std::printf("  the search found the three outlines on %d of %d\n", outlinesFound, searched);

    Tally finer;
    int measuredFiner = 0;
    // The index carries on from the first sweep, so rolls, seeds and cameras continue its cycle. 4
    // × 4 × 2 × 2 = 64 photos.
    for (const double pixels : {0.0, 2.0, 3.0, 3.5}) {
        for (const double tilt : tilts) {
            for (const bool isEmbossed : {false, true}) {
                for (const bool windowsOnly : {false, true}) {
                    const ReelScene scene =
                        Scene(pixels, tilt, isEmbossed, windowsOnly, index / 2 % 2 == 1, index);
                    ++index;
                    const GreyImage photo = AsJpeg(RenderReelPhoto(scene));
                    const LayerResult result = MeasureLayerPeriod(photo, MeasuredOnItsRims(scene));
                    ++finer.photos;
                    // Only refusals are wanted here: any period counts as measured, and no errors
                    // are kept.
                    if (std::holds_alternative<LayerRefused>(result))
                        ++finer.refused;
                    else
                        ++measuredFiner;
                }
            }
        }
    }
    std::printf("rings of 3.5 px or finer, or none: %d photos, refused %d, measured %d\n",
                finer.photos, finer.refused, measuredFiner);
    // Timed last, after all the accuracy figures are printed.
    ReportTiming();
}

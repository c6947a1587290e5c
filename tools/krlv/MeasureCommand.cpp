#include "MeasureCommand.h"

#include "JsonWriter.h"
#include "KrlvExit.h"
#include "Messages.h"
#include "NumberText.h"
#include "OutlineDetection.h"
#include "PhotoArgument.h"
#include "ReelMeasurement.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

namespace {

constexpr const char *kOutlineOptions[REEL_OUTLINE_COUNT] = {"--flange", "--roll", "--hub"};
// More points than anyone clicks or a script needs; beyond, the command line is refused.
constexpr std::size_t MAX_MEASURE_POINTS = 1000;

std::string OutlineName(ReelOutline outline)
{
    switch (outline) {
    case ReelOutline::Flange:
        return Tr("flange");
    case ReelOutline::Roll:
        return Tr("roll");
    case ReelOutline::Hub:
        break;
    }
    return Tr("hub");
}

struct MeasureArguments {
    std::string photo;
    ReelPoints points;
    std::array<bool, REEL_OUTLINE_COUNT> given{};
    std::optional<double> flangeMm;
    bool snap = false;
    bool json = false;
    bool autoFind = false; // outlines not given are found on the photo
};

// "X,Y" with two finite numbers.
std::optional<Point> ReadPoint(const std::string &text)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto x = ReadNumberStrictly(std::string_view(text).substr(0, comma));
    const auto y = ReadNumberStrictly(std::string_view(text).substr(comma + 1));
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y))
        return std::nullopt;
    return Point{*x, *y};
}

std::optional<MeasureArguments> ParseMeasureArguments(const std::vector<std::string> &args)
{
    MeasureArguments parsed;
    std::vector<Point> *current = nullptr;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg.starts_with("--")) {
            current = nullptr;
            bool outline = false;
            for (int o = 0; o < REEL_OUTLINE_COUNT; ++o) {
                if (arg == kOutlineOptions[o]) {
                    current = &parsed.points[static_cast<std::size_t>(o)];
                    parsed.given[static_cast<std::size_t>(o)] = true;
                    outline = true;
                }
            }
            if (outline)
                continue;
            if (arg == "--snap") {
                parsed.snap = true;
            } else if (arg == "--auto") {
                parsed.autoFind = true;
            } else if (arg == "--json") {
                parsed.json = true;
            } else if (arg == "--flange-mm" && i + 1 < args.size()) {
                parsed.flangeMm = ReadNumberStrictly(args[++i]);
                if (!parsed.flangeMm || !std::isfinite(*parsed.flangeMm))
                    return std::nullopt;
            } else {
                return std::nullopt;
            }
        } else if (current) {
            const auto point = ReadPoint(arg);
            if (!point || current->size() == MAX_MEASURE_POINTS)
                return std::nullopt;
            current->push_back(*point);
        } else if (parsed.photo.empty() && !arg.empty()) {
            parsed.photo = arg;
        } else {
            return std::nullopt;
        }
    }
    for (int o = 0; o < REEL_OUTLINE_COUNT; ++o) {
        const bool given = parsed.given[static_cast<std::size_t>(o)];
        if ((!given && !parsed.autoFind) ||
            (given && parsed.points[static_cast<std::size_t>(o)].empty()))
            return std::nullopt;
    }
    if (parsed.photo.empty() || !parsed.flangeMm)
        return std::nullopt;
    return parsed;
}

std::string FailureText(const MeasureFailure &failure)
{
    const std::string outline = OutlineName(failure.outline);
    switch (failure.problem) {
    case MeasureProblem::TooFewPoints:
        return Tr("the %1 needs at least %2 points", {outline, std::to_string(MIN_CIRCLE_POINTS)});
    case MeasureProblem::PointsOnOneLine:
        return Tr("the points of the %1 lie on one line", {outline});
    case MeasureProblem::NoEllipse:
        return Tr("the points of the %1 lie on no ellipse", {outline});
    case MeasureProblem::NotNested:
        return Tr(
            "the %1 does not lie inside the %2",
            {outline, OutlineName(failure.outline == ReelOutline::Hub ? ReelOutline::Roll
                                                                      : ReelOutline::Flange)});
    case MeasureProblem::FlangeNotPositive:
        break;
    }
    return Tr("the flange diameter must be above 0 mm");
}

int Fail(const std::string &message)
{
    std::cerr << "krlv: " << message << '\n';
    return KRLV_EXIT_FAILURE;
}

} // namespace

int MeasureCommand(const std::vector<std::string> &args)
{
    const auto parsed = ParseMeasureArguments(args);
    if (!parsed)
        return KRLV_EXIT_USAGE;
    const auto photo = LoadPhotoArgument(parsed->photo);
    if (!photo)
        return KRLV_EXIT_FAILURE;
    const GreyImage &grey = photo->grey;
    for (int o = 0; o < REEL_OUTLINE_COUNT; ++o) {
        for (const Point &p : parsed->points[static_cast<std::size_t>(o)]) {
            if (!(p.x >= 0 && p.y >= 0 && p.x <= grey.width - 1 && p.y <= grey.height - 1))
                return Fail(Tr("the point %1 of the %2 lies outside the photo (%3 pixels)",
                               {ShortestNumber(p.x) + "," + ShortestNumber(p.y),
                                OutlineName(static_cast<ReelOutline>(o)),
                                std::to_string(grey.width) + "x" + std::to_string(grey.height)}));
        }
    }
    ReelPoints points = parsed->snap ? SnapReelPoints(grey, parsed->points) : parsed->points;
    if (!std::all_of(parsed->given.begin(), parsed->given.end(),
                     [](bool given) { return given; })) {
        // What the support figures do not back is refused, never measured.
        const FoundOutlines found = FindReelOutlines(grey);
        for (int o = 0; o < REEL_OUTLINE_COUNT; ++o) {
            const auto index = static_cast<std::size_t>(o);
            if (parsed->given[index])
                continue;
            if (!found[index].Found())
                return Fail(Tr("the %1 was not found on the photo; give its points",
                               {OutlineName(static_cast<ReelOutline>(o))}));
            points[index] = found[index].points;
        }
    }
    const MeasureResult result = MeasureReel(points, *parsed->flangeMm);
    if (const auto *failure = std::get_if<MeasureFailure>(&result))
        return Fail(FailureText(*failure));
    const auto &m = std::get<ReelMeasurement>(result);
    // What is not finite would be no JSON number and no size.
    for (const double value : {m.hubMm, m.sideMm, m.rollMm, m.mmPerPixel}) {
        if (!std::isfinite(value))
            return Fail(Tr("the points and the flange diameter give no finite sizes"));
    }
    if (parsed->json) {
        JsonWriter json;
        json.BeginObject();
        for (const auto &[key, value] : {std::pair{"p0", m.hubMm}, std::pair{"p4", m.sideMm},
                                         std::pair{"roll_mm", m.rollMm},
                                         std::pair{"mm_per_px", m.mmPerPixel}}) {
            json.Key(key);
            json.Number(value);
        }
        json.EndObject();
        std::cout << json.Text() << '\n';
    } else {
        std::cout << "p0=" << ShortestNumber(m.hubMm) << " p4=" << ShortestNumber(m.sideMm)
                  << " roll_mm=" << ShortestNumber(m.rollMm)
                  << " mm_per_px=" << ShortestNumber(m.mmPerPixel) << '\n';
    }
    return 0;
}

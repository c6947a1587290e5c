/*
 * Measures a reel on its photo from points the user gives on its flange, roll and hub outlines,
 * given in photo pixels, plus the flange diameter in millimetres. The arguments are parsed and
 * checked first, then the photo is loaded and every point is checked to lie on it. The points are
 * optionally snapped, and circles or ellipses are fitted to them. With --auto, outlines not given
 * are searched for around the given ones. MeasureReel turns the fits into sizes, optionally
 * followed by a chip count (--tape) and the tape's layer period (--layers), printed as key=value
 * text or as one JSON object.
 */
#include "MeasureCommand.h"

#include "ChipEstimate.h"
#include "CommandArguments.h"
#include "CountsOverSide.h"
#include "JsonWriter.h"
#include "KrlvExit.h"
#include "LayerPeriod.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "NumberText.h"
#include "OutlineDetection.h"
#include "PhotoArgument.h"
#include "ReelFaultText.h"
#include "ReelMeasurement.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

namespace {

// Index o stands both for this option and for static_cast<ReelOutline>(o) elsewhere in the file,
// so the order here has to follow ReelOutline's order.
constexpr const char *kOutlineOptions[REEL_OUTLINE_COUNT] = {"--flange", "--roll", "--hub"};
// More points than anyone clicks or a script needs; beyond, the command line is refused.
constexpr std::size_t MAX_MEASURE_POINTS = 1000;

// Hub breaks out to the final return, so every path returns a name, and a value outside the three
// cases is named as the hub too.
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

// points and given are indexed by outline. given[o] is true only when that outline's option was on
// the command line; with --auto the others stay empty until found.
struct MeasureArguments {
    std::string photo;
    ReelPoints points;
    std::array<bool, REEL_OUTLINE_COUNT> given{};
    std::optional<double> flangeMm;
    bool snap = false;
    bool json = false;
    bool autoFind = false; // outlines not given are found on the photo
    bool layers = false;   // the tape's layers are measured between the hub and the roll
    // --tape P2 P3 P5: the chip thickness, the chip pitch and the remaining ratio, to count
    std::optional<std::array<double, 3>> tape;
};

// "X,Y" with two finite numbers.
std::optional<Point> ReadPoint(const std::string &text)
{
    // Splits at the first comma: "12.5,40" gives 12.5 and 40, while a text without a comma, or
    // with a NaN or infinite part, gives nothing.
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto x = ReadNumberStrictly(std::string_view(text).substr(0, comma));
    const auto y = ReadNumberStrictly(std::string_view(text).substr(comma + 1));
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y))
        return std::nullopt;
    return Point{*x, *y};
}

// Every refusal here returns nullopt, which MeasureCommand turns into KRLV_EXIT_USAGE. There is no
// separate message for a bad number.
std::optional<MeasureArguments> ParseMeasureArguments(const std::vector<std::string> &args)
{
    CommandRules rules{.look = OptionLook::DoubleDash,
                       .options = {{.name = "--flange-mm", .takes = OptionTakes::Value},
                                   {.name = "--snap"},
                                   {.name = "--auto"},
                                   {.name = "--json"},
                                   {.name = "--layers"},
                                   {.name = "--tape", .takes = OptionTakes::ValuesUpToOption}},
                       .minPositionals = 1,
                       .maxPositionals = 1};
    // The outline options are added after the fixed ones. Each takes the values that follow it, up
    // to the next option, so "--flange 1,2 3,4 5,6" gives three points.
    for (const char *outline : kOutlineOptions)
        rules.options.push_back({.name = outline, .takes = OptionTakes::ValuesUpToOption});
    const auto arguments = ReadCommandArguments(args, rules);
    // --flange-mm is required even with --auto, since the flange diameter is what scales pixels to
    // millimetres.
    if (!arguments || arguments->positionals.front().empty() || !arguments->Has("--flange-mm"))
        return std::nullopt;
    MeasureArguments parsed;
    parsed.photo = arguments->positionals.front();
    parsed.snap = arguments->Has("--snap");
    parsed.autoFind = arguments->Has("--auto");
    parsed.json = arguments->Has("--json");
    parsed.layers = arguments->Has("--layers");
    // Each value given for --flange-mm must be a finite number, and the last one read is the one
    // kept.
    for (const std::string &text : arguments->Values("--flange-mm")) {
        parsed.flangeMm = ReadNumberStrictly(text);
        if (!parsed.flangeMm || !std::isfinite(*parsed.flangeMm))
            return std::nullopt;
    }
    // Exactly three finite numbers are needed; "--tape 0.6 4" is a usage error. Their order is
    // thickness, pitch, ratio.
    if (arguments->Has("--tape")) {
        const std::vector<std::string> &texts = arguments->Values("--tape");
        if (texts.size() != 3)
            return std::nullopt;
        parsed.tape.emplace();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto value = ReadNumberStrictly(texts[i]);
            if (!value || !std::isfinite(*value))
                return std::nullopt;
            (*parsed.tape)[i] = *value;
        }
    }
    // Without --auto every outline must be given. A given outline needs at least one point, and
    // more than MAX_MEASURE_POINTS is refused. Example: "--auto --flange 10,10 90,10 50,90" leaves
    // roll and hub to be found.
    for (int o = 0; o < REEL_OUTLINE_COUNT; ++o) {
        const auto index = static_cast<std::size_t>(o);
        parsed.given[index] = arguments->Has(kOutlineOptions[o]);
        const std::vector<std::string> &texts = arguments->Values(kOutlineOptions[o]);
        if ((!parsed.given[index] && !parsed.autoFind) || (parsed.given[index] && texts.empty()) ||
            texts.size() > MAX_MEASURE_POINTS)
            return std::nullopt;
        for (const std::string &text : texts) {
            const auto point = ReadPoint(text);
            if (!point)
                return std::nullopt;
            parsed.points[index].push_back(*point);
        }
    }
    return parsed;
}

// NotNested names the enclosing outline as well: a hub is checked against the roll, the roll or
// flange against the flange.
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
    // FlangeNotPositive, and any value outside the cases, fall through to the last message.
    case MeasureProblem::FlangeNotPositive:
        break;
    }
    return Tr("the flange diameter must be above 0 mm");
}

// For scripts: a word that stays the same in every language.
const char *RefusalKey(LayerRefusal reason)
{
    // TooFewRays, and any value outside the cases, fall through to "too_few_rays".
    switch (reason) {
    case LayerRefusal::TooFine:
        return "too_fine";
    case LayerRefusal::TooSpread:
        return "too_spread";
    case LayerRefusal::TooFewRays:
        break;
    }
    return "too_few_rays";
}

// The spread share is shown as a percentage: a share of 0.125 is passed on as 12.5, next to the
// limit MAX_LAYER_SPREAD scaled the same way.
std::string RefusalText(const LayerRefused &refused)
{
    switch (refused.reason) {
    case LayerRefusal::TooFine:
        return Tr("the rings lie %1 photo pixels apart, fewer than %2",
                  {FormatFixed(refused.pixels, 1, 0), ShortestNumber(MIN_LAYER_PIXELS)});
    case LayerRefusal::TooSpread:
        return Tr(
            "the period varies by %1 % over the rays, more than %2 %",
            {FormatFixed(100 * refused.spreadShare, 1, 0), ShortestNumber(100 * MAX_LAYER_SPREAD)});
    case LayerRefusal::TooFewRays:
        break;
    }
    return Tr("%1 rays agree on a period of rings, fewer than %2",
              {std::to_string(refused.rays), std::to_string(MIN_LAYER_RAYS)});
}

// Writes the message on the error output with the program's prefix and returns the failure code,
// so callers can write "return Fail(...)".
int Fail(const std::string &message)
{
    std::cerr << "krlv: " << message << '\n';
    return KRLV_EXIT_FAILURE;
}

} // namespace

int MeasureCommand(const std::vector<std::string> &args)
{
    // Any argument error asks for the usage text instead of a message of its own.
    const auto parsed = ParseMeasureArguments(args);
    if (!parsed)
        return KRLV_EXIT_USAGE;
    // LoadPhotoArgument has already said why the photo could not be read.
    const auto photo = LoadPhotoArgument(parsed->photo);
    if (!photo)
        return KRLV_EXIT_FAILURE;
    const GreyImage &grey = photo->grey;
    for (int o = 0; o < REEL_OUTLINE_COUNT; ++o) {
        for (const Point &p : parsed->points[static_cast<std::size_t>(o)]) {
            // Pixel coordinates run from 0 to width-1 and height-1. On a 4000x3000 photo,
            // 3999,2999 is accepted and 4000,10 is refused.
            if (!(p.x >= 0 && p.y >= 0 && p.x <= grey.width - 1 && p.y <= grey.height - 1))
                return Fail(Tr("the point %1 of the %2 lies outside the photo (%3 pixels)",
                               {ShortestNumber(p.x) + "," + ShortestNumber(p.y),
                                OutlineName(static_cast<ReelOutline>(o)),
                                std::to_string(grey.width) + "x" + std::to_string(grey.height)}));
        }
    }
    // Snapping moves the points with the grey image; without --snap the points are used exactly as
    // typed.
    ReelPoints points = parsed->snap ? SnapReelPoints(grey, parsed->points) : parsed->points;
    // Every outline is fitted, even one with no points under --auto; such fits are replaced below
    // before anything uses them.
    ReelFits fits = FitReelOutlines(points);
    // This runs only when some outline was left out, which parsing allows only with --auto.
    if (!std::all_of(parsed->given.begin(), parsed->given.end(),
                     [](bool given) { return given; })) {
        // What the support figures do not back is refused, never measured. Outlines given are
        // kept as they are, and the others are looked for around and between them.
        GivenOutlines given;
        // Only outlines typed by the user are passed on as fixed. The rest stay default, for
        // FindReelOutlines to search.
        for (std::size_t o = 0; o < given.size(); ++o) {
            if (parsed->given[o])
                given[o] = fits[o].outline;
        }
        const FoundOutlines found = FindReelOutlines(grey, given, photo->colour);
        for (int o = 0; o < REEL_OUTLINE_COUNT; ++o) {
            const auto index = static_cast<std::size_t>(o);
            if (parsed->given[index])
                continue;
            // One outline not found ends the command, since measuring with a missing outline would
            // give sizes nobody backed.
            if (!found[index].Found())
                return Fail(Tr("the %1 was not found on the photo; give its points",
                               {OutlineName(static_cast<ReelOutline>(o))}));
            // Both the points and the fit are replaced, so MeasureReel sees the found outline just
            // as it would a given one.
            points[index] = found[index].points;
            fits[index] = found[index].fit;
        }
    }
    // MeasureReel returns either a MeasureFailure or a ReelMeasurement; the failure is reported
    // and nothing is printed on the standard output.
    const MeasureResult result = MeasureReel(points, fits, *parsed->flangeMm, photo->Camera());
    if (const auto *failure = std::get_if<MeasureFailure>(&result))
        return Fail(FailureText(*failure));
    const auto &m = std::get<ReelMeasurement>(result);
    // What is not finite would be no JSON number and no size.
    for (const double value : {m.hubMm, m.sideMm, m.rollMm, m.mmPerPixel}) {
        if (!std::isfinite(value))
            return Fail(Tr("the points and the flange diameter give no finite sizes"));
    }
    // The count of the values as the form would hold them, and the counts over column 4's range.
    std::optional<ChipEstimate> count;
    std::vector<int> counts;
    if (parsed->tape) {
        // The row holds the given flange diameter, thickness, pitch and ratio; MeasuredColumns
        // combines it with the measurement m before the estimate.
        const auto &[thickness, pitch, ratio] = *parsed->tape;
        const ReelRecordTable::Params param =
            MeasuredColumns({0, *parsed->flangeMm, thickness, pitch, 0, ratio}, m);
        const ReelEstimate estimate = EstimateChipCount(param);
        // A reel the estimate cannot describe fails with a fault text whose columns are named as
        // this command's arguments.
        if (!estimate.DescribesReel())
            return Fail(ReelFaultText(estimate, ArgumentColumnName));
        count = estimate.estimate;
        // One count per side thickness across the measured range from sideLowMm to sideHighMm, for
        // showing how far the count may vary.
        counts = CountsOverSide(param, m.sideLowMm, m.sideHighMm);
    }
    // A refusal is told, never written as a number; the outlines' results stand either way.
    std::optional<LayerResult> layers;
    // MeasureLayerPeriod returns either a period or a refusal; without --layers nothing is tried.
    if (parsed->layers)
        layers = MeasureLayerPeriod(grey, m);
    // Both pointers are null without --layers, so neither the text nor the JSON mentions layers
    // then.
    const LayerPeriod *period = layers ? std::get_if<LayerPeriod>(&*layers) : nullptr;
    const LayerRefused *refused = layers ? std::get_if<LayerRefused>(&*layers) : nullptr;
    if (parsed->json) {
        JsonWriter json;
        json.BeginObject();
        // These six keys are always written, in this order, all finite as checked above except the
        // low and high side values.
        for (const auto &[key, value] :
             {std::pair{"p0", m.hubMm}, std::pair{"p4", m.sideMm}, std::pair{"roll_mm", m.rollMm},
              std::pair{"mm_per_px", m.mmPerPixel}, std::pair{"p4_low", m.sideLowMm},
              std::pair{"p4_high", m.sideHighMm}}) {
            json.Key(key);
            json.Number(value);
        }
        // Null for a photo measured flat, its rims taken as one plane.
        for (const auto &[key, value] :
             {std::pair{"camera_mm", m.cameraMm}, std::pair{"focal_35mm", m.focal35mm}}) {
            json.Key(key);
            if (value)
                json.Number(*value);
            else
                json.Null();
        }
        // The layer count is the side thickness divided over the period by LayersOver, written
        // next to the period it came from.
        if (period) {
            for (const auto &[key, value] : {std::pair{"layer_mm", period->layerMm},
                                             std::pair{"layer_spread_mm", period->spreadMm}}) {
                json.Key(key);
                json.Number(value);
            }
            json.Key("layer_rays");
            json.Integer(period->rays);
            json.Key("layers");
            json.Number(period->LayersOver(m.sideMm));
        } else if (refused) {
            json.Key("layers");
            json.Null();
            json.Key("layers_refused");
            json.String(RefusalKey(refused->reason));
        }
        // count and counts appear only with --tape, and counts holds the values of CountsOverSide
        // in their order.
        if (count) {
            json.Key("count");
            json.Integer(count->count);
            json.Key("counts");
            json.BeginArray();
            for (const int each : counts)
                json.Integer(each);
            json.EndArray();
        }
        json.EndObject();
        std::cout << json.Text() << '\n';
    } else {
        // The text form gives the same four main values as the JSON on one line, each in its
        // shortest form.
        std::cout << "p0=" << ShortestNumber(m.hubMm) << " p4=" << ShortestNumber(m.sideMm)
                  << " roll_mm=" << ShortestNumber(m.rollMm)
                  << " mm_per_px=" << ShortestNumber(m.mmPerPixel) << '\n';
        if (period)
            std::cout << "layer_mm=" << ShortestNumber(period->layerMm)
                      << " layer_spread_mm=" << ShortestNumber(period->spreadMm)
                      << " layer_rays=" << period->rays
                      << " layers=" << ShortestNumber(period->LayersOver(m.sideMm)) << '\n';
        else if (refused)
            std::cout << "layers_refused=" << RefusalText(*refused) << '\n';
        if (count) {
            std::cout << "count=" << count->count << "\ncounts=";
            for (std::size_t i = 0; i < counts.size(); ++i)
                std::cout << (i ? " " : "") << counts[i];
            std::cout << '\n';
        }
    }
    // Success, even when the layer period was refused.
    return 0;
}

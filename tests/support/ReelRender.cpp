/*
 * Reads a 3D render's truth JSON into a ReelRender and lists the truth files in a folder.
 * ReadReelRender reads the whole file and parses it with ReadJson. It then pulls three texts, ten
 * numbers, the photo size and three rims' point lists through the helpers Find, Number and Points.
 * It stops at the first value that is missing or of the wrong kind, with `error` naming it. The
 * photo's path is resolved against the truth file's own folder, so the files can be moved
 * together.
 */
#include "ReelRender.h"

#include "JsonReader.h"
#include "NumberText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Searches the members in order and gives the first whose name matches, so with duplicate names
// the first one wins; nullptr when there is none.
const JsonValue *Member(const JsonValue &object, const std::string &name)
{
    for (const JsonValue &member : object.members) {
        if (member.name == name)
            return &member;
    }
    return nullptr;
}

// The member `name` of the root's object `object`, or of the root itself without one.
const JsonValue *Find(const JsonValue &root, const char *object, const char *name)
{
    // For example Find(root, "camera", "tilt_deg") gives root.camera.tilt_deg. A missing parent,
    // or one that is not an object, gives nullptr just as a missing member does.
    const JsonValue *parent = object ? Member(root, object) : &root;
    return parent && parent->kind == JsonValue::Kind::Object ? Member(*parent, name) : nullptr;
}

// Nothing for a null pointer or a value of another kind; otherwise its text is read again by
// ReadNumberStrictly, whose result is passed on.
std::optional<double> Number(const JsonValue *value)
{
    if (!value || value->kind != JsonValue::Kind::Number)
        return std::nullopt;
    return ReadNumberStrictly(value->text);
}

// Expects an array of [x, y] pairs. One entry that is not a two-item array of numbers refuses the
// whole list, while an empty array gives an empty list, not nothing.
std::optional<std::vector<Point>> Points(const JsonValue *value)
{
    if (!value || value->kind != JsonValue::Kind::Array)
        return std::nullopt;
    std::vector<Point> points;
    for (const JsonValue &pair : value->items) {
        if (pair.kind != JsonValue::Kind::Array || pair.items.size() != 2)
            return std::nullopt;
        const auto x = Number(&pair.items[0]), y = Number(&pair.items[1]);
        if (!x || !y)
            return std::nullopt;
        points.push_back({*x, *y});
    }
    return points;
}

} // namespace

std::optional<ReelRender> ReadReelRender(const std::string &truthPath, std::string &error)
{
    std::ifstream file(truthPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A file that cannot be opened leaves `file` failed, and this is reported before any parsing
    // is tried.
    if (!file) {
        error = "cannot read " + truthPath;
        return std::nullopt;
    }
    const auto root = ReadJson(text.str(), error);
    if (!root)
        return std::nullopt;
    ReelRender render;
    // The three texts must be present; only their text is taken.
    const JsonValue *name = Find(*root, nullptr, "name"), *photo = Find(*root, nullptr, "photo"),
                    *plastic = Find(*root, nullptr, "plastic");
    if (!name || !photo || !plastic) {
        error = truthPath + ": no name, photo or plastic";
        return std::nullopt;
    }
    render.name = name->text;
    // generic_string writes the path with forward slashes on every platform.
    render.photoPath =
        (std::filesystem::path(truthPath).parent_path() / photo->text).generic_string();
    render.plastic = plastic->text;
    // Each entry ties a field of `render` to its place in the JSON; a null `object` means a member
    // of the root. The keys p0 and p4 fill hubMm and sideMm.
    struct NumberAt {
        double *target;
        const char *object;
        const char *name;
    };
    const NumberAt numbers[] = {
        {&render.flangeMm, nullptr, "flange_mm"},
        {&render.hubMm, nullptr, "p0"},
        {&render.rollMm, nullptr, "roll_mm"},
        {&render.sideMm, nullptr, "p4"},
        {&render.focal35mm, "camera", "focal_35mm"},
        {&render.distanceMm, "camera", "distance_mm"},
        {&render.tiltDegrees, "camera", "tilt_deg"},
        {&render.flangeThicknessMm, "depths_mm", "flange_thickness"},
        {&render.hubProudMm, "depths_mm", "hub_proud"},
        {&render.tapeFaceBehindMm, "depths_mm", "tape_face_behind_flange_face"},
    };
    // The first missing number ends the read, and the fields already filled are lost with
    // `render`.
    for (const NumberAt &number : numbers) {
        const auto value = Number(Find(*root, number.object, number.name));
        if (!value) {
            error = truthPath + ": no number at " + number.name;
            return std::nullopt;
        }
        *number.target = *value;
    }
    const auto width = Number(Find(*root, "camera", "photo_width"));
    const auto height = Number(Find(*root, "camera", "photo_height"));
    if (!width || !height) {
        error = truthPath + ": no photo size";
        return std::nullopt;
    }
    // The cast truncates toward zero, so 1920.0 gives 1920 and 1919.9 would give 1919.
    render.photoWidth = static_cast<int>(*width);
    render.photoHeight = static_cast<int>(*height);
    // The names follow the order of rimPoints: flange, roll, then hub. Each is read from
    // rims.<name>.points.
    const char *rims[REEL_OUTLINE_COUNT] = {"flange", "roll", "hub"};
    for (std::size_t o = 0; o < render.rimPoints.size(); ++o) {
        const JsonValue *rim = Find(*root, "rims", rims[o]);
        auto points = Points(rim ? Member(*rim, "points") : nullptr);
        if (!points) {
            error = truthPath + ": no points of the " + rims[o];
            return std::nullopt;
        }
        render.rimPoints[o] = std::move(*points);
    }
    return render;
}

// The error_code overload makes a missing or unreadable folder give an empty list instead of
// throwing. Only the exact extension ".json" is taken, and sorting by the full path string gives a
// fixed order from run to run.
std::vector<std::string> ReelRenderTruthFiles(const std::string &folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json")
            files.push_back(entry.path().generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

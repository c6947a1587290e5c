#pragma once

// One reel photo made into a record with no hand on it: the outlines found, the label read, the
// part's settings taken, the hub and the thickness on one side measured, the chips counted; and
// what a person should look at, where the program is unsure. Works on the calling thread, so
// that several photos may be worked on at once.

#include "MeasuringPhoto.h"
#include "PartSettings.h"
#include "ReelRecordTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why a record made from a photo needs a look.
enum class PhotoRecordReview {
    NoOutlines,        // the outlines were not found or do not measure: no count
    TwoCounts,         // the photo cannot tell two turn counts apart
    NoLabel,           // no part number was read from a label
    UnknownPart,       // the part has no settings: the fallback's were taken
    FlangeNotStandard, // the flange taken is no reel size
};

// The short English key scripts read: no_outlines, two_counts, no_label, unknown_part,
// flange_not_standard.
std::string_view PhotoRecordReviewKey(PhotoRecordReview review);

// The settings of a part's tape where the part settings have none for it.
struct TapeSettings {
    double flangeMm = 0;
    double thicknessMm = 0;
    double pitchMm = 0;
    double remainingRatio = 0;
};

struct PhotoRecord {
    std::string photo; // as given
    // The part number read, else the photo's file name without its extension; UTF-8.
    std::string name;
    // Read from the label, else the name's last word made of a part number's characters.
    std::optional<std::string> partNumber;
    ReelRecordTable::Params params{};
    std::optional<int> count;
    std::vector<int> counts; // over the thickness on one side the photo supports, ascending
    std::vector<PhotoRecordReview> review;     // in the order of PhotoRecordReview
    std::optional<PhotoLoadFailure> notLoaded; // why the photo could not be read at all
};

PhotoRecord RecordFromPhoto(const std::string &photo, const std::vector<PartSetting> &parts,
                            const TapeSettings &fallback);

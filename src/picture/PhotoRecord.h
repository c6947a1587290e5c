#pragma once

// One reel photo made into a record with no hand on it: the outlines found, the label read, the
// part's settings taken, the hub and the thickness on one side measured, the chips counted; and
// what a person should look at, where the program is unsure. Works on the calling thread, so
// that several photos may be worked on at once.

#include "MeasuringPhoto.h"
#include "PartSettings.h"
#include "PhotoReview.h"
#include "ReelRecordTable.h"

#include <optional>
#include <string>
#include <vector>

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
    std::vector<int> counts;         // over the thickness on one side the photo supports, ascending
    std::vector<PhotoReview> review; // in the order of PhotoReview
    std::optional<PhotoLoadFailure> notLoaded; // why the photo could not be read at all
};

PhotoRecord RecordFromPhoto(const std::string &photo, const std::vector<PartSetting> &parts,
                            const TapeSettings &fallback);

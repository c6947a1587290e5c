#pragma once

// The tape thickness that makes the estimate give the count printed on a full reel's label.
// The count is no smooth function of the thickness (within one number of turns it rises with
// it, then drops by a whole turn), so every thickness a tape can have is tried, in the steps
// the form can hold.

#include "ChipEstimate.h"
#include "ReelRecordTable.h"

#include <optional>

constexpr int CALIBRATION_FIRST_HUNDREDTHS = 5;  // 0.05 mm: no tape is thinner
constexpr int CALIBRATION_LAST_HUNDREDTHS = 500; // 5.00 mm
// A thickness whose count misses the label by more than this share is no answer.
constexpr double CALIBRATION_TOLERANCE = 0.05;

struct ThicknessCalibration {
    double thickness; // mm, a multiple of 0.01 as the form reads it back
    int count;        // the estimate's count with that thickness
};

struct CalibrationResult {
    // The thickness whose count is nearest the label, a tie going to the thickness nearest the
    // preferred one; nothing when no thickness gives the other columns a reel.
    std::optional<ThicknessCalibration> nearest;
    // The nearest count lies within CALIBRATION_TOLERANCE of the label.
    bool withinTolerance = false;
    // Why no thickness describes a reel, when none does.
    ReelEstimate reelFault;
};

CalibrationResult CalibrateChipThickness(ReelRecordTable::Params param, int labelCount,
                                         double preferredThickness);

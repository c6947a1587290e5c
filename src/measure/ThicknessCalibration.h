#pragma once

// The tape thickness that makes the estimate give the count printed on a full reel's label.
// The count is no smooth function of the thickness (within one number of turns it rises with
// it, then drops by a whole turn), so every thickness the form can hold is tried.

#include "ReelRecordTable.h"

constexpr int CALIBRATION_STEPS = 500; // 0.01 mm to 5.00 mm by 0.01 mm

struct ThicknessCalibration {
    double thickness; // mm, a multiple of 0.01 as the form reads it back
    int count;        // the estimate's count with that thickness
};

// Tries every thickness with the other columns of `param`; the count nearest `labelCount`
// wins, a tie going to the thickness nearest `preferredThickness`, then to the thinner.
ThicknessCalibration CalibrateChipThickness(ReelRecordTable::Params param, int labelCount,
                                            double preferredThickness);

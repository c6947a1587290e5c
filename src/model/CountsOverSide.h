#pragma once

// A count that says how sure it is: the estimate counts whole turns, so where the thickness on
// one side that a photo supports crosses a whole turn, the photo cannot tell two counts apart.
// Plain C++.

#include "ReelRecordTable.h"

#include <vector>

// The distinct counts column 4 gives anywhere in [lowMm, highMm], the other columns as in
// `param`, ascending: one, or more where the range crosses a whole turn; none where no value
// in it describes a reel.
std::vector<int> CountsOverSide(const ReelRecordTable::Params &param, double lowMm,
                                double highMm);

#pragma once

// Why six values describe no reel, in krlv's words: the column is named as the caller's
// format names it (p2 in a CSV, param[2] in JSON, P2 on the command line).

#include "ChipEstimate.h"

#include <functional>
#include <string>

// The name of measurement `column` among krlv's arguments: P0 to P5.
std::string ArgumentColumnName(int column);

// Empty for values that describe a reel.
std::string ReelFaultText(const ReelEstimate &result,
                          const std::function<std::string(int column)> &columnName);

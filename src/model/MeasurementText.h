#pragma once

// How the form reads a measurement from an edit box's text: the longest decimal prefix
// ("." only, exponent letters e, E, d, D), 0.0 when there is none. Unlike strtod it takes
// no hexadecimal, no "inf"/"nan" words and no locale-dependent separator.

#include <string_view>

double ReadMeasurement(std::string_view text);

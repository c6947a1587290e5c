#pragma once

// How the form reads a measurement from an edit box's UTF-8 text: the longest decimal prefix
// ("." only, exponent letters e, E, d, D), 0.0 when there is none. Unlike strtod it takes
// no hexadecimal, no "inf"/"nan" words and no locale-dependent separator. What an input method
// types in full-width mode reads as its ASCII form: "６０" is 60, "－１．５" is -1.5, and the
// ideographic space is a blank.

#include <string_view>

double ReadMeasurement(std::string_view text);

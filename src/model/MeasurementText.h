#pragma once

// How the form and krlv read a measurement from a text in UTF-8: the whole text must be one
// decimal number ("." only, optional exponent e or E), with blanks around it and an optional
// "mm" after it; anything else is no number. Unlike strtod it takes no hexadecimal, no
// "inf"/"nan" words and no locale-dependent separator. What an input method types in
// full-width mode reads as its ASCII form: "６０" is 60, "－１．５" is -1.5, and the
// ideographic space is a blank.

#include <optional>
#include <string_view>

// Nothing for a text that is no number; an exponent out of range gives what strtod gives
// (infinity, or zero).
std::optional<double> ReadMeasurement(std::string_view text);

// The value the reel rule sees for a text: a text that is no number reads as NaN, which no
// column's rule accepts, so the rule names that column.
double MeasurementOrNaN(std::string_view text);

#pragma once

// How the program writes numbers into texts ("%d", "%5.0f", "%5.2f").
// Fixed-point output rounds from the value's 17-significant-digit decimal form with halves
// away from zero (0.125 -> "0.13"), which is not what the C library's printf does.

#include <string>

std::string FormatInteger(int value);

// Fixed-point with `decimals` places, right-aligned with blanks to at least `width`.
// Infinities and NaN are spelled "inf", "-inf" and "nan".
std::string FormatFixed(double value, int decimals, int width);

// `value` as FormatFixed writes it with `decimals` places and a reader takes it back: what the
// form holds, or a table shows, once the value is written there.
double RoundAsTheFormHolds(double value, int decimals);

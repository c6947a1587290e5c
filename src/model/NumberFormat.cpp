/*
 * FormatFixed spells NaN and the infinities by name. It has RoundedDigits round the magnitude as
 * decimal digits, splits them at integerDigits into whole part and decimals, then adds the sign
 * and padding. RoundAsTheFormHolds reads that text back through ReadDecimalNumber.
 */
#include "NumberFormat.h"

#include "DecimalNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSignificantDigits = 17;

std::string PadLeft(std::string text, int width)
{
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

// Digits of |value| rounded to `decimals` places, without sign or point:
// 0.895 with 2 decimals gives "090" (0.90).
std::string RoundedDigits(double magnitude, int decimals, int &integerDigits)
{
    if (magnitude == 0.0) {
        integerDigits = 1;
        return std::string(decimals + 1, '0');
    }
    // "d.dddddddddddddddde+XX": the 17 significant digits and the exponent.
    char buf[40];
    // The "%.16e" layout puts the leading digit at 0, 16 more after the point and the signed
    // exponent after the "e", so each is cut at a fixed offset.
    std::snprintf(buf, sizeof buf, "%.*e", kSignificantDigits - 1, magnitude);
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, kSignificantDigits - 1);
    const int exponent = std::atoi(buf + kSignificantDigits + 2);

    // Number of digits kept: those before the point plus the decimals.
    const int kept = exponent + 1 + decimals;
    // 0.895 prints as 8.9500000000000002e-01; with 2 decimals, kept = -1 + 1 + 2 = 2 gives "89",
    // and the next digit 5 rounds it to "90".
    std::string out;
    // A negative kept takes neither branch: the value is below a tenth of the last place, and the
    // padding alone writes the zeros.
    if (kept >= kSignificantDigits) {
        out = digits + std::string(kept - kSignificantDigits, '0');
    } else if (kept >= 0) {
        out = digits.substr(0, kept);
        if (digits[kept] >= '5') {
            int i = kept - 1;
            // Carries through trailing nines; a carry out of every digit prepends a 1, as 9.96
            // with one decimal gives "100" (10.0).
            for (; i >= 0 && out[i] == '9'; --i)
                out[i] = '0';
            if (i >= 0)
                ++out[i];
            else
                out.insert(out.begin(), '1');
        }
    }
    // Pad on the left so there are at least decimals + 1 digits (a leading "0.").
    if (static_cast<int>(out.size()) < decimals + 1)
        out.insert(0, decimals + 1 - out.size(), '0');
    integerDigits = static_cast<int>(out.size()) - decimals;
    return out;
}

} // namespace

std::string FormatInteger(int value)
{
    return std::to_string(value);
}

std::string FormatFixed(double value, int decimals, int width)
{
    if (std::isnan(value))
        return PadLeft("nan", width);
    if (std::isinf(value))
        return PadLeft(value < 0 ? "-inf" : "inf", width);

    int integerDigits = 0;
    const std::string digits = RoundedDigits(std::fabs(value), decimals, integerDigits);
    std::string text = value < 0 ? "-" : "";
    text += digits.substr(0, integerDigits);
    if (decimals > 0) {
        text += '.';
        text += digits.substr(integerDigits);
    }
    return PadLeft(std::move(text), width);
}

double RoundAsTheFormHolds(double value, int decimals)
{
    return ReadDecimalNumber(FormatFixed(value, decimals, 0)).value_or(value);
}

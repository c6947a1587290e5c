#include "ProfilePeriod.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

// The row less its running mean over `window` samples, over its running standard deviation:
// what changes more slowly than the window (glare, shading) goes, and each stretch counts alike.
// A stretch without rings (a spoke, a label, the flange beside a window) becomes the photo's
// noise at the rings' strength, which dilutes their repeating instead of outweighing it, as its
// distance from their grey level would.
std::vector<double> Normalised(const std::vector<double> &row, std::size_t window)
{
    const std::size_t n = row.size(), half = window / 2;
    std::vector<double> sums(n + 1, 0), squares(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        sums[i + 1] = sums[i] + row[i];
        squares[i + 1] = squares[i] + row[i] * row[i];
    }
    // Below a grey level, a photo drawn without noise is flat, not noisy.
    constexpr double kLeastDeviation = 1;
    std::vector<double> normalised(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t from = i > half ? i - half : 0, to = std::min(n, i + half + 1);
        const double count = double(to - from);
        const double mean = (sums[to] - sums[from]) / count;
        const double variance = (squares[to] - squares[from]) / count - mean * mean;
        normalised[i] =
            (row[i] - mean) / std::max(kLeastDeviation, std::sqrt(std::max(0.0, variance)));
    }
    return normalised;
}

// The mean squared difference between the row and itself `lag` samples on, over [from, to).
double Difference(const std::vector<double> &x, std::size_t lag, std::size_t from, std::size_t to)
{
    to = std::min(to, x.size() - lag);
    if (to <= from)
        return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double d = x[i] - x[i + lag];
        sum += d * d;
    }
    return sum / double(to - from);
}

double Variance(const std::vector<double> &x, std::size_t from, std::size_t to)
{
    double sum = 0, squares = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += x[i];
        squares += x[i] * x[i];
    }
    const double n = double(to - from), mean = sum / n;
    return squares / n - mean * mean;
}

// The power of the row at `frequency` cycles per sample. The phase turns by one rotation each
// sample, in plain arithmetic: std::complex's product checks for infinities at every step.
double Power(const std::vector<double> &x, double frequency)
{
    const double turnCos = std::cos(2 * std::numbers::pi * frequency);
    const double turnSin = -std::sin(2 * std::numbers::pi * frequency);
    double phaseCos = 1, phaseSin = 0, sumCos = 0, sumSin = 0;
    for (const double value : x) {
        sumCos += value * phaseCos;
        sumSin += value * phaseSin;
        const double nextCos = phaseCos * turnCos - phaseSin * turnSin;
        phaseSin = phaseCos * turnSin + phaseSin * turnCos;
        phaseCos = nextCos;
    }
    return sumCos * sumCos + sumSin * sumSin;
}

// The frequency of most power within `width` of `frequency`: scanned in steps finer than the
// spectrum's resolution, then narrowed by golden sections around the best step.
double PeakFrequency(const std::vector<double> &x, double frequency, double width)
{
    const double resolution = 1.0 / double(x.size());
    const double step = resolution / 2;
    double best = frequency, bestPower = Power(x, frequency);
    for (double f = frequency - width; f <= frequency + width; f += step) {
        const double power = Power(x, f);
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double low = best - step, high = best + step;
    double a = high - ratio * (high - low), b = low + ratio * (high - low);
    double powerA = Power(x, a), powerB = Power(x, b);
    for (int i = 0; i < 10; ++i) {
        if (powerA > powerB) {
            high = b;
            b = a;
            powerB = powerA;
            a = high - ratio * (high - low);
            powerA = Power(x, a);
        } else {
            low = a;
            a = b;
            powerA = powerB;
            b = low + ratio * (high - low);
            powerB = Power(x, b);
        }
    }
    return (low + high) / 2;
}

// Of the row's four quarters, this many must repeat at the period on their own.
constexpr int kQuartersRepeating = 3;
// A quarter repeats where its difference at the period is under this share of what noise gives.
constexpr double kQuarterMismatch = 0.5;

} // namespace

std::optional<ProfilePeriod> FindProfilePeriod(const std::vector<double> &profile, double shortest,
                                               double longest)
{
    const auto first = static_cast<std::size_t>(std::max(2.0, std::ceil(shortest)));
    // Six periods in the row at least, a period and a half to each quarter.
    const std::size_t last = std::min(
        static_cast<std::size_t>(std::max(0.0, std::floor(longest))) + 1, profile.size() / 6);
    if (last <= first + 1)
        return std::nullopt;
    const std::vector<double> x = Normalised(profile, 2 * last + 1);
    const std::size_t n = x.size();

    // The cumulative mean normalised difference: the difference at each lag over the mean of
    // those at all shorter lags, so that a smooth row's small differences at small lags do not
    // count as repeating. Worked out only as far as the search goes, which on rings stops soon
    // after their period.
    std::vector<double> normalised{1};
    double cumulative = 0;
    const auto at = [&](std::size_t lag) {
        while (normalised.size() <= lag) {
            const double d = Difference(x, normalised.size(), 0, n);
            cumulative += d;
            normalised.push_back(cumulative > 0 ? d * double(normalised.size()) / cumulative : 1);
        }
        return normalised[lag];
    };
    // The first dip below the bar, followed down to its bottom. It is looked for from the
    // shortest lag there is: rings finer than `shortest` dip there first and are refused, where
    // a search from `shortest` would take their double for them.
    std::size_t lag = 2;
    while (lag < last && at(lag) >= MAX_PROFILE_MISMATCH)
        ++lag;
    if (lag >= last)
        return std::nullopt;
    while (lag < last && at(lag + 1) < at(lag))
        ++lag;
    // A bottom under the shortest period is too fine to take; one at the longest lies beyond it.
    if (lag < first || lag >= last)
        return std::nullopt;
    const double before = at(lag - 1), bottom = at(lag), after = at(lag + 1);
    const double curvature = before - 2 * bottom + after;
    const double offset = curvature > 0 ? (before - after) / (2 * curvature) : 0;
    const double coarse = double(lag) + offset;

    int repeating = 0;
    for (std::size_t q = 0; q < 4; ++q) {
        const std::size_t from = q * n / 4, to = (q + 1) * n / 4;
        const double variance = Variance(x, from, to);
        repeating += variance > 0 && Difference(x, lag, from, to) < kQuarterMismatch * 2 * variance;
    }
    if (repeating < kQuartersRepeating)
        return std::nullopt;

    // The lag's bottom places the period to a fraction of a sample; the spectrum's peak, near
    // its frequency, to a fraction of that, since it weighs every period of the row.
    const double frequency =
        PeakFrequency(x, 1 / coarse, std::max(0.5 / (coarse * coarse), 2.0 / double(n)));
    if (!(frequency > 0))
        return std::nullopt;
    return ProfilePeriod{1 / frequency, bottom};
}

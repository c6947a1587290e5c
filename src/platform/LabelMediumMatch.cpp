/*
 * Picks the offered medium nearest a label's size, upright first and turned second, and lists the
 * offered sizes rounded for display.
 */
#include "LabelMediumMatch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kToleranceMm = 1.0;

// How far `size` lies from `width` x `length` mm, or nothing where a side is beyond tolerance.
std::optional<double> Distance(MediumSize size, double width, double length)
{
    // Sizes are in hundredths of a millimetre: 5700 x 3200 against a 57.4 x 31.5 label gives 0.4 +
    // 0.5 = 0.9.
    const double across = std::abs(size.width / 100.0 - width);
    const double along = std::abs(size.length / 100.0 - length);
    // Written negated so a NaN side, which compares false, is refused too.
    if (!(across <= kToleranceMm && along <= kToleranceMm))
        return std::nullopt;
    return across + along;
}

std::optional<MediumSize> Nearest(const std::vector<MediumSize> &offered, double width,
                                  double length)
{
    std::optional<MediumSize> nearest;
    double best = 0;
    for (const MediumSize &size : offered) {
        const auto distance = Distance(size, width, length);
        // Strict less keeps the first of equally near media in the queue's order.
        if (distance && (!nearest || *distance < best)) {
            nearest = size;
            best = *distance;
        }
    }
    return nearest;
}

} // namespace

std::optional<LabelMedium> MatchLabelMedium(const std::vector<MediumSize> &offered,
                                            const std::vector<std::string> &mediaTypes,
                                            MillimetreSize label)
{
    auto size = Nearest(offered, label.width, label.height);
    // Only when no medium fits upright is a quarter-turned one tried, even if a turned one is
    // nearer.
    if (!size)
        size = Nearest(offered, label.height, label.width);
    if (!size)
        return std::nullopt;
    const bool dieCut =
        std::find(mediaTypes.begin(), mediaTypes.end(), DIE_CUT_MEDIA_TYPE) != mediaTypes.end();
    return LabelMedium{*size, dieCut ? DIE_CUT_MEDIA_TYPE : ""};
}

std::vector<MillimetreSize> OfferedSizes(const std::vector<MediumSize> &offered)
{
    std::vector<MillimetreSize> sizes;
    for (const MediumSize &size : offered)
        sizes.push_back({std::round(size.width / 100.0), std::round(size.length / 100.0)});
    const auto order = [](MillimetreSize a, MillimetreSize b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    };
    std::sort(sizes.begin(), sizes.end(), order);
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

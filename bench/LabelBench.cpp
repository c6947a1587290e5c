// How long reading a reel label's code takes on a 24-megapixel photo, on one core: a drawn
// reel with its label's Data Matrix 150 pixels wide. Prints the median of five reads.

#include "LabelCodes.h"
#include "ReelLabelPhoto.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main()
{
    // The 2400 x 1800 photo with its code, enlarged to 6000 x 4000 as a phone takes it.
    const GreyImage small = PhotoWithCode({"", ZXing::BarcodeFormat::DataMatrix, 2.5, 12, 1, 1},
                                          kReelLabel);
    GreyImage photo{6000, 4000, std::vector<std::uint8_t>(6000u * 4000u)};
    for (int y = 0; y < photo.height; ++y)
        for (int x = 0; x < photo.width; ++x)
            photo.levels[static_cast<std::size_t>(y) * 6000 + static_cast<std::size_t>(x)] =
                small.At(x * small.width / photo.width, y * small.height / photo.height);
    std::vector<double> times;
    std::size_t found = 0;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        found = ReadLabelCodes(photo).size();
        times.push_back(std::chrono::duration<double, std::milli>(
                            std::chrono::steady_clock::now() - start)
                            .count());
    }
    std::sort(times.begin(), times.end());
    std::printf("reading the codes on a 24-megapixel photo: %.0f ms (median of 5), %zu code(s)\n",
                times[2], found);
}

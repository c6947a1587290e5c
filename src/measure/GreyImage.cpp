/*
 * Turns 32-bit pixels into one grey plane or into blue and red colour-difference planes, and reads
 * a grey plane between pixels. Both makers copy each pixel word out of rows `stride` bytes apart,
 * so padded rows are read correctly.
 */
#include "GreyImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

double GreyImage::Sample(double x, double y) const
{
    x = std::clamp(x, 0.0, static_cast<double>(width - 1));
    y = std::clamp(y, 0.0, static_cast<double>(height - 1));
    // Capping x0 at width - 2 keeps x1 = x0 + 1 inside; at x = width - 1 this gives x0 = width - 2
    // and fx = 1, so the last pixel is returned exactly. A one-pixel-wide image gets x0 = x1 = 0.
    const int x0 = std::min(static_cast<int>(x), width - 2 < 0 ? 0 : width - 2);
    const int y0 = std::min(static_cast<int>(y), height - 2 < 0 ? 0 : height - 2);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const double fx = x - x0, fy = y - y0;
    const double top = At(x0, y0) + (At(x1, y0) - At(x0, y0)) * fx;
    const double bottom = At(x0, y1) + (At(x1, y1) - At(x0, y1)) * fx;
    return top + (bottom - top) * fy;
}

GreyImage MakeGreyImage(int width, int height, const std::uint8_t *rows, std::size_t stride)
{
    GreyImage image{width, height, {}};
    image.levels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::uint8_t *out = image.levels.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *row = rows + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            // memcpy reads the word whatever the row's alignment.
            std::memcpy(&pixel, row + 4 * static_cast<std::size_t>(x), sizeof pixel);
            // The weights add up to 256, so the shift divides by 256 and white stays 255: (255 *
            // 256) >> 8 = 255.
            const std::uint32_t r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
            *out++ = static_cast<std::uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
        }
    }
    return image;
}

ColourDifferences MakeColourDifferences(int width, int height, const std::uint8_t *rows,
                                        std::size_t stride)
{
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    ColourDifferences colour{{width, height, std::vector<std::uint8_t>(pixels)},
                             {width, height, std::vector<std::uint8_t>(pixels)}};
    std::uint8_t *blue = colour.blue.levels.data(), *red = colour.red.levels.data();
    // Cb and Cr of ITU-R BT.601, each times four.
    const auto level = [](int difference) {
        // Each row of coefficients sums to zero, so grey gives 128. Dividing by 64 rather than 256
        // makes the difference four times as strong. Pure blue gives 128 + 32640 / 64 = 638, which
        // is clamped to 255.
        return static_cast<std::uint8_t>(std::clamp(128 + difference / 64, 0, 255));
    };
    for (int y = 0; y < height; ++y) {
        const std::uint8_t *row = rows + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + 4 * static_cast<std::size_t>(x), sizeof pixel);
            const int r = int((pixel >> 16) & 0xff), g = int((pixel >> 8) & 0xff),
                      b = int(pixel & 0xff);
            *blue++ = level(-43 * r - 85 * g + 128 * b);
            *red++ = level(128 * r - 107 * g - 21 * b);
        }
    }
    return colour;
}

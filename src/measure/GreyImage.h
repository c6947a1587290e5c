#pragma once

// A photo as grey levels, made once when a photo is opened for measuring; the edge snap reads
// it at any real position.

#include <cstdint>
#include <vector>

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> levels; // row by row

    std::uint8_t At(int x, int y) const
    {
        return levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    // Bilinear between the four nearest pixels (pixel centres at whole numbers); positions
    // outside are clamped to the border.
    double Sample(double x, double y) const;
};

// From 32-bit pixels 0xAARRGGBB, `stride` bytes from one row to the next; alpha is ignored.
GreyImage MakeGreyImage(int width, int height, const std::uint8_t *rows, std::size_t stride);

// A photo's colour as its differences from grey, blue and red (Cb and Cr), four times as strong
// and 128 where the photo is grey: a clear flange over a coloured bench changes the colour where
// its grey level hardly changes. Both empty for a photo without colour.
struct ColourDifferences {
    GreyImage blue;
    GreyImage red;
};

// From pixels as MakeGreyImage takes them.
ColourDifferences MakeColourDifferences(int width, int height, const std::uint8_t *rows,
                                        std::size_t stride);

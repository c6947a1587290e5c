#pragma once

// A drawn reel photo with a label stuck on it that carries a code, written by the decoding
// library's own writer: small in a large photo, turned, blurred, seen at an angle.

#include "ReelPhoto.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

// The content of a maker's reel label.
inline const std::string kReelLabel = "[)>\x1e"
                                      "06\x1d"
                                      "1PGRM155R71C104KA88D\x1dQ10000\x1d"
                                      "9D2315\x1d"
                                      "1TLOT4711\x1d"
                                      "4LJP\x1e\x04";

struct CodeCase {
    const char *name;
    ZXing::BarcodeFormat format;
    double modulePixels; // the width of one module in the photo
    double turnDegrees;
    double squash; // the code's height seen at an angle, as a share of its width
    int blurPasses;
};

inline void PrintTo(const CodeCase &c, std::ostream *out)
{
    *out << c.name;
}

// Paints a white label carrying the code, its middle at `at`, onto `photo`, then blurs it.
inline void PaintCodeLabel(GreyImage &photo, const CodeCase &c, const std::string &text, Point at)
{
    const ZXing::BitMatrix code = ZXing::MultiFormatWriter(c.format).encode(text, 0, 0);
    // A Data Matrix may be rectangular.
    const double width = code.width() * c.modulePixels, height = code.height() * c.modulePixels;
    const double turn = c.turnDegrees * std::numbers::pi / 180;
    const double quiet = 4 * c.modulePixels;
    const double reach = (std::max(width, height) / 2 + quiet + 40) * std::numbers::sqrt2;
    const int top = std::max(0, static_cast<int>(at.y - reach * c.squash));
    const int bottom = std::min(photo.height, static_cast<int>(at.y + reach * c.squash) + 1);
    const int left = std::max(0, static_cast<int>(at.x - reach));
    const int right = std::min(photo.width, static_cast<int>(at.x + reach) + 1);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // Back into the code's own rectangle: unturned, unsquashed.
            const double dx = x - at.x, dy = (y - at.y) / c.squash;
            const double u = dx * std::cos(turn) + dy * std::sin(turn) + width / 2;
            const double v = -dx * std::sin(turn) + dy * std::cos(turn) + height / 2;
            if (u < -quiet - 40 || v < -quiet - 40 || u > width + quiet + 40 ||
                v > height + quiet + 40)
                continue;
            std::uint8_t level = 235; // the label
            if (u >= 0 && v >= 0 && u < width && v < height &&
                code.get(static_cast<int>(u / c.modulePixels),
                         static_cast<int>(v / c.modulePixels)))
                level = 30;
            photo.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(photo.width) +
                         static_cast<std::size_t>(x)] = level;
        }
    }
    for (int pass = 0; pass < c.blurPasses; ++pass) {
        GreyImage blurred = photo;
        for (int y = std::max(1, top); y + 1 < std::min(photo.height, bottom + 1); ++y)
            for (int x = std::max(1, left); x + 1 < std::min(photo.width, right + 1); ++x) {
                int sum = 0;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i)
                        sum += photo.At(x + i, y + j);
                blurred.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(photo.width) +
                               static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(sum / 9);
            }
        photo = std::move(blurred);
    }
}

// A 2400 x 1800 photo of a reel, its label a white patch with the code in it.
inline GreyImage PhotoWithCode(const CodeCase &c, const std::string &text)
{
    ReelScene scene;
    scene.width = 2400;
    scene.height = 1800;
    scene.centre = {1150, 900};
    scene.pixelsPerMm = 8;
    scene.noise = 2;
    GreyImage photo = RenderReelPhoto(scene);
    PaintCodeLabel(photo, c, text, {1650, 1250}); // on the flange
    return photo;
}

// A white label with Code 128 bar codes one above the other, as makers print the part number,
// the quantity and the lot each in a code of its own.
inline GreyImage LabelWithBarCodes(const std::vector<std::string> &texts)
{
    const int height = 200 + 250 * static_cast<int>(texts.size());
    GreyImage label{1400, height,
                    std::vector<std::uint8_t>(1400u * static_cast<std::size_t>(height), 255)};
    int top = 100;
    for (const std::string &text : texts) {
        const ZXing::BitMatrix bars =
            ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128).setMargin(0).encode(text, 0, 1);
        for (int y = top; y < top + 80; ++y)
            for (int x = 0; x < bars.width() * 2; ++x)
                label.levels[static_cast<std::size_t>(y) * 1400 +
                             static_cast<std::size_t>(100 + x)] = bars.get(x / 2, 0) ? 0 : 255;
        top += 250;
    }
    return label;
}

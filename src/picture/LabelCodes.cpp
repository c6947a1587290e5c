#include "LabelCodes.h"

#include "ReelLabel.h"

#if __has_include(<ZXing/ReadBarcode.h>)
#include <ZXing/ReadBarcode.h>
#define KORLAVO_HAS_ZXING
#endif

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A code's modules should be at least this many pixels wide for the decoder.
constexpr int kWantedCropSide = 480;
// The reduced copy that candidates are sought on.
constexpr int kSearchSize = 1000;
constexpr int kBlock = 8; // pixels of the reduced copy a block holds on each side

struct Box {
    int left, top, right, bottom; // in photo pixels, right and bottom excluded
};

#ifdef KORLAVO_HAS_ZXING
std::string FormatName(ZXing::BarcodeFormat format)
{
    switch (format) {
    case ZXing::BarcodeFormat::DataMatrix:
        return "DataMatrix";
    case ZXing::BarcodeFormat::QRCode:
        return "QRCode";
    case ZXing::BarcodeFormat::PDF417:
        return "PDF417";
    default:
        return "Code128";
    }
}

// The library merges what it finds on its reduced copies of the image; a bar code found on two
// of them ends the process with a failed assertion (comparing results of several scan lines), so
// bar codes are read on the image itself only. 2D codes keep the reduced copies, which find
// large codes.
ZXing::DecodeHints Hints(ZXing::BarcodeFormats formats, bool downscale)
{
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setTryDownscale(downscale);
    return hints;
}

// Whether reading `image` found a code not known before.
bool Read(const GreyImage &image, std::vector<LabelCode> &codes)
{
    const std::size_t before = codes.size();
    const ZXing::ImageView view(image.levels.data(), image.width, image.height,
                                ZXing::ImageFormat::Lum);
    for (const auto &hints : {Hints(ZXing::BarcodeFormat::DataMatrix |
                                        ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::PDF417,
                                    true),
                              Hints(ZXing::BarcodeFormat::Code128, false)}) {
        for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
            if (!result.isValid())
                continue;
            const ZXing::ByteArray &bytes = result.bytes();
            LabelCode code{FormatName(result.format()), std::string(bytes.begin(), bytes.end())};
            const bool known = std::any_of(codes.begin(), codes.end(), [&](const LabelCode &c) {
                return c.format == code.format && c.text == code.text;
            });
            if (!known)
                codes.push_back(std::move(code));
        }
    }
    return codes.size() > before;
}
#else
// A build without ZXing (the Windows one: its sources are not to be had here) finds no codes.
bool Read(const GreyImage &, std::vector<LabelCode> &)
{
    return false;
}
#endif

// A 3 x 3 average: the jagged steps of a code printed at a slight turn, which the decoder's
// edge tracing stumbles on, smoothed as a lens would.
GreyImage Softened(const GreyImage &image)
{
    GreyImage soft = image;
    for (int y = 1; y + 1 < image.height; ++y) {
        for (int x = 1; x + 1 < image.width; ++x) {
            int sum = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    sum += image.At(x + i, y + j);
            soft.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                        static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(sum / 9);
        }
    }
    return soft;
}

// Where the photo holds dense fine structure: blocks of the reduced copy with many strong
// changes of grey level, grown into boxes of touching blocks.
std::vector<Box> CandidateBoxes(const GreyImage &photo)
{
    const int factor =
        std::max(1, (std::max(photo.width, photo.height) + kSearchSize - 1) / kSearchSize);
    const int w = photo.width / factor, h = photo.height / factor;
    const int bw = w / kBlock, bh = h / kBlock;
    if (bw < 2 || bh < 2)
        return {};
    std::vector<int> busy(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
    const auto level = [&](int x, int y) { return photo.At(x * factor, y * factor); };
    for (int y = 0; y + 1 < bh * kBlock; ++y) {
        for (int x = 0; x + 1 < bw * kBlock; ++x) {
            const int dx = std::abs(level(x + 1, y) - level(x, y));
            const int dy = std::abs(level(x, y + 1) - level(x, y));
            if (std::max(dx, dy) > 40)
                ++busy[static_cast<std::size_t>(y / kBlock) * static_cast<std::size_t>(bw) +
                       static_cast<std::size_t>(x / kBlock)];
        }
    }
    // A code's block holds changes on many of its rows and columns.
    std::vector<bool> dense(busy.size());
    for (std::size_t i = 0; i < busy.size(); ++i)
        dense[i] = busy[i] >= kBlock * kBlock / 5;
    std::vector<bool> taken(busy.size());
    std::vector<Box> boxes;
    for (int by = 0; by < bh; ++by) {
        for (int bx = 0; bx < bw; ++bx) {
            const auto start = static_cast<std::size_t>(by * bw + bx);
            if (!dense[start] || taken[start])
                continue;
            int left = bx, right = bx, top = by, bottom = by, count = 0;
            std::vector<std::pair<int, int>> stack = {{bx, by}};
            taken[start] = true;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                for (const auto &[nx, ny] :
                     {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                    if (nx < 0 || ny < 0 || nx >= bw || ny >= bh)
                        continue;
                    const auto at = static_cast<std::size_t>(ny * bw + nx);
                    if (dense[at] && !taken[at]) {
                        taken[at] = true;
                        stack.push_back({nx, ny});
                    }
                }
            }
            if (count < 2 || (right - left + 1) * (bottom - top + 1) > bw * bh / 4)
                continue;
            // A quarter more on each side, so the code's quiet zone is in the crop.
            const int marginX = (right - left + 1) * kBlock * factor / 4 + 8;
            const int marginY = (bottom - top + 1) * kBlock * factor / 4 + 8;
            boxes.push_back({std::max(0, left * kBlock * factor - marginX),
                             std::max(0, top * kBlock * factor - marginY),
                             std::min(photo.width, (right + 1) * kBlock * factor + marginX),
                             std::min(photo.height, (bottom + 1) * kBlock * factor + marginY)});
        }
    }
    return boxes;
}

// The box cut out of the photo, enlarged until its short side is kWantedCropSide, or as it is.
GreyImage Crop(const GreyImage &photo, const Box &box, bool enlarged)
{
    const int w = box.right - box.left, h = box.bottom - box.top;
    const double scale =
        enlarged ? std::clamp(double(kWantedCropSide) / std::min(w, h), 1.0, 4.0) : 1.0;
    GreyImage crop{static_cast<int>(w * scale), static_cast<int>(h * scale), {}};
    crop.levels.resize(static_cast<std::size_t>(crop.width) *
                       static_cast<std::size_t>(crop.height));
    for (int y = 0; y < crop.height; ++y) {
        for (int x = 0; x < crop.width; ++x) {
            crop.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(crop.width) +
                        static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::lround(photo.Sample(
                    box.left + (x + 0.5) / scale - 0.5, box.top + (y + 0.5) / scale - 0.5)));
        }
    }
    return crop;
}

// `image` turned by 45 degrees about its middle, on a canvas of the label's white that holds it
// all: the decoder traces a small or squashed code's edges poorly near the diagonal, and a
// code lying there lies square once turned.
GreyImage TurnedHalfRight(const GreyImage &image)
{
    const double half = std::numbers::sqrt2 / 2;
    const int side = static_cast<int>(std::ceil((image.width + image.height) * half));
    GreyImage turned{side, side,
                     std::vector<std::uint8_t>(std::size_t(side) * std::size_t(side), 255)};
    const double cx = (image.width - 1) / 2.0, cy = (image.height - 1) / 2.0, c = (side - 1) / 2.0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double u = cx + ((x - c) + (y - c)) * half;
            const double v = cy + (-(x - c) + (y - c)) * half;
            if (u < 0 || v < 0 || u > image.width - 1 || v > image.height - 1)
                continue;
            turned.levels[std::size_t(y) * std::size_t(side) + std::size_t(x)] =
                static_cast<std::uint8_t>(std::lround(image.Sample(u, v)));
        }
    }
    return turned;
}

} // namespace

std::vector<LabelCode> ReadLabelCodes(const GreyImage &photo, LabelSearch search)
{
    std::vector<LabelCode> codes;
    if (photo.width < 8 || photo.height < 8)
        return codes;
    const auto done = [&codes, search] {
        return search == LabelSearch::UntilPartNumber &&
               std::any_of(codes.begin(), codes.end(), [](const LabelCode &code) {
                   return ReadReelLabel(code.text).partNumber.has_value();
               });
    };
    // Each candidate until one try reads it: enlarged, softened, at its own size, then turned.
    for (const Box &box : CandidateBoxes(photo)) {
        if (done())
            break;
        const GreyImage crop = Crop(photo, box, true);
        if (!Read(crop, codes) && !Read(Softened(crop), codes) &&
            !Read(Softened(Crop(photo, box, false)), codes))
            Read(TurnedHalfRight(crop), codes);
    }
    if (!done())
        Read(photo, codes);
    std::stable_sort(codes.begin(), codes.end(), [](const LabelCode &a, const LabelCode &b) {
        return NamedLabelFields(ReadReelLabel(a.text)).size() >
               NamedLabelFields(ReadReelLabel(b.text)).size();
    });
    return codes;
}

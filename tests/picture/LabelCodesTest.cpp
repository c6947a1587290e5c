// Codes on drawn reel photos, written by the decoding library's own writer and stuck on the
// reel's label: small in a large photo, turned, blurred, seen at an angle; Data Matrix and QR.

#include "LabelCodes.h"
#include "LabelContent.h"
#include "ReelPhoto.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

const std::string kReelLabel =
    "[)>\x1e" "06\x1d" "1PGRM155R71C104KA88D\x1dQ10000\x1d" "9D2315\x1d" "1TLOT4711\x1d" "4LJP\x1e\x04";

struct CodeCase {
    const char *name;
    ZXing::BarcodeFormat format;
    double modulePixels; // the width of one module in the photo
    double turnDegrees;
    double squash; // the code's height seen at an angle, as a share of its width
    int blurPasses;
};

void PrintTo(const CodeCase &c, std::ostream *out)
{
    *out << c.name;
}

// A 2400 x 1800 photo of a reel, its label a white patch with the code in it.
GreyImage PhotoWithCode(const CodeCase &c, const std::string &text)
{
    ReelScene scene;
    scene.width = 2400;
    scene.height = 1800;
    scene.centre = {1150, 900};
    scene.pixelsPerMm = 8;
    scene.noise = 2;
    GreyImage photo = RenderReelPhoto(scene);
    const ZXing::BitMatrix code = ZXing::MultiFormatWriter(c.format).encode(text, 0, 0);
    const double side = code.width() * c.modulePixels;
    const Point at{1650, 1250}; // the label's middle, on the flange
    const double turn = c.turnDegrees * std::numbers::pi / 180;
    const double quiet = 4 * c.modulePixels;
    for (int y = 0; y < photo.height; ++y) {
        for (int x = 0; x < photo.width; ++x) {
            // Back into the code's own square: unturned, unsquashed.
            const double dx = x - at.x, dy = (y - at.y) / c.squash;
            const double u = dx * std::cos(turn) + dy * std::sin(turn) + side / 2;
            const double v = -dx * std::sin(turn) + dy * std::cos(turn) + side / 2;
            if (u < -quiet - 40 || v < -quiet - 40 || u > side + quiet + 40 || v > side + quiet + 40)
                continue;
            std::uint8_t level = 235; // the label
            if (u >= 0 && v >= 0 && u < side && v < side &&
                code.get(static_cast<int>(u / c.modulePixels), static_cast<int>(v / c.modulePixels)))
                level = 30;
            photo.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(photo.width) +
                         static_cast<std::size_t>(x)] = level;
        }
    }
    for (int pass = 0; pass < c.blurPasses; ++pass) {
        GreyImage blurred = photo;
        for (int y = 1; y + 1 < photo.height; ++y)
            for (int x = 1; x + 1 < photo.width; ++x) {
                int sum = 0;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i)
                        sum += photo.At(x + i, y + j);
                blurred.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(photo.width) +
                               static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(sum / 9);
            }
        photo = std::move(blurred);
    }
    return photo;
}

class LabelCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(LabelCodes, AreReadOnAWholeReelPhoto)
{
    const std::vector<LabelCode> codes = ReadLabelCodes(PhotoWithCode(GetParam(), kReelLabel));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front().text, kReelLabel);
    EXPECT_EQ(codes.front().format,
              GetParam().format == ZXing::BarcodeFormat::QRCode ? "QRCode" : "DataMatrix");
    EXPECT_EQ(LabelValue(ParseLabelContent(codes.front().text), {"Q"}), "10000");
}

INSTANTIATE_TEST_SUITE_P(
    DrawnPhotos, LabelCodes,
    testing::Values(
        CodeCase{"small_data_matrix", ZXing::BarcodeFormat::DataMatrix, 3, 0, 1, 0},
        CodeCase{"data_matrix_turned", ZXing::BarcodeFormat::DataMatrix, 5, 30, 1, 0},
        CodeCase{"data_matrix_blurred", ZXing::BarcodeFormat::DataMatrix, 5, 8, 1, 1},
        CodeCase{"data_matrix_at_an_angle", ZXing::BarcodeFormat::DataMatrix, 5, 5, 0.85, 0},
        CodeCase{"qr_code", ZXing::BarcodeFormat::QRCode, 4, 12, 1, 0}),
    [](const testing::TestParamInfo<CodeCase> &info) { return std::string(info.param.name); });

// A label that is not ISO/IEC 15434 still reads, after the one that is.
TEST(LabelCodesOrder, IsoContentComesFirst)
{
    GreyImage photo = PhotoWithCode({"", ZXing::BarcodeFormat::QRCode, 4, 0, 1, 0}, "SHELF-3");
    const GreyImage labelled =
        PhotoWithCode({"", ZXing::BarcodeFormat::DataMatrix, 5, 0, 1, 0}, kReelLabel);
    // The QR code moved to the photo's left, the Data Matrix kept where it is.
    for (int y = 1100; y < 1400; ++y)
        for (int x = 1500; x < 1800; ++x)
            photo.levels[static_cast<std::size_t>(y) * 2400 + static_cast<std::size_t>(x - 1200)] =
                photo.At(x, y);
    for (int y = 1100; y < 1400; ++y)
        for (int x = 1500; x < 1800; ++x)
            photo.levels[static_cast<std::size_t>(y) * 2400 + static_cast<std::size_t>(x)] =
                labelled.At(x, y);
    const std::vector<LabelCode> codes = ReadLabelCodes(photo);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].text, kReelLabel);
    EXPECT_EQ(codes[1].text, "SHELF-3");
}

TEST(LabelCodesOrder, APhotoWithoutACodeGivesNone)
{
    ReelScene scene;
    scene.label = true;
    scene.noise = 3;
    EXPECT_TRUE(ReadLabelCodes(RenderReelPhoto(scene)).empty());
}

} // namespace

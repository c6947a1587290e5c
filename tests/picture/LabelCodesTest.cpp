// Codes on drawn reel photos, written by the decoding library's own writer and stuck on the
// reel's label: small in a large photo, turned, blurred, seen at an angle; Data Matrix and QR.

#include "LabelCodes.h"
#include "ReelLabel.h"
#include "ReelLabelPhoto.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class LabelCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(LabelCodes, AreReadOnAWholeReelPhoto)
{
    const std::vector<LabelCode> codes = ReadLabelCodes(PhotoWithCode(GetParam(), kReelLabel));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front().text, kReelLabel);
    EXPECT_EQ(codes.front().format,
              GetParam().format == ZXing::BarcodeFormat::QRCode ? "QRCode" : "DataMatrix");
    EXPECT_EQ(LabelValue(ReadReelLabel(codes.front().text), {"Q"}), "10000");
}

INSTANTIATE_TEST_SUITE_P(
    DrawnPhotos, LabelCodes,
    testing::Values(
        CodeCase{"small_data_matrix", ZXing::BarcodeFormat::DataMatrix, 3, 0, 1, 0},
        CodeCase{"data_matrix_turned", ZXing::BarcodeFormat::DataMatrix, 5, 30, 1, 0},
        CodeCase{"data_matrix_turned_slightly", ZXing::BarcodeFormat::DataMatrix, 5, 10, 1, 0},
        CodeCase{"data_matrix_blurred", ZXing::BarcodeFormat::DataMatrix, 5, 8, 1, 1},
        CodeCase{"data_matrix_at_an_angle", ZXing::BarcodeFormat::DataMatrix, 5, 5, 0.85, 0},
        CodeCase{"qr_code", ZXing::BarcodeFormat::QRCode, 4, 12, 1, 0}),
    [](const testing::TestParamInfo<CodeCase> &info) { return std::string(info.param.name); });

// A 24-megapixel photo, a label stuck on it at every 15 degrees of turn, its modules
// small, seen at an angle and blurred: near the diagonals the decoder once missed it.
struct TurnedLabel {
    ZXing::BarcodeFormat format;
    int degrees;
};

class LabelsAtAnyTurn : public testing::TestWithParam<TurnedLabel> {};

TEST_P(LabelsAtAnyTurn, AreRead)
{
    // A plain grey photo: drawing a reel this large for each turn would take longer than reading.
    GreyImage photo{6000, 4000, std::vector<std::uint8_t>(6000u * 4000u, 120)};
    PaintCodeLabel(photo, {"", GetParam().format, 4, double(GetParam().degrees), 0.85, 2},
                   kReelLabel, {4300, 2900});
    const std::vector<LabelCode> codes = ReadLabelCodes(photo);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front().text, kReelLabel);
}

std::vector<TurnedLabel> EveryFifteenDegrees()
{
    std::vector<TurnedLabel> cases;
    for (const auto format : {ZXing::BarcodeFormat::DataMatrix, ZXing::BarcodeFormat::QRCode})
        for (int degrees = 0; degrees < 360; degrees += 15)
            cases.push_back({format, degrees});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFifteenDegrees, LabelsAtAnyTurn,
                         testing::ValuesIn(EveryFifteenDegrees()),
                         [](const testing::TestParamInfo<TurnedLabel> &info) {
                             return std::string(info.param.format == ZXing::BarcodeFormat::QRCode
                                                    ? "qr_"
                                                    : "dm_") +
                                    std::to_string(info.param.degrees);
                         });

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

// Two bar codes on one label, as makers print the part number and the quantity: the decoding
// library once ended the process when it met one of them again on its reduced copy.
TEST(LabelCodesOrder, TwoBarCodesOnOneLabelAreBothRead)
{
    const GreyImage photo = LabelWithBarCodes({"1PGRM188R71H104KA93D", "Q4000"});
    std::vector<std::string> texts;
    for (const LabelCode &code : ReadLabelCodes(photo)) {
        EXPECT_EQ(code.format, "Code128");
        texts.push_back(code.text);
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"1PGRM188R71H104KA93D", "Q4000"}));
}

} // namespace

// krlv scan on labels as distributors and makers print them: each layout read from a drawn
// photo, separate bar codes merged into one label, and texts a handheld scanner types.

#include "KrlvProcess.h"
#include "ReelLabelPhoto.h"
#include "ReelPhotoImage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One row of the photo table: name titles the test instance, format chooses how the photo is
// drawn, text is the payload put in the code, and layout and label are what krlv must report in
// the JSON entry whose text equals that payload.
struct PhotoCase {
    const char *name;
    ZXing::BarcodeFormat format; // Code 128 on a label of bar codes, 2D codes on a reel photo
    std::string text;
    const char *layout;
    const char *label; // as JSON
};

// Googletest calls this to describe a parameter, so failure messages show the row's name instead
// of a byte dump of the struct.
void PrintTo(const PhotoCase &c, std::ostream *out)
{
    *out << c.name;
}

class KrlvScanLayouts : public testing::TestWithParam<PhotoCase> {};

TEST_P(KrlvScanLayouts, AreReadFromADrawnPhoto)
{
    const PhotoCase &row = GetParam();
    QTemporaryDir dir;
    // The file lives inside the temporary directory, which is removed when dir goes out of scope
    // at the end of the test.
    const QString path = dir.filePath("label.png");
    // Code 128 rows are drawn as a label holding one bar code; every other format goes through
    // PhotoWithCode, where QR codes get 4.0 and the other 2D formats 5.0 in the third field.
    const GreyImage photo =
        row.format == ZXing::BarcodeFormat::Code128
            ? LabelWithBarCodes({row.text})
            : PhotoWithCode(
                  {"", row.format, row.format == ZXing::BarcodeFormat::QRCode ? 4.0 : 5.0, 0, 1, 0},
                  row.text);
    // Stopping here if the save fails keeps krlv from being run on a file that does not exist.
    ASSERT_TRUE(GreyImageToQImage(photo).save(path));
    const KrlvRun run = Krlv({"scan", path, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The scan output must be a JSON array; if it is not, array() comes back empty, so the search
    // below fails and the raw output is printed.
    const QJsonArray codes = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array();
    // The entry is matched by its text, not by its position, so other codes found in the photo and
    // the order of entries do not matter.
    const auto code = std::find_if(codes.begin(), codes.end(), [&row](const QJsonValue &code) {
        return code.toObject()["text"].toString().toStdString() == row.text;
    });
    ASSERT_NE(code, codes.end()) << run.out;
    const QJsonObject found = (*code).toObject();
    EXPECT_EQ(found["layout"].toString(), row.layout);
    // The whole label object is compared, so a missing field or an extra one both fail the row.
    EXPECT_EQ(found["label"].toObject(), QJsonDocument::fromJson(row.label).object()) << run.out;
}

// Control bytes are given as hex escapes and the literal is split after each one whose next
// character is a hex digit, since "\x1e06" would otherwise be read as a single escape. The
// expected labels leave out the fields that krlv does not report, such as 11Z and 20Z, and
// quantities are numbers, so "Q000010000" reads as 10000. The last argument names each instance
// after its row, so row names must be unique and valid test identifiers.
INSTANTIATE_TEST_SUITE_P(
    Labels, KrlvScanLayouts,
    testing::Values(
        PhotoCase{"digi_key", ZXing::BarcodeFormat::DataMatrix,
                  "[)>\x1e" "06\x1dPMYREF-7\x1d" "1PSN74LVC1G14DBVR\x1d" "30P296-11601-1-ND\x1d"
                  "KPO-4471\x1d" "9D2301\x1d" "1TB2301A\x1d" "4LMY\x1dQ25\x1d" "11ZPICK\x1d"
                  "20Z0000000000000000\x1e\x04",
                  "iso15434",
                  R"({"part_number": "SN74LVC1G14DBVR", "quantity": 25, "lot": "B2301A",
                      "date_code": "2301", "distributor_number": "296-11601-1-ND",
                      "customer_reference": "MYREF-7", "order": "PO-4471", "country": "MY"})"},
        PhotoCase{"mouser_older", ZXing::BarcodeFormat::DataMatrix,
                  ">[)>06\x1dK1234567\x1d" "1PGRM155R71C104KA88D\x1dQ10000\x1d" "4LJP",
                  "iso15434",
                  R"({"part_number": "GRM155R71C104KA88D", "quantity": 10000, "order": "1234567",
                      "country": "JP"})"},
        PhotoCase{"maker_without_rs_and_trailer", ZXing::BarcodeFormat::DataMatrix,
                  "[)>06\x1d" "1P885012206095\x1dQ4000\x1d" "1T2312345\x1d" "16D20230615",
                  "iso15434",
                  R"({"part_number": "885012206095", "quantity": 4000, "lot": "2312345",
                      "date_code": "20230615"})"},
        PhotoCase{"yageo_fields_on_lines", ZXing::BarcodeFormat::DataMatrix,
                  "31PRC0402FR-0710KL\rQ000010000\r1T2315ABCD", "cr-fields",
                  R"({"part_number": "RC0402FR-0710KL", "quantity": 10000, "lot": "2315ABCD"})"},
        PhotoCase{"lcsc", ZXing::BarcodeFormat::QRCode,
                  "{pbn:PICK2301050001,on:SO2301050002,pc:C25744,pm:RC0402FR-0710KL,qty:100,mc:,"
                  "cc:1,pdi:12345678}",
                  "lcsc",
                  R"({"part_number": "RC0402FR-0710KL", "quantity": 100, "lot": "PICK2301050001",
                      "distributor_number": "C25744", "order": "SO2301050002"})"},
        PhotoCase{"tme", ZXing::BarcodeFormat::QRCode,
                  "QTY:100 PN:SMD0402-10K-1% PO:12345678/2 MFR:ROYALOHM MPN:0402WGF1002TCE RoHS "
                  "https://www.tme.eu/details/SMD0402-10K-1%",
                  "tme",
                  R"({"part_number": "0402WGF1002TCE", "quantity": 100, "maker": "ROYALOHM",
                      "distributor_number": "SMD0402-10K-1%", "order": "12345678/2"})"},
        PhotoCase{"tme_older", ZXing::BarcodeFormat::DataMatrix,
                  "PSMD0402-10K-1% 1PMPN0402WGF1002TCE Q100 K12345678/2", "tme-old",
                  R"({"part_number": "0402WGF1002TCE", "quantity": 100,
                      "distributor_number": "SMD0402-10K-1%", "order": "12345678/2"})"},
        PhotoCase{"panasonic", ZXing::BarcodeFormat::Code128, "3N1ERJ-2RKF1002X 10000",
                  "panasonic", R"({"part_number": "ERJ-2RKF1002X", "quantity": 10000})"},
        PhotoCase{"one_identifier_in_a_bar_code", ZXing::BarcodeFormat::Code128, "Q000004000",
                  "di", R"({"quantity": 4000})"},
        PhotoCase{"unknown", ZXing::BarcodeFormat::QRCode, "SHELF-3", "unknown", "{}"}),
    [](const testing::TestParamInfo<PhotoCase> &info) { return std::string(info.param.name); });

// A label with a bar code for each field reads as one label with --label; without it each code
// is shown with its own layout.
TEST(KrlvScanLabel, MergesSeparateBarCodesIntoOneLabel)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bars.png");
    // Each field is drawn as its own Code 128 bar code on one label.
    const std::vector<std::string> texts = {"1PGRM188R71H104KA93D", "Q4000", "1TLOT4711"};
    ASSERT_TRUE(GreyImageToQImage(LabelWithBarCodes(texts)).save(path));
    // With --label and --json the output is a single object rather than an array.
    const KrlvRun json = Krlv({"scan", path, "--label", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    QJsonObject label = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    // take() removes "text" so the comparison below covers only the merged fields. The text only
    // has to be one of the three payloads; which one is not pinned.
    EXPECT_NE(std::find(texts.begin(), texts.end(), label.take("text").toString().toStdString()),
              texts.end())
        << json.out;
    EXPECT_EQ(label, QJsonDocument::fromJson(R"({"part_number": "GRM188R71H104KA93D",
                                                 "quantity": 4000, "lot": "LOT4711",
                                                 "layout": "di"})")
                         .object())
        << json.out;

    // The same label without --json must print the layout and then the fields in this order, each
    // on its own line indented by two spaces. The search starts at the newline after the first
    // line, so the text printed there is not pinned.
    const KrlvRun plain = Krlv({"scan", path, "--label"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_NE(plain.out.find("\n  layout=di\n  part_number=GRM188R71H104KA93D\n  quantity=4000\n"
                             "  lot=LOT4711\n"),
              std::string::npos)
        << plain.out;
}

// Args follow "scan" on the command line. Input is what "--text -" reads, and locale adds
// environment entries such as LANG. exitCode and out are the expected status and the exact
// standard output.
struct TypedCase {
    const char *name;
    QStringList args;
    QByteArray input;
    std::map<QString, QString> locale;
    int exitCode;
    std::string out;
};

void PrintTo(const TypedCase &c, std::ostream *out)
{
    *out << c.name;
}

class KrlvScanText : public testing::TestWithParam<TypedCase> {};

TEST_P(KrlvScanText, ReadsWhatAScannerTyped)
{
    const TypedCase &typed = GetParam();
    // The subcommand is put before each row's arguments, and the row's input and locale are passed
    // on to the run.
    const KrlvRun run = Krlv(QStringList{"scan"} + typed.args, RLIM_INFINITY, typed.input,
                             typed.locale);
    EXPECT_EQ(run.exitCode, typed.exitCode) << run.err;
    // Output is compared exactly, trailing newline included, so the wording and indentation of the
    // plain form are part of the test.
    EXPECT_EQ(run.out, typed.out);
}

// The text read from standard input is reported without its trailing "\r\n", while control
// pictures are echoed unchanged in "text". An unknown text prints a message in the language that
// LANG selects, or layout "unknown" in JSON with no fields. A photo together with --text, or
// --text with no value, must exit with 2 and print nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, KrlvScanText,
    testing::Values(
        TypedCase{"control_pictures_as_json",
                  {"--text", "[)>␞06␝1PA␝Q000010000␞␄", "--json"},
                  {},
                  {},
                  0,
                  "{\"part_number\": \"A\", \"quantity\": 10000, \"layout\": \"iso15434\", "
                  "\"text\": \"[)>␞06␝1PA␝Q000010000␞␄\"}\n"},
        TypedCase{"standard_input_without_its_enter",
                  {"--text", "-", "--label", "--json"},
                  "{pbn:,on:,pc:C1525,pm:,qty:,mc:}\r\n",
                  {},
                  0,
                  "{\"distributor_number\": \"C1525\", \"layout\": \"lcsc\", "
                  "\"text\": \"{pbn:,on:,pc:C1525,pm:,qty:,mc:}\"}\n"},
        TypedCase{"lines",
                  {"--text", "3N1ERJ-2RKF1002X 10000"},
                  {},
                  {},
                  0,
                  "3N1ERJ-2RKF1002X 10000\n  layout=panasonic\n  part_number=ERJ-2RKF1002X\n"
                  "  quantity=10000\n"},
        TypedCase{"unknown", {"--text", "SHELF-3"}, {}, {}, 0,
                  "SHELF-3\n  label layout not recognised\n"},
        TypedCase{"unknown_in_japanese",
                  {"--text", "SHELF-3"},
                  {},
                  {{"LANG", "ja_JP.UTF-8"}},
                  0,
                  "SHELF-3\n  ラベルの形式が分かりません\n"},
        TypedCase{"unknown_as_json", {"--text", "SHELF-3", "--json"}, {}, {}, 0,
                  "{\"layout\": \"unknown\", \"text\": \"SHELF-3\"}\n"},
        TypedCase{"photo_and_text", {"reel.png", "--text", "Q5"}, {}, {}, 2, ""},
        TypedCase{"text_without_value", {"--text"}, {}, {}, 2, ""}),
    [](const testing::TestParamInfo<TypedCase> &info) { return std::string(info.param.name); });

} // namespace

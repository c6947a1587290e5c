// A code's bytes as text: UTF-8 kept, any other byte read as Latin-1, so the text is always
// valid UTF-8 and says what the code says.

#include "LabelCodeText.h"
#include "ReelLabel.h"

#include <gtest/gtest.h>

namespace {

// One decoding case: the raw bytes a code gives, the UTF-8 text expected back, and a name that
// also becomes the test's suffix.
struct BytesCase {
    const char *name;
    std::string bytes;
    std::string utf8;
};

// gtest prints a failing parameter through this, so a failure shows the case's name instead of
// bytes that may not print.
void PrintTo(const BytesCase &c, std::ostream *out)
{
    *out << c.name;
}

class CodeBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(CodeBytes, ReadAsUtf8WhereTheyAreElseAsLatin1)
{
    EXPECT_EQ(LabelBytesAsUtf8(GetParam().bytes), GetParam().utf8);
}

// Valid UTF-8 sequences of two to four bytes pass through, and each byte outside a valid sequence
// becomes the Latin-1 character of that value. In sequence_cut_short, \xE3\x83 lacks its third
// byte, so \xE3 gives ã and \x83 gives the two bytes \xC2\x83. Overlong forms, surrogates and
// values above the Unicode range are split byte by byte in the same way.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodeBytes,
    testing::Values(BytesCase{"ascii_and_separators_kept",
                              "[)>\x1e"
                              "06\x1d"
                              "1PA\x1e\x04",
                              "[)>\x1e"
                              "06\x1d"
                              "1PA\x1e\x04"},
                    BytesCase{"japanese_kept", "リール", "リール"},
                    BytesCase{"four_byte_character_kept", "\xF0\x9F\x93\xA6", "\xF0\x9F\x93\xA6"},
                    BytesCase{"latin_1_name",
                              "Gr\xFC\xDF"
                              "e",
                              "Grüße"},
                    BytesCase{"latin_1_byte_after_utf_8", "リ\xE9", "リé"},
                    BytesCase{"c1_byte", "\x85", "\xC2\x85"},
                    BytesCase{"sequence_cut_short", "A\xE3\x83", "Aã\xC2\x83"},
                    BytesCase{"sequence_broken_by_ascii",
                              "\xE3\x83"
                              "B",
                              "ã\xC2\x83"
                              "B"},
                    BytesCase{"overlong_slash", "\xC0\xAF", "À¯"},
                    BytesCase{"surrogate", "\xED\xA0\x80", "í\xC2\xA0\xC2\x80"},
                    BytesCase{"above_unicode", "\xF4\x90\x80\x80", "ô\xC2\x90\xC2\x80\xC2\x80"},
                    BytesCase{"empty", "", ""}),
    [](const testing::TestParamInfo<BytesCase> &info) { return info.param.name; });

// krlv shows the whole content and each field apart; both must read the same bytes alike.
TEST(LabelBytesAsUtf8, GivesEachFieldAsTheWholeContentGivesIt)
{
    // The part number is Latin-1 and the 4L value is UTF-8, so one content mixes both encodings.
    const std::string bytes = "[)>\x1e"
                              "06\x1d"
                              "1PGr\xFC\xDF"
                              "e\x1dQ5\x1d"
                              "4Lリール\x1e\x04";
    const ReelLabel raw = ReadReelLabel(bytes);
    const ReelLabel decoded = ReadReelLabel(LabelBytesAsUtf8(bytes));
    ASSERT_EQ(raw.fields.size(), 3u);
    ASSERT_EQ(decoded.fields.size(), raw.fields.size());
    // Decoding one raw field on its own must give the same text as that field cut from the decoded
    // whole, so separators come through decoding unchanged.
    for (std::size_t i = 0; i < raw.fields.size(); ++i)
        EXPECT_EQ(LabelBytesAsUtf8(raw.fields[i].value), decoded.fields[i].value);
    EXPECT_EQ(decoded.partNumber, "Grüße");
    EXPECT_EQ(LabelValue(decoded, {"4L"}), "リール");
}

TEST(LabelTextShown, NamesTheControlCharactersOnOneLine)
{
    // Every control byte is shown in angle brackets, by its name or its hex value, so the escape
    // sequence and the line feed cannot break the text onto another line.
    EXPECT_EQ(LabelTextShown("[)>\x1e"
                             "06\x1d"
                             "1PA\x1b[2J\n\x1e\x04"),
              "[)><RS>06<GS>1PA<1B>[2J<0A><RS><EOT>");
}

} // namespace

#include "CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, Utf16BecomesCodePage932WithQuestionMarksForWhatItCannotHold)
{
    EXPECT_EQ(Utf16ToAnsi(u"AB"), "AB");
    EXPECT_EQ(Utf16ToAnsi(u"リール"), "\x83\x8A\x81\x5B\x83\x8B");
    EXPECT_EQ(Utf16ToAnsi(u"～"), "\x81\x60"); // full-width tilde, as Windows maps it
    EXPECT_EQ(Utf16ToAnsi(u"a\u00E9b"), "a?b");
    EXPECT_EQ(Utf16ToAnsi(u"x\U0001F600y"), "x?y");           // a surrogate pair is one character
    EXPECT_EQ(Utf16ToAnsi(std::u16string(u"\xD800z")), "?z"); // a lone surrogate
    EXPECT_EQ(Utf16ToAnsi(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
}

TEST(CodePage, CodePage932BecomesUnicodeWithReplacementForInvalidBytes)
{
    EXPECT_EQ(AnsiToUtf16("\x83\x8A\x81\x5B\x83\x8B"), u"リール");
    EXPECT_EQ(AnsiToUtf8("\x96\xB3\x91\xE8"), "無題");
    EXPECT_EQ(AnsiToUtf8("a\x83"), "a\xEF\xBF\xBD");    // a lead byte with nothing after it
    EXPECT_EQ(AnsiToUtf8("\x81\x20"), "\xEF\xBF\xBD "); // a lead byte with an invalid trail byte
    EXPECT_EQ(AnsiToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

struct KeptByte {
    char byte;
    char16_t character;
    const char *utf8;
};

void PrintTo(const KeptByte &c, std::ostream *out)
{
    *out << "byte " << std::hex << (static_cast<unsigned>(c.byte) & 0xff);
}

class WindowsOnlyBytes : public testing::TestWithParam<KeptByte> {};

// Windows reads these single bytes as characters of their own and writes them back unchanged.
TEST_P(WindowsOnlyBytes, SurviveTheRoundTripThroughUnicode)
{
    const KeptByte kept = GetParam();
    const std::string text = {'a', kept.byte, 'b'};
    const std::u16string unicode = {u'a', kept.character, u'b'};
    EXPECT_EQ(AnsiToUtf16(text), unicode);
    EXPECT_EQ(AnsiToUtf8(text), std::string("a") + kept.utf8 + "b");
    EXPECT_EQ(Utf16ToAnsi(unicode), text);
}

INSTANTIATE_TEST_SUITE_P(CodePage, WindowsOnlyBytes,
                         testing::Values(KeptByte{'\x80', u'\u0080', "\xC2\x80"},
                                         KeptByte{'\xA0', u'\uF8F0', "\xEF\xA3\xB0"},
                                         KeptByte{'\xFD', u'\uF8F1', "\xEF\xA3\xB1"},
                                         KeptByte{'\xFE', u'\uF8F2', "\xEF\xA3\xB2"},
                                         KeptByte{'\xFF', u'\uF8F3', "\xEF\xA3\xB3"}));

// Characters with more than one code in code page 932 take the one Windows chooses.
TEST(CodePage, CharactersWithSeveralCodesTakeTheChosenOne)
{
    EXPECT_EQ(Utf16ToAnsi(u"\u2170"), "\xFA\x40"); // small roman numeral one
    EXPECT_EQ(Utf16ToAnsi(u"\u00A5"), "\x5C");     // yen sign
    EXPECT_EQ(Utf16ToAnsi(u"\u203E"), "\x7E");     // overline
    EXPECT_EQ(Utf16ToAnsi(u"\u2014"), "\x81\x5C"); // em dash
    EXPECT_EQ(AnsiToUtf16("\x5C\x7E"), u"\\~");
}

} // namespace

namespace {

TEST(CodePage, ExactConversionFromUtf8RefusesWhatWouldBeLost)
{
    EXPECT_EQ(Utf8ToAnsiExactly("リール"), "\x83\x8A\x81\x5B\x83\x8B");
    EXPECT_EQ(Utf8ToAnsiExactly(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(Utf8ToAnsiExactly("\xC2\x80\xEF\xA3\xB0\xEF\xA3\xB3"), "\x80\xA0\xFF");
    EXPECT_EQ(Utf8ToAnsiExactly("a?b"), "a?b");
    EXPECT_EQ(Utf8ToAnsiExactly("caf\xC3\xA9"), std::nullopt);      // é
    EXPECT_EQ(Utf8ToAnsiExactly("\xF0\x9F\x98\x80"), std::nullopt); // outside the BMP
    EXPECT_EQ(Utf8ToAnsiExactly("a\xFF"), std::nullopt);            // no UTF-8
    EXPECT_EQ(Utf8ToAnsiExactly("\xE3\x83"), std::nullopt);         // cut short
}

} // namespace

namespace {

struct ValidityCase {
    const char *label;
    std::string text;
    bool utf8;
    bool ansi;

    friend void PrintTo(const ValidityCase &c, std::ostream *out) { *out << c.label; }
};

class TextValidity : public testing::TestWithParam<ValidityCase> {};

TEST_P(TextValidity, TellsUtf8FromCodePage932)
{
    EXPECT_EQ(IsUtf8Text(GetParam().text), GetParam().utf8);
    EXPECT_EQ(IsAnsiText(GetParam().text), GetParam().ansi);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextValidity,
    testing::Values(
        ValidityCase{"ASCII", "reel 1", true, true},
        // Most UTF-8 also reads as some code page 932 text, which is why UTF-8 is tried first.
        ValidityCase{"リール in UTF-8", "\xE3\x83\xAA\xE3\x83\xBC\xE3\x83\xAB", true, true},
        ValidityCase{"リール in Shift-JIS", "\x83\x8A\x81\x5B\x83\x8B", false, true},
        ValidityCase{"bytes Windows keeps", "\x80\xA0\xFD\xFE\xFF", false, true},
        ValidityCase{"lead byte at the end", "a\x81", false, false},
        ValidityCase{"lead byte before a line feed", "\x81\n", false, false},
        ValidityCase{"overlong slash", "\xC0\xAF", false, true},
        ValidityCase{"surrogate", "\xED\xA0\x80", false, true},
        ValidityCase{"above U+10FFFF", "\xF4\x90\x80\x80", false, true},
        ValidityCase{"emoji", "\xF0\x9F\x98\x80", true, false},
        ValidityCase{"cut short", "\xE3\x83\xAA\xE3", false, false}));

} // namespace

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
    EXPECT_EQ(AnsiToUtf8("a\x83"), "a\xEF\xBF\xBD"); // a lead byte with nothing after it
    EXPECT_EQ(AnsiToUtf16("\xA0"
                          "b"),
              u"\uFFFD"
              "b");
    EXPECT_EQ(AnsiToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

} // namespace

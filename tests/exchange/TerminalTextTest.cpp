// What a label's code may hold reaches a terminal only as harmless text.

#include "TerminalText.h"

#include <gtest/gtest.h>

namespace {

// A case name, the raw text, and the exact escaped text TerminalText must give for it.
struct TerminalCase {
    const char *name;
    std::string text;
    std::string shown;
};

void PrintTo(const TerminalCase &c, std::ostream *out)
{
    *out << c.name;
}

class TerminalTexts : public testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalTexts, ShowControlAndDirectionCharactersEscaped)
{
    EXPECT_EQ(TerminalText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TerminalTexts,
    testing::Values(TerminalCase{"plain", "GRM188R71H104KA93D", "GRM188R71H104KA93D"},
                    TerminalCase{"japanese", "チップ抵抗", "チップ抵抗"},
                    TerminalCase{"escape_sequence", "\x1b[2J", "\\u001b[2J"},
                    TerminalCase{"bell_return_nul", std::string("a\a\rb\0c", 6),
                                 "a\\u0007\\u000db\\u0000c"},
                    TerminalCase{"delete_and_c1",
                                 "x\x7f\xc2\x9b"
                                 "1m",
                                 "x\\u007f\\u009b1m"},
                    TerminalCase{"right_to_left_marks",
                                 "\xe2\x80\xae"
                                 "dcba\xe2\x81\xa6"
                                 "\xe2\x80\x8f",
                                 "\\u202edcba\\u2066\\u200f"}),
    [](const testing::TestParamInfo<TerminalCase> &info) { return std::string(info.param.name); });

} // namespace

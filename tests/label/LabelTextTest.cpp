// Names and part numbers on their way onto a label or into its code: on one line, with none of
// the code's separators.

#include "LabelText.h"

#include <gtest/gtest.h>

namespace {

// A name or part number as given, and as it must come out for a label.
struct LabelTextCase {
    const char *name;
    std::string given;
    std::string labelled;
};

// Lets gtest show the case's name rather than its control bytes when a case fails.
void PrintTo(const LabelTextCase &c, std::ostream *out)
{
    *out << c.name;
}

class LabelTexts : public testing::TestWithParam<LabelTextCase> {};

TEST_P(LabelTexts, KeepNoControlCharacter)
{
    EXPECT_EQ(LabelText(GetParam().given), GetParam().labelled);
}

// Separators, NUL, DEL and the C1 controls \xC2\x80 to \xC2\x9F are dropped. Line feed, carriage
// return and tab each become one space, so CRLF leaves two. \xC2\xA0 shares its lead byte with
// those C1 controls yet is kept, so the filter works on characters, not bytes. The zero-byte case
// passes its length, 5, because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Names, LabelTexts,
    testing::Values(LabelTextCase{"plain_kept", "GRM155R71C104KA88D", "GRM155R71C104KA88D"},
                    LabelTextCase{"japanese_kept", "リール 0402", "リール 0402"},
                    LabelTextCase{"group_separator_dropped",
                                  "0402\x1d"
                                  "1TLOT9\x1d"
                                  "1TLOT8",
                                  "04021TLOT91TLOT8"},
                    LabelTextCase{"record_separator_dropped",
                                  "A\x1e"
                                  "06B",
                                  "A06B"},
                    LabelTextCase{"end_of_transmission_dropped",
                                  "A\x04"
                                  "B",
                                  "AB"},
                    LabelTextCase{"line_feed_a_space", "first\nsecond\nthird",
                                  "first second third"},
                    LabelTextCase{"carriage_return_a_space", "first\rsecond", "first second"},
                    LabelTextCase{"each_of_crlf_a_space", "first\r\nsecond", "first  second"},
                    LabelTextCase{"tab_a_space", "A\tB", "A B"},
                    LabelTextCase{"zero_byte_and_delete_dropped",
                                  std::string("A\0B\x7f"
                                              "C",
                                              5),
                                  "ABC"},
                    LabelTextCase{"c1_controls_dropped",
                                  "A\xC2\x80"
                                  "B\xC2\x9F"
                                  "C",
                                  "ABC"},
                    LabelTextCase{"latin_1_letters_kept", "\xC2\xA0\xC3\xA9", "\xC2\xA0\xC3\xA9"},
                    LabelTextCase{"only_controls_empty", "\x1d\x1e\x04", ""}),
    [](const testing::TestParamInfo<LabelTextCase> &info) { return info.param.name; });

} // namespace

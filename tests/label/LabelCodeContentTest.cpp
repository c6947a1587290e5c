// What a printed label's code says: the part number as one ASCII field whatever it was given.

#include "LabelCodeContent.h"
#include "ReelLabel.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

using Fields = std::vector<std::pair<std::string, std::string>>;

Fields FieldsOf(const std::string &partNumber)
{
    const ReelLabel label = ReadReelLabel(
        LabelCodeContent(partNumber, 3000, year_month_day{year(2026), January, day(2)}));
    EXPECT_EQ(label.layout, LabelLayout::Iso15434);
    Fields fields;
    for (const LabelField &field : label.fields)
        fields.emplace_back(field.key, field.value);
    return fields;
}

// Separators or line breaks in the part number still give the three fields and no more; what
// is not ASCII is left out; nothing left means no 1P at all.
TEST(LabelCodeContent, KeepsThePartNumberOneAsciiField)
{
    EXPECT_EQ(FieldsOf("0402\x1d"
                       "1TLOT9\x1e"
                       "06\x04\r\nB"),
              (Fields{{"1P", "04021TLOT906  B"}, {"Q", "3000"}, {"12D", "20260102"}}));
    EXPECT_EQ(FieldsOf("抵抗RC0603"),
              (Fields{{"1P", "RC0603"}, {"Q", "3000"}, {"12D", "20260102"}}));
    EXPECT_EQ(FieldsOf("抵抗"), (Fields{{"Q", "3000"}, {"12D", "20260102"}}));
}

} // namespace

// What a printed label's code says: the name as one field whatever it holds.

#include "LabelCodeContent.h"
#include "ReelLabel.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

// A name holding the code's separators or line breaks still gives the three fields and no more.
TEST(LabelCodeContent, KeepsTheNameOneFieldWithoutControlCharacters)
{
    const std::string name = "0402\x1d"
                             "1TLOT9\x1e"
                             "06\x04\r\nB";
    const ReelLabel label =
        ReadReelLabel(LabelCodeContent(name, 3000, year_month_day{year(2026), January, day(2)}));
    EXPECT_EQ(label.layout, LabelLayout::Iso15434);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const LabelField &field : label.fields)
        fields.emplace_back(field.key, field.value);
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{
                          {"1P", "04021TLOT906  B"}, {"Q", "3000"}, {"12D", "20260102"}}));
}

} // namespace

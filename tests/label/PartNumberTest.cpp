// The part number a record's name holds, as its label's code carries it.

#include "PartNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(PartNumberInName, IsTheLastWordMadeOfPartNumberCharacters)
{
    // Words split at ASCII or ideographic spaces and at line breaks. A word mixing Japanese with
    // ASCII, dashes alone, or blank input gives an empty result, and a trailing word of other
    // characters is passed over.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"チップ抵抗 RC0603FR-0710KL", "RC0603FR-0710KL"},
        {"GRM155R71C104KA88D 残り", "GRM155R71C104KA88D"},
        {"コンデンサ\u3000CL10A106MQ8NNNC", "CL10A106MQ8NNNC"},
        {"LED 0603 APT1608SGC", "APT1608SGC"},
        {"1/4W+#_.", "1/4W+#_."},
        {"抵抗RC0603", ""},
        {"--------", ""},
        {"", ""},
        {"   ", ""},
        {"BAV99 コンデンサ（予備）", "BAV99"},
        {"0402\x1d"
         "1TLOT9\nB",
         "B"},
    };
    for (const auto &[name, part] : cases)
        EXPECT_EQ(PartNumberInName(name), part) << name;
}

} // namespace

// Reel labels' 2D code contents as makers and distributors write them, and what is not one.

#include "ReelLabel.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct LabelCase {
    const char *name;
    std::string text;
    LabelFormat format;
    std::vector<std::pair<std::string, std::string>> fields;
};

void PrintTo(const LabelCase &c, std::ostream *out)
{
    *out << c.name;
}

class LabelContents : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelContents, GiveTheirFormatAndFieldsInOrder)
{
    const ReelLabel label = ReadReelLabel(GetParam().text);
    EXPECT_EQ(label.format, GetParam().format);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const LabelField &field : label.fields)
        fields.emplace_back(field.identifier, field.value);
    EXPECT_EQ(fields, GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    LabelLayouts, LabelContents,
    testing::Values(
        LabelCase{"maker_reel_label",
                  "[)>\x1e" "06\x1dPCUST-0402\x1d" "1PRC0402FR-0710KL\x1dQ10000\x1d" "9D2315\x1d"
                  "1TLOT123\x1d" "4LTW\x1e\x04",
                  LabelFormat::Format06,
                  {{"P", "CUST-0402"}, {"1P", "RC0402FR-0710KL"}, {"Q", "10000"}, {"9D", "2315"},
                   {"1T", "LOT123"}, {"4L", "TW"}}},
        LabelCase{"distributor_bag_label",
                  "[)>\x1e" "06\x1dK12345\x1d" "14K001\x1d" "1PSN74LVC1G14DBVR\x1dQ3000\x1d"
                  "10D2301\x1d" "11ZPICK\x1d\x1e\x04",
                  LabelFormat::Format06,
                  {{"K", "12345"}, {"14K", "001"}, {"1P", "SN74LVC1G14DBVR"}, {"Q", "3000"},
                   {"10D", "2301"}, {"11Z", "PICK"}}},
        LabelCase{"repeated_lots_kept",
                  "[)>\x1e" "06\x1d" "1TA1\x1d" "1TB2\x1dQ5\x1e\x04",
                  LabelFormat::Format06,
                  {{"1T", "A1"}, {"1T", "B2"}, {"Q", "5"}}},
        LabelCase{"no_eot_and_line_ends",
                  "[)>\x1e" "06\x1d" "1PABC\x1dQ2500\r\n",
                  LabelFormat::Format06,
                  {{"1P", "ABC"}, {"Q", "2500"}}},
        LabelCase{"fields_without_identifier_passed_over",
                  "[)>\x1e" "06\x1d\x1dqlower\x1d" "1234X\x1d" "1PA\x1e\x04",
                  LabelFormat::Format06,
                  {{"1P", "A"}}},
        LabelCase{"format_05_kept_as_text",
                  "[)>\x1e" "05\x1d" "0100012345678905\x1d" "10ABC\x1e\x04",
                  LabelFormat::Format05,
                  {}},
        LabelCase{"plain_text", "RC0402FR-0710KL", LabelFormat::None, {}},
        LabelCase{"empty", "", LabelFormat::None, {}},
        LabelCase{"envelope_cut_short", "[)>\x1e", LabelFormat::None, {}},
        LabelCase{"format_without_separator", "[)>\x1e" "06", LabelFormat::None, {}},
        LabelCase{"unknown_format", "[)>\x1e" "12\x1dQ1\x1e\x04", LabelFormat::None, {}}),
    [](const testing::TestParamInfo<LabelCase> &info) { return std::string(info.param.name); });

TEST(LabelValue, TakesTheFirstOfTheIdentifiersByPreference)
{
    const ReelLabel label = ReadReelLabel("[)>\x1e" "06\x1dPCUST\x1d" "1PMAKER\x1d"
                                          "10D2301\x1e\x04");
    EXPECT_EQ(LabelValue(label, {"1P", "P"}), "MAKER");
    EXPECT_EQ(LabelValue(label, {"9D", "10D"}), "2301");
    EXPECT_FALSE(LabelValue(label, {"Q"}));
}

// The part and the date come from the identifier that names them best, wherever it stands.
TEST(ReelLabel, NamesThePartAndTheDateByPreference)
{
    const ReelLabel label = ReadReelLabel("[)>\x1e"
                                          "06\x1d"
                                          "10D2301\x1dPCUST\x1d"
                                          "9D2315\x1d"
                                          "1PMAKER\x1e\x04");
    EXPECT_EQ(label.part, "MAKER");
    EXPECT_EQ(label.date, "2315");
    const ReelLabel customers = ReadReelLabel("[)>\x1e"
                                              "06\x1dPCUST\x1d"
                                              "10D2301\x1e\x04");
    EXPECT_EQ(customers.part, "CUST");
    EXPECT_EQ(customers.date, "2301");
}

struct QuantityCase {
    const char *name;
    std::string text;
    std::optional<int> quantity;
};

void PrintTo(const QuantityCase &c, std::ostream *out)
{
    *out << c.name;
}

class Quantities : public testing::TestWithParam<QuantityCase> {};

// Only a count that calibration can use is a quantity; the label's own text stays a field.
TEST_P(Quantities, AreWholeCountsAboveZero)
{
    EXPECT_EQ(ReadReelLabel(GetParam().text).quantity, GetParam().quantity);
}

std::string Label(const std::string &fields)
{
    return "[)>\x1e"
           "06\x1d" +
           fields + "\x1e\x04";
}

INSTANTIATE_TEST_SUITE_P(
    QuantityFields, Quantities,
    testing::Values(QuantityCase{"count", Label("1PA\x1dQ10000"), 10000},
                    QuantityCase{"leading_zeros", Label("Q0010"), 10},
                    QuantityCase{"largest", Label("Q2147483647"), INT_MAX},
                    QuantityCase{"first_of_two", Label("Q5\x1dQ7"), 5},
                    QuantityCase{"too_large", Label("Q2147483648"), std::nullopt},
                    QuantityCase{"zero", Label("Q0"), std::nullopt},
                    QuantityCase{"negative", Label("Q-5"), std::nullopt},
                    QuantityCase{"plus_sign", Label("Q+5"), std::nullopt},
                    QuantityCase{"trailing_space", Label("Q12 "), std::nullopt},
                    QuantityCase{"exponent", Label("Q1e3"), std::nullopt},
                    QuantityCase{"decimal", Label("Q12.5"), std::nullopt},
                    QuantityCase{"empty", Label("Q"), std::nullopt},
                    QuantityCase{"other_identifier", Label("1Q5"), std::nullopt},
                    QuantityCase{"none", Label("1PA"), std::nullopt},
                    QuantityCase{"bar_code_without_envelope", "Q4000", std::nullopt}),
    [](const testing::TestParamInfo<QuantityCase> &info) { return info.param.name; });

} // namespace

// Reel labels' code contents in the layouts makers and distributors print, as scanners and
// encoders write their separators, and what is none of them.

#include "ReelLabel.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Named = std::vector<std::pair<std::string, std::string>>;

// Flattens NamedLabelFields into name and value pairs. The cases list names in one order
// (part_number, quantity, lot, date_code, maker, distributor_number, customer_reference, order,
// country), whatever order the code holds its fields in.
Named NamedFields(const ReelLabel &label)
{
    Named named;
    for (const NamedLabelField &field : NamedLabelFields(label))
        named.emplace_back(field.name, field.value);
    return named;
}

// A code's content, the layout it must be read as, and the named fields that reading must give.
// Every Unknown case below comes with no fields.
struct LayoutCase {
    const char *name;
    std::string text;
    LabelLayout layout;
    Named named;
};

// Prints the case's name in gtest messages, since the text holds control bytes.
void PrintTo(const LayoutCase &c, std::ostream *out)
{
    *out << c.name;
}

class LabelLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(LabelLayouts, GiveTheLabelsFieldsAndKeepTheText)
{
    // The layout is chosen from the content alone: a [)> envelope, fields ending in CR, braces of
    // key:value pairs, space-separated KEY:VALUE words, older space-separated identifiers, a 3N1
    // prefix with a padded quantity, or one bare data identifier.
    const ReelLabel label = ReadReelLabel(GetParam().text);
    EXPECT_EQ(label.layout, GetParam().layout);
    // The content is kept byte for byte, whatever layout it is read as.
    EXPECT_EQ(label.text, GetParam().text);
    // Comparing named fields checks both which fields are recognised and how their values are
    // cleaned, as when Q000010000 reads 10000.
    EXPECT_EQ(NamedFields(label), GetParam().named);
}

// A named value comes from the first identifier in preference order, not the first in the code: 1P
// comes before P and 9D before 10D, so P becomes customer_reference when 1P is present. Separators
// may be the control bytes, their control pictures, private-use characters, or, when no real
// separator is present, ']' brackets. The header's RS and the trailer may be missing, and only the
// first 06 record is read. The 20Z run of zeros, the RoHS mark and the web address add nothing.
// Format 05 or 12, a cut header, or text naming no known field gives Unknown.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LabelLayouts,
    testing::Values(
        LayoutCase{"maker_reel_label",
                   "[)>\x1e" "06\x1dPCUST-0402\x1d" "1PRC0402FR-0710KL\x1dQ10000\x1d" "9D2315\x1d"
                   "1TLOT123\x1d" "4LTW\x1e\x04",
                   LabelLayout::Iso15434,
                   {{"part_number", "RC0402FR-0710KL"}, {"quantity", "10000"}, {"lot", "LOT123"},
                    {"date_code", "2315"}, {"country", "TW"}}},
        LayoutCase{"part_and_date_by_preference_wherever_they_stand",
                   "[)>\x1e" "06\x1d" "10D2301\x1dPCUST\x1d" "9D2315\x1d" "1PMAKER\x1e\x04",
                   LabelLayout::Iso15434,
                   {{"part_number", "MAKER"}, {"date_code", "2315"}}},
        LayoutCase{"customers_part_without_makers",
                   "[)>\x1e" "06\x1dPCUST\x1d" "10D2023-05\x1e\x04",
                   LabelLayout::Iso15434,
                   {{"part_number", "CUST"}, {"date_code", "2023-05"}}},
        LayoutCase{"lot_and_production_date_by_other_identifiers",
                   "[)>\x1e" "06\x1d" "1PX\x1d" "31TL7\x1d" "6D20240102\x1d" "1VMurata\x1e\x04",
                   LabelLayout::Iso15434,
                   {{"part_number", "X"}, {"lot", "L7"}, {"date_code", "20240102"},
                    {"maker", "Murata"}}},
        LayoutCase{"digi_key",
                   "[)>\x1e" "06\x1dPMYREF-7\x1d" "1PSN74LVC1G14DBVR\x1d" "30P296-11601-1-ND\x1d"
                   "KPO-4471\x1d" "1K81234567\x1d" "10K98765432\x1d" "9D2301\x1d" "1TB2301A\x1d"
                   "11K1\x1d" "4LMY\x1dQ25\x1d" "11ZPICK\x1d" "12Z1234567\x1d" "13Z765432\x1d"
                   "20Z000000000000000000000000000000000000\x1e\x04",
                   LabelLayout::Iso15434,
                   {{"part_number", "SN74LVC1G14DBVR"}, {"quantity", "25"}, {"lot", "B2301A"},
                    {"date_code", "2301"}, {"distributor_number", "296-11601-1-ND"},
                    {"customer_reference", "MYREF-7"}, {"order", "PO-4471"},
                    {"country", "MY"}}},
        LayoutCase{"mouser_older_without_rs_and_trailer",
                   ">[)>06\x1dK1234567\x1d" "14K001\x1d" "1PGRM155R71C104KA88D\x1dQ10000\x1d"
                   "11K059123456\x1d" "4LJP",
                   LabelLayout::Iso15434,
                   {{"part_number", "GRM155R71C104KA88D"}, {"quantity", "10000"},
                    {"order", "1234567"}, {"country", "JP"}}},
        LayoutCase{"maker_without_rs_and_trailer",
                   "[)>06\x1d" "1P885012206095\x1dQ4000\x1d" "1T2312345\x1d" "16D20230615",
                   LabelLayout::Iso15434,
                   {{"part_number", "885012206095"}, {"quantity", "4000"}, {"lot", "2312345"},
                    {"date_code", "20230615"}}},
        LayoutCase{"typed_as_control_pictures",
                   "[)>\xE2\x90\x9E" "06\xE2\x90\x9D" "1PA\xE2\x90\x9DQ000010000\xE2\x90\x9E"
                   "\xE2\x90\x84",
                   LabelLayout::Iso15434,
                   {{"part_number", "A"}, {"quantity", "10000"}}},
        LayoutCase{"typed_as_private_use_characters",
                   "[)>\xEF\x9C\x8C" "06\xEF\x9C\x8B" "1PA\xEF\x9C\x8BQ5\xEF\x9C\x8C\x04",
                   LabelLayout::Iso15434,
                   {{"part_number", "A"}, {"quantity", "5"}}},
        LayoutCase{"typed_with_brackets_for_gs",
                   "[)>06]1PA]Q5]1TL9\r\n",
                   LabelLayout::Iso15434,
                   {{"part_number", "A"}, {"quantity", "5"}, {"lot", "L9"}}},
        LayoutCase{"bracket_in_a_value_beside_real_separators",
                   "[)>\x1e" "06\x1d" "1PA]B\x1dQ5\x1e\x04",
                   LabelLayout::Iso15434,
                   {{"part_number", "A]B"}, {"quantity", "5"}}},
        LayoutCase{"record_of_another_format_after",
                   "[)>\x1e" "06\x1d" "1PA\x1e" "05\x1d" "0100012345678905\x1e\x04",
                   LabelLayout::Iso15434,
                   {{"part_number", "A"}}},
        LayoutCase{"yageo_fields_on_lines",
                   "31PRC0402FR-0710KL\rQ000010000\r1T2315ABCD\r9D2315\r",
                   LabelLayout::CrFields,
                   {{"part_number", "RC0402FR-0710KL"}, {"quantity", "10000"},
                    {"lot", "2315ABCD"}, {"date_code", "2315"}}},
        LayoutCase{"lcsc",
                   "{pbn:PICK2301050001,on:SO2301050002,pc:C25744,pm:RC0402FR-0710KL,qty:100,"
                   "mc:,cc:1,pdi:12345678,hp:null,wc:JS}",
                   LabelLayout::Lcsc,
                   {{"part_number", "RC0402FR-0710KL"}, {"quantity", "100"},
                    {"lot", "PICK2301050001"}, {"distributor_number", "C25744"},
                    {"order", "SO2301050002"}}},
        LayoutCase{"lcsc_with_empty_values",
                   "{pbn:,on:,pc:C1525,pm:,qty:,mc:,cc:,pdi:,hp:,wc:}",
                   LabelLayout::Lcsc,
                   {{"distributor_number", "C1525"}}},
        LayoutCase{"lcsc_comma_in_a_part",
                   "{pc:C99,pm:AB,C-1,qty:0005}",
                   LabelLayout::Lcsc,
                   {{"part_number", "AB,C-1"}, {"quantity", "5"}, {"distributor_number", "C99"}}},
        LayoutCase{"tme",
                   "QTY:100 PN:SMD0402-10K-1% PO:12345678/2 CPO:PO-77 MFR:ROYALOHM "
                   "MPN:0402WGF1002TCE RoHS https://www.tme.eu/details/SMD0402-10K-1%",
                   LabelLayout::Tme,
                   {{"part_number", "0402WGF1002TCE"}, {"quantity", "100"}, {"maker", "ROYALOHM"},
                    {"distributor_number", "SMD0402-10K-1%"}, {"order", "12345678/2"}}},
        LayoutCase{"tme_older",
                   "PSMD0402-10K-1% 1PMPN0402WGF1002TCE Q100 K12345678/2",
                   LabelLayout::TmeOld,
                   {{"part_number", "0402WGF1002TCE"}, {"quantity", "100"},
                    {"distributor_number", "SMD0402-10K-1%"}, {"order", "12345678/2"}}},
        LayoutCase{"panasonic",
                   "3N1ERJ-2RKF1002X 10000",
                   LabelLayout::Panasonic,
                   {{"part_number", "ERJ-2RKF1002X"}, {"quantity", "10000"}}},
        LayoutCase{"panasonic_padded",
                   "3N1ECJ-0EB1E104K    0000010000",
                   LabelLayout::Panasonic,
                   {{"part_number", "ECJ-0EB1E104K"}, {"quantity", "10000"}}},
        LayoutCase{"bar_code_part", "1PGRM188R71H104KA93D", LabelLayout::DataIdentifier,
                   {{"part_number", "GRM188R71H104KA93D"}}},
        LayoutCase{"bar_code_quantity", "Q000004000\r\n", LabelLayout::DataIdentifier,
                   {{"quantity", "4000"}}},
        LayoutCase{"gs1_format", "[)>\x1e" "05\x1d" "0100012345678905\x1d" "10ABC\x1e\x04",
                   LabelLayout::Unknown, {}},
        LayoutCase{"unknown_format", "[)>\x1e" "12\x1dQ1\x1e\x04", LabelLayout::Unknown, {}},
        LayoutCase{"envelope_cut_short", "[)>\x1e" "06", LabelLayout::Unknown, {}},
        LayoutCase{"plain_part_number", "RC0402FR-0710KL", LabelLayout::Unknown, {}},
        LayoutCase{"identifier_naming_nothing", "12D20260102", LabelLayout::Unknown, {}},
        LayoutCase{"quantity_no_count", "QABC", LabelLayout::Unknown, {}},
        LayoutCase{"prose_with_a_colon", "Note: keep dry", LabelLayout::Unknown, {}},
        LayoutCase{"braces_without_lcsc_keys", "{id:7,name:x}", LabelLayout::Unknown, {}},
        LayoutCase{"panasonic_without_quantity", "3N1ERJ-2RKF1002X", LabelLayout::Unknown, {}},
        LayoutCase{"words_starting_with_capitals", "Part Qty", LabelLayout::Unknown, {}},
        LayoutCase{"empty", "", LabelLayout::Unknown, {}}),
    [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

// Raw fields as the code holds them, key and value, before any naming.
struct FieldsCase {
    const char *name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> fields;
};

void PrintTo(const FieldsCase &c, std::ostream *out)
{
    *out << c.name;
}

class CodeFields : public testing::TestWithParam<FieldsCase> {};

TEST_P(CodeFields, AreTheCodesOwnInOrder)
{
    std::vector<std::pair<std::string, std::string>> fields;
    // Unlike the named view, these keep every repeat and every empty value in code order, with
    // keys as written, such as QTY or pbn.
    for (const LabelField &field : ReadReelLabel(GetParam().text).fields)
        fields.emplace_back(field.key, field.value);
    EXPECT_EQ(fields, GetParam().fields);
}

// An empty field, one starting in lower case, and 1234X are passed over. The 20Z run of zeros is
// dropped while 11Z, 12Z and 13Z stay. In the older space-separated layout, 1P keeps its MPN
// prefix here, though the named part number strips it. Empty values inside braces stay as fields.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodeFields,
    testing::Values(
        FieldsCase{"repeated_lots_kept",
                   "[)>\x1e" "06\x1d" "1TA1\x1d" "1TB2\x1dQ5\x1e\x04",
                   {{"1T", "A1"}, {"1T", "B2"}, {"Q", "5"}}},
        FieldsCase{"fields_without_identifier_passed_over",
                   "[)>\x1e" "06\x1d\x1dqlower\x1d" "1234X\x1d" "1PA\x1e\x04",
                   {{"1P", "A"}}},
        FieldsCase{"digi_key_padding_dropped",
                   "[)>\x1e" "06\x1d" "1PA\x1d" "11ZPICK\x1d" "12Z12\x1d" "13Z34\x1d"
                   "20Z0000000000\x1e\x04",
                   {{"1P", "A"}, {"11Z", "PICK"}, {"12Z", "12"}, {"13Z", "34"}}},
        FieldsCase{"tme_older_mpn_kept", "PX 1PMPNY", {{"P", "X"}, {"1P", "MPNY"}}},
        FieldsCase{"lcsc_empty_values_kept", "{pbn:,pm:X,qty:}",
                   {{"pbn", ""}, {"pm", "X"}, {"qty", ""}}},
        FieldsCase{"tme_without_rohs_and_address", "QTY:5 RoHS MPN:A https://www.tme.eu/x",
                   {{"QTY", "5"}, {"MPN", "A"}}},
        FieldsCase{"unknown_has_none", "RC0402FR-0710KL", {}}),
    [](const testing::TestParamInfo<FieldsCase> &info) { return std::string(info.param.name); });

TEST(LabelValue, TakesTheFirstNonEmptyValueByPreference)
{
    // The code holds an empty 1P, then P, then a second 1P, then 10D.
    const ReelLabel label = ReadReelLabel("[)>\x1e" "06\x1d" "1P\x1dPCUST\x1d" "1PMAKER\x1d"
                                          "10D2301\x1e\x04");
    // Keys are tried in the list's order, and an empty value counts as absent. So the empty first
    // 1P is skipped for the later 1P MAKER before P is ever looked at.
    EXPECT_EQ(LabelValue(label, {"1P", "P"}), "MAKER");
    // 9D is missing, so 10D's value is taken.
    EXPECT_EQ(LabelValue(label, {"9D", "10D"}), "2301");
    // With no listed key present, the result tests false.
    EXPECT_FALSE(LabelValue(label, {"Q"}));
}

// A content and the quantity it must give, nullopt where there is no usable count.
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
    // Optional is compared with optional, so an unexpected count and a missing one both fail.
    EXPECT_EQ(ReadReelLabel(GetParam().text).quantity, GetParam().quantity);
}

// Wraps field text in the [)>, RS, 06, GS header and the RS, EOT trailer, so each case need only
// state its fields, still separated by GS as written.
std::string Label(const std::string &fields)
{
    return "[)>\x1e"
           "06\x1d" +
           fields + "\x1e\x04";
}

// Only unsigned decimal digits count. Leading zeros go, 2147483647 is the largest accepted and one
// more is refused, and zero, signs, spaces, exponents and decimals all give none. The first Q wins
// over a later one, and 1Q is a different identifier. The same rule binds the qty inside braces
// and the space-separated QTY.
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
                    QuantityCase{"lcsc_too_large", "{pm:A,qty:99999999999}", std::nullopt},
                    QuantityCase{"tme_negative", "QTY:-5 MPN:A", std::nullopt}),
    [](const testing::TestParamInfo<QuantityCase> &info) { return info.param.name; });

// Several codes read from one reel, with the layout, text and named fields their merge must give.
struct MergeCase {
    const char *name;
    std::vector<std::string> texts;
    LabelLayout layout;
    std::string text;
    Named named;
};

void PrintTo(const MergeCase &c, std::ostream *out)
{
    *out << c.name;
}

class MergedLabels : public testing::TestWithParam<MergeCase> {};

TEST_P(MergedLabels, TakeTheFullestCodeFirstAndFillWhatItLacks)
{
    std::vector<ReelLabel> labels;
    for (const std::string &text : GetParam().texts)
        labels.push_back(ReadReelLabel(text));
    const ReelLabel merged = MergeReelLabels(labels);
    // The merged label's layout and text are those of one of the codes, not a blend of them.
    EXPECT_EQ(merged.layout, GetParam().layout);
    EXPECT_EQ(merged.text, GetParam().text);
    EXPECT_EQ(NamedFields(merged), GetParam().named);
}

// The fullest code leads and its values win: the envelope with three fields beats 1POTHER and Q7,
// while 4LJP fills the country it lacks. Among codes that are equally full, the first given leads,
// so separate_bar_codes keeps the part code as text. An unknown code such as SHELF-3 contributes
// nothing, and no codes at all give an empty Unknown label.
INSTANTIATE_TEST_SUITE_P(
    Labels, MergedLabels,
    testing::Values(
        MergeCase{"separate_bar_codes",
                  {"1PGRM188R71H104KA93D", "Q4000", "1TLOT9"},
                  LabelLayout::DataIdentifier,
                  "1PGRM188R71H104KA93D",
                  {{"part_number", "GRM188R71H104KA93D"}, {"quantity", "4000"}, {"lot", "LOT9"}}},
        MergeCase{"fullest_code_wins_where_they_differ",
                  {"1POTHER", "Q7", "[)>\x1e" "06\x1d" "1PA\x1dQ5\x1d" "1TL\x1e\x04", "4LJP"},
                  LabelLayout::Iso15434,
                  "[)>\x1e" "06\x1d" "1PA\x1dQ5\x1d" "1TL\x1e\x04",
                  {{"part_number", "A"}, {"quantity", "5"}, {"lot", "L"}, {"country", "JP"}}},
        MergeCase{"unknown_codes_add_nothing",
                  {"SHELF-3", "Q5"},
                  LabelLayout::DataIdentifier,
                  "Q5",
                  {{"quantity", "5"}}},
        MergeCase{"none", {}, LabelLayout::Unknown, "", {}}),
    [](const testing::TestParamInfo<MergeCase> &info) { return std::string(info.param.name); });

} // namespace

/*
 * Checks how a label size in millimetres is matched against a print queue's media sizes, which are
 * given in hundredths of a millimetre. A size matches when it is within a millimetre, read as it
 * is or turned. The medium's type is "labels" when the queue offers that type, and empty
 * otherwise. A size that is too far off gives no medium at all. OfferedSizes reduces the same
 * lists to whole millimetres.
 */
#include "LabelMediumMatch.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// As CUPS tells them for the drivers' own PPDs, in hundredths of a millimetre.
const std::vector<MediumSize> BROTHER_QL_800 = {
    {1199, 1199}, {1199, 10019}, {2893, 8996},  {5398, 10019},
    {6209, 2893}, {6209, 9984},  {6209, 10019}, // 62 x 29, 62 x 100 die-cut, the 62 mm roll
};
const std::vector<std::string> BROTHER_TYPES = {"labels", "tape"};
const std::vector<MediumSize> DYMO_LABELWRITER_450 = {
    {1270, 4767}, {2540, 5402}, {5419, 2227}, {5715, 3175}, {5402, 10084}, {5402, 270933},
};

struct Match {
    const char *what;
    std::vector<MediumSize> offered;
    std::vector<std::string> types;
    MillimetreSize label;
    // Empty when no offered size is close enough.
    std::optional<LabelMedium> medium;
};

// Gives each parameter its `what` as the name shown for the case.
void PrintTo(const Match &match, std::ostream *out)
{
    *out << match.what;
}

class LabelMediumMatching : public testing::TestWithParam<Match> {};

TEST_P(LabelMediumMatching, TakesTheQueuesOwnMediumWithinAMillimetre)
{
    const Match &match = GetParam();
    EXPECT_EQ(MatchLabelMedium(match.offered, match.types, match.label), match.medium);
}

// Worked cases. For {63, 28}, 6209 x 2893 is off by 0.91 and 1.07. For 63.2, it is off by 1.11, so
// nothing matches. For {30, 29}, 3080 x 2900 read as it is, off by 0.8, wins over 2900 x 3000,
// even though the latter is exact when turned.
INSTANTIATE_TEST_SUITE_P(
    QueuesSizes, LabelMediumMatching,
    testing::Values(
        Match{
            "Brother die-cut", BROTHER_QL_800, BROTHER_TYPES, {62, 29}, {{{6209, 2893}, "labels"}}},
        Match{"the nearest of two, the die-cut label before the roll",
              BROTHER_QL_800,
              BROTHER_TYPES,
              {62, 100},
              {{{6209, 9984}, "labels"}}},
        Match{"a millimetre off",
              BROTHER_QL_800,
              BROTHER_TYPES,
              {63, 28},
              {{{6209, 2893}, "labels"}}},
        Match{"more than a millimetre off", BROTHER_QL_800, BROTHER_TYPES, {63.2, 29}, {}},
        Match{"turned", BROTHER_QL_800, BROTHER_TYPES, {90, 29}, {{{2893, 8996}, "labels"}}},
        Match{"not offered", BROTHER_QL_800, BROTHER_TYPES, {57, 32}, {}},
        Match{"Dymo, no media type", DYMO_LABELWRITER_450, {}, {57, 32}, {{{5715, 3175}, ""}}},
        Match{"Dymo turned", DYMO_LABELWRITER_450, {}, {54, 25}, {{{2540, 5402}, ""}}},
        Match{"as it reads before a nearer one turned",
              {{2900, 3000}, {3080, 2900}},
              {},
              {30, 29},
              {{{3080, 2900}, ""}}},
        Match{"only the plain die-cut type",
              {{5715, 3175}},
              {"labels-glossy"},
              {57, 32},
              {{{5715, 3175}, ""}}},
        Match{"a queue with no sizes", {}, BROTHER_TYPES, {62, 29}, {}}));

TEST(OfferedSizes, AreWholeMillimetresEachOnceNarrowestFirst)
{
    // 1199 rounds to 12, and 9984 and 10019 both round to 100, so 62 x 100 appears only once.
    EXPECT_EQ(OfferedSizes(BROTHER_QL_800),
              (std::vector<MillimetreSize>{
                  {12, 12}, {12, 100}, {29, 90}, {54, 100}, {62, 29}, {62, 100}}));
    // 1270 x 4767 rounds up to 13 x 48, and the repeated 57 x 32 is kept once.
    EXPECT_EQ(OfferedSizes({{5715, 3175}, {5715, 3175}, {1270, 4767}}),
              (std::vector<MillimetreSize>{{13, 48}, {57, 32}}));
}

} // namespace

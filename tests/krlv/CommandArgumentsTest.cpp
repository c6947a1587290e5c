/*
 * Tests ReadCommandArguments, which splits an argument list into option values and positionals by
 * a CommandRules value, or gives nothing on a usage error. The rules say which words count as
 * options (look), which options exist, whether each takes no value, one value or a run of values
 * up to the next option, whether it may repeat, which values it allows, and how many positionals
 * are needed. A repeated option keeps all its values in order, and Last, Has and Values read the
 * result.
 */
#include "CommandArguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct ReadCase {
    std::string name;
    CommandRules rules;
    std::vector<std::string> args;
    std::optional<CommandArguments> expected; // nothing: a usage error
};

void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.name;
}

class CommandArgumentsCases : public testing::TestWithParam<ReadCase> {};

TEST_P(CommandArgumentsCases, ReadAsTheCommandsDo)
{
    EXPECT_EQ(ReadCommandArguments(GetParam().args, GetParam().rules), GetParam().expected);
}

// The shared rules below reuse these two options; rules that set no look use the default one.
const OptionRule kOutput{.name = "-o", .takes = OptionTakes::Value};
const OptionRule kForce{.name = "--force"};
const CommandRules kOneFile{.options = {kOutput, kForce}, .minPositionals = 1, .maxPositionals = 1};
// kFiles sets no upper bound, so any number of positionals from one up is taken.
const CommandRules kFiles{.options = {kOutput, kForce}, .minPositionals = 1};
// kAnyDash and kNone differ only in look, which decides whether dashed words are options at all.
const CommandRules kAnyDash{.look = OptionLook::AnyDash, .options = {kForce}, .maxPositionals = 1};
const CommandRules kNone{.look = OptionLook::None, .options = {kForce}, .maxPositionals = 1};
// --count may appear once, and exactly two positionals are needed.
const CommandRules kCount{
    .look = OptionLook::DoubleDash,
    .options = {{.name = "--count", .takes = OptionTakes::Value, .once = true}},
    .minPositionals = 2,
    .maxPositionals = 2};
const CommandRules kEncoding{
    .options = {{.name = "--encoding", .takes = OptionTakes::Value, .choices = {"cp932", "utf-8"}}},
    .maxPositionals = 1};
// --flange and --hub each take every following argument until the next option, while --snap takes
// none.
const CommandRules kOutlines{
    .look = OptionLook::DoubleDash,
    .options = {{.name = "--flange", .takes = OptionTakes::ValuesUpToOption},
                {.name = "--hub", .takes = OptionTakes::ValuesUpToOption},
                {.name = "--snap"}},
    .maxPositionals = 1};

// An option with no value still appears, with an empty value list, and a repeated flag appears
// only once. Under the default look "-" is a positional while "--" and unknown dashed words are
// refused. Under DoubleDash "-x" is positional, but an unknown "--" word is refused; --hub,
// followed at once by --snap, gets no values, and both --flange runs join into one list.
INSTANTIATE_TEST_SUITE_P(
    Rules, CommandArgumentsCases,
    testing::Values(
        ReadCase{"OptionsAnywhere",
                 kFiles,
                 {"-o", "out", "a", "--force", "b"},
                 CommandArguments{{{"-o", {"out"}}, {"--force", {}}}, {"a", "b"}}},
        ReadCase{"UnknownOption", kOneFile, {"--strict", "a"}, std::nullopt},
        ReadCase{"OptionMissingItsValue", kOneFile, {"a", "-o"}, std::nullopt},
        // A value is the next argument, even one that reads as an option.
        ReadCase{"ValueThatReadsAsOption",
                 kOneFile,
                 {"-o", "--force", "a"},
                 CommandArguments{{{"-o", {"--force"}}}, {"a"}}},
        ReadCase{"RepeatedOptionKeepsEachValue",
                 kOneFile,
                 {"-o", "x", "a", "-o", "y", "--force", "--force"},
                 CommandArguments{{{"-o", {"x", "y"}}, {"--force", {}}}, {"a"}}},
        ReadCase{
            "OnceOptionRepeated", kCount, {"--count", "5", "1", "2", "--count", "5"}, std::nullopt},
        ReadCase{"ValueAmongChoices",
                 kEncoding,
                 {"--encoding", "cp932"},
                 CommandArguments{{{"--encoding", {"cp932"}}}, {}}},
        ReadCase{"ValueOutsideChoices",
                 kEncoding,
                 {"--encoding", "cp932", "--encoding", "latin1"},
                 std::nullopt},
        ReadCase{"TooFewPositionals", kOneFile, {"--force"}, std::nullopt},
        ReadCase{"TooManyPositionals", kOneFile, {"a", "b"}, std::nullopt},
        ReadCase{"NoneWhereSomeAreNeeded", kFiles, {"-o", "out"}, std::nullopt},
        // "-" stands for standard input; "--" is no end of options, which no command took.
        ReadCase{"DashAlone", kOneFile, {"-"}, CommandArguments{{}, {"-"}}},
        ReadCase{"DoubleDashAlone", kOneFile, {"--", "a"}, std::nullopt},
        ReadCase{"AnyDashRefusesDashAlone", kAnyDash, {"-"}, std::nullopt},
        ReadCase{"AnyDashRefusesSingleDashOption", kAnyDash, {"-x"}, std::nullopt},
        ReadCase{"NoneTakesDashesAsPositionals",
                 kNone,
                 {"--force", "--x"},
                 CommandArguments{{{"--force", {}}}, {"--x"}}},
        // Negative numbers are no options where options begin with "--".
        ReadCase{"DoubleDashTakesNegativeNumbers",
                 kCount,
                 {"-1.5", "--count", "-2", "-x"},
                 CommandArguments{{{"--count", {"-2"}}}, {"-1.5", "-x"}}},
        ReadCase{
            "DoubleDashRefusesUnknown", kCount, {"1", "2", "--count", "3", "--x"}, std::nullopt},
        ReadCase{
            "ValuesUpToNextOption",
            kOutlines,
            {"photo", "--flange", "1,2", "-3,4", "--hub", "--snap", "--flange", "5,6"},
            CommandArguments{{{"--flange", {"1,2", "-3,4", "5,6"}}, {"--hub", {}}, {"--snap", {}}},
                             {"photo"}}},
        // What follows a list is part of it up to the next option.
        ReadCase{"PositionalAfterValues",
                 kOutlines,
                 {"--flange", "1,2", "photo", "--snap", "p2"},
                 CommandArguments{{{"--flange", {"1,2", "photo"}}, {"--snap", {}}}, {"p2"}}},
        ReadCase{"UnknownOptionEndsValues",
                 kOutlines,
                 {"--flange", "1,2", "--roll", "3,4"},
                 std::nullopt}),
    [](const testing::TestParamInfo<ReadCase> &info) { return info.param.name; });

// Last gives the final value; an option never given yields nothing from Last, false from Has and
// an empty Values.
TEST(CommandArguments, LastValueReplacesThoseBefore)
{
    const auto read = ReadCommandArguments({"-o", "x", "a", "-o", "y"}, kOneFile);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Last("-o"), "y");
    EXPECT_EQ(read->Last("--force"), std::nullopt);
    EXPECT_FALSE(read->Has("--force"));
    EXPECT_TRUE(read->Values("--force").empty());
}

} // namespace

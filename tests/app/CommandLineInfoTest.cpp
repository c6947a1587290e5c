/*
 * Runs ParseCommandLine over a table of argument lists and compares the shell command, file name
 * and embedding flag it returns with each row. The rows show that /p and -p ask for printing while
 * /P does not. /dde and /pt match only in lower case, while the register and unregister switches
 * match in any case and with either a slash or a dash. Unknown switches are skipped, and only the
 * first file name is kept.
 */
#include "CommandLineInfo.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using ShellCommand = CommandLineInfo::ShellCommand;

struct ParseCase {
    QStringList arguments;
    ShellCommand command;
    QString fileName;
    bool embedded;
};

// Lets the test framework name a failing case by its arguments, each in quotes, instead of dumping
// the structure's bytes.
void PrintTo(const ParseCase &c, std::ostream *out)
{
    *out << '"' << c.arguments.join("\" \"").toStdString() << '"';
}

class CommandLine : public testing::TestWithParam<ParseCase> {};

TEST_P(CommandLine, GivesTheRecord)
{
    const CommandLineInfo info = ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(info.shellCommand, GetParam().command)
        << GetParam().arguments.join(' ').toStdString();
    EXPECT_EQ(info.fileName, GetParam().fileName);
    EXPECT_EQ(info.runEmbedded, GetParam().embedded);
}

// After a lone dash, "/x" is taken as the file name. A switch such as /Register keeps a file name
// that follows it, and -embedding after /Unregister sets the embedded flag.
INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLine,
    testing::Values(
        ParseCase{{}, ShellCommand::New, "", false},
        ParseCase{{"a.krlv"}, ShellCommand::Open, "a.krlv", false},
        ParseCase{{"a.krlv", "b.krlv"}, ShellCommand::Open, "a.krlv", false},
        ParseCase{{"/home/u/reels.krlv"}, ShellCommand::Open, "/home/u/reels.krlv", false},
        ParseCase{{"/p", "a.krlv"}, ShellCommand::Print, "a.krlv", false},
        ParseCase{{"-p", "a.krlv"}, ShellCommand::Print, "a.krlv", false},
        ParseCase{{"/P", "a.krlv"}, ShellCommand::Open, "a.krlv", false},
        ParseCase{
            {"/pt", "a.krlv", "printer", "driver", "port"}, ShellCommand::PrintTo, "a.krlv", false},
        ParseCase{{"-PT"}, ShellCommand::New, "", false},
        ParseCase{{"/dde"}, ShellCommand::Dde, "", false},
        ParseCase{{"/DDE"}, ShellCommand::New, "", false},
        ParseCase{{"/Register"}, ShellCommand::Register, "", false},
        ParseCase{{"-regserver"}, ShellCommand::Register, "", false},
        ParseCase{{"/REGISTERPERUSER"}, ShellCommand::Register, "", false},
        ParseCase{{"/RegserverPerUser"}, ShellCommand::Register, "", false},
        ParseCase{{"/unregister"}, ShellCommand::Unregister, "", false},
        ParseCase{{"-Unregserver"}, ShellCommand::Unregister, "", false},
        ParseCase{{"/UnregisterPerUser"}, ShellCommand::Unregister, "", false},
        ParseCase{{"/unregserverperuser"}, ShellCommand::Unregister, "", false},
        ParseCase{{"/Unregister", "-embedding"}, ShellCommand::Unregister, "", true},
        ParseCase{{"/Automation"}, ShellCommand::New, "", false},
        ParseCase{{"/dde", "a.krlv"}, ShellCommand::Dde, "a.krlv", false},
        ParseCase{{"-x", "a.krlv"}, ShellCommand::Open, "a.krlv", false},
        ParseCase{{"--help"}, ShellCommand::New, "", false},
        ParseCase{{"-unregistr", "a.krlv"}, ShellCommand::Open, "a.krlv", false},
        ParseCase{{"-", "/x"}, ShellCommand::Open, "/x", false},
        ParseCase{{"/p"}, ShellCommand::Print, "", false},
        ParseCase{{"/Register", "a.krlv"}, ShellCommand::Register, "a.krlv", false}));

} // namespace

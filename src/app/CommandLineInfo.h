#pragma once

// What the command line asks for: the shell command, the file and whether the program was
// started embedded.

#include <QString>
#include <QStringList>

struct CommandLineInfo {
    enum class ShellCommand { New, Open, Print, PrintTo, Dde, Register, Unregister };

    ShellCommand shellCommand = ShellCommand::New;
    QString fileName;
    bool runEmbedded = false;
};

// Parses the arguments after the program name. An argument is a switch when, after one "-" or
// "/", it is a known switch word in any letter case; anything else, an absolute path such as
// /home/u/reels.krlv included, is a plain argument.
CommandLineInfo ParseCommandLine(const QStringList &arguments);

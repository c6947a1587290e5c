#pragma once

// What the command line asks for: the shell command, the file and whether the program was
// started embedded.

#include <QString>
#include <QStringList>

struct CommandLineInfo {
    enum class ShellCommand { New, Open, Print, PrintTo, Dde, Register, Unregister };

    ShellCommand shellCommand = ShellCommand::New;
    QString fileName;
    // Print To: the printer, after the file; its driver and port follow it and go unused.
    QString printerName;
    bool runEmbedded = false;
};

// Parses the arguments after the program name. Every argument beginning with "-" is a switch;
// one beginning with "/" is a switch when the rest is a known switch word in any letter case,
// so an absolute path such as /home/u/reels.krlv is a plain argument.
CommandLineInfo ParseCommandLine(const QStringList &arguments);

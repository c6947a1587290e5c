// krlv-photo: krlv's commands that read photos or write workbooks, run by krlv beside it. Kept
// apart so that krlv itself starts without Qt and libxlsxwriter.

#include "BinaryStandardStreams.h"
#include "KrlvExit.h"
#include "LabelsCommand.h"
#include "LocaleMessages.h"
#include "MeasureCommand.h"
#include "Messages.h"
#include "PhotosCommand.h"
#include "ScanCommand.h"
#include "StandardOutput.h"
#include "Usage.h"
#include "WindowTexts.h"
#include "WorkbookCommand.h"

#include <iostream>
#include <new>
#include <string>
#include <vector>

// Runs one photo or workbook command by name. argv[1] is the command and the rest its arguments.
int main(int argc, char *argv[])
{
    // Streams and the message language are set before any command can write output.
    UseBinaryStandardStreams();
    UseLocaleMessages();
    SpeakWindowTextsInTheUsersLanguage();
    // With no arguments the command is empty, matches none, and ends in the usage error.
    const std::string command = argc > 1 ? argv[1] : "";
    const std::vector<std::string> args(argv + (argc > 1 ? 2 : 1), argv + argc);
    try {
        int code = KRLV_EXIT_USAGE;
        if (command == "measure")
            code = MeasureCommand(args);
        else if (command == "photos")
            code = PhotosCommand(args);
        else if (command == "scan")
            code = ScanCommand(args);
        else if (command == "labels")
            code = LabelsCommand(args);
        else if (command == "export" || command == "count")
            code = WorkbookCommand(command, args);
        // Each command's usage request becomes UsageError(); FlushStandardOutput gets the last
        // word on the exit code.
        return FlushStandardOutput(code == KRLV_EXIT_USAGE ? UsageError() : code);
    } catch (const std::bad_alloc &) {
        std::cerr << "krlv: " << Tr("out of memory") << '\n';
        return KRLV_EXIT_FAILURE;
    }
}

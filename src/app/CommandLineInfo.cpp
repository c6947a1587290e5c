#include "CommandLineInfo.h"

#include <array>
#include <optional>

namespace {

using ShellCommand = CommandLineInfo::ShellCommand;

struct SwitchWord {
    const char *word;
    Qt::CaseSensitivity caseSensitivity;
    std::optional<ShellCommand> command; // none for the words that set no shell command
    bool runEmbedded = false;
};

// In the order they are compared.
const std::array<SwitchWord, 13> kSwitchWords{{
    {"pt", Qt::CaseSensitive, ShellCommand::PrintTo},
    {"p", Qt::CaseSensitive, ShellCommand::Print},
    {"Register", Qt::CaseInsensitive, ShellCommand::Register},
    {"Regserver", Qt::CaseInsensitive, ShellCommand::Register},
    {"RegisterPerUser", Qt::CaseInsensitive, ShellCommand::Register},
    {"RegserverPerUser", Qt::CaseInsensitive, ShellCommand::Register},
    {"Unregister", Qt::CaseInsensitive, ShellCommand::Unregister},
    {"Unregserver", Qt::CaseInsensitive, ShellCommand::Unregister},
    {"UnregisterPerUser", Qt::CaseInsensitive, ShellCommand::Unregister},
    {"UnregserverPerUser", Qt::CaseInsensitive, ShellCommand::Unregister},
    {"dde", Qt::CaseSensitive, ShellCommand::Dde},
    {"Embedding", Qt::CaseInsensitive, std::nullopt, true},
    {"Automation", Qt::CaseInsensitive, std::nullopt},
}};

// Every argument that begins with "-" is a switch, an unknown one ignored. On Linux "/" also
// begins every absolute path, so there only a known word makes a switch; its letter case then
// decides whether it takes effect ("/P" is a switch that does nothing).
bool IsSwitch(const QString &argument)
{
    if (argument.startsWith('-'))
        return true;
    if (!argument.startsWith('/'))
        return false;
    const QString word = argument.mid(1);
    for (const SwitchWord &known : kSwitchWords) {
        if (word.compare(QLatin1String(known.word), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

CommandLineInfo ParseCommandLine(const QStringList &arguments)
{
    CommandLineInfo info;
    for (const QString &argument : arguments) {
        if (IsSwitch(argument)) {
            const QString word = argument.mid(1);
            for (const SwitchWord &known : kSwitchWords) {
                if (word.compare(QLatin1String(known.word), known.caseSensitivity) == 0) {
                    if (known.command)
                        info.shellCommand = *known.command;
                    info.runEmbedded = info.runEmbedded || known.runEmbedded;
                    break;
                }
            }
        } else if (info.fileName.isEmpty()) {
            info.fileName = argument;
        } else if (info.printerName.isEmpty()) {
            info.printerName = argument;
        }
    }
    if (info.shellCommand == ShellCommand::New && !info.fileName.isEmpty())
        info.shellCommand = ShellCommand::Open;
    return info;
}

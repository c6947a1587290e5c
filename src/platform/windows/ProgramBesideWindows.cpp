/*
 * Runs a program from this executable's own folder, waits for it to end and returns its exit code,
 * or a failure if it could not be found or started. Each argument, the program path included, is
 * quoted so the child's C runtime splits it back into the same strings.
 */
#include "ProgramBeside.h"

#include "ExecutableFolder.h"
#include "WindowsFiles.h"

#include <process.h>

namespace {

// One argument as the C runtime of the called program splits the command line again.
std::wstring Quoted(const std::wstring &argument)
{
    // Text with no space, tab or quote goes as it is; an empty argument is quoted, or it would
    // vanish.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes only need care before a quote, where they are doubled and one more escapes
        // the quote: a\"b becomes "a\\\"b".
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // Trailing backslashes are doubled so the closing quote stays unescaped.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

} // namespace

std::variant<int, ProgramBesideFailure> RunProgramBeside(const std::string &name,
                                                         const std::vector<std::string> &args)
{
    const auto path = ProgramBesidePath(ExecutableFolder(), WidePath(name + ".exe"));
    if (!path)
        return ProgramBesideFailure::OwnFolderUnknown;
    const std::wstring program = path->wstring();
    std::vector<std::wstring> quoted{Quoted(program)};
    for (const std::string &arg : args)
        quoted.push_back(Quoted(WidePath(arg)));
    std::vector<const wchar_t *> argv;
    for (const std::wstring &arg : quoted)
        argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    const intptr_t code = ::_wspawnv(_P_WAIT, program.c_str(), argv.data());
    if (code < 0)
        return ProgramBesideFailure::NotStarted;
    return static_cast<int>(code);
}

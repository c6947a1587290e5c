/*
 * Replaces the current process with a named program found beside this executable. The program's
 * path becomes argv[0], followed by the given arguments.
 */
#include "ProgramBeside.h"

#include "ExecutableFolder.h"

#include <unistd.h>

std::variant<int, ProgramBesideFailure> RunProgramBeside(const std::string &name,
                                                         const std::vector<std::string> &args)
{
    const auto path = ProgramBesidePath(ExecutableFolder(), name);
    if (!path)
        return ProgramBesideFailure::OwnFolderUnknown;
    const std::string program = path->string();
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    // The array ends with a null pointer as execv requires; execv returns only when it fails.
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    return ProgramBesideFailure::NotStarted;
}

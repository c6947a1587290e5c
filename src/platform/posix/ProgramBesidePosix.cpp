#include "ProgramBeside.h"

#include "ExecutableFolder.h"

#include <unistd.h>

std::optional<int> RunProgramBeside(const std::string &name, const std::vector<std::string> &args)
{
    const std::string program = (ExecutableFolder() / name).string();
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    return std::nullopt;
}

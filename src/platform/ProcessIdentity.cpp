#include "ProcessIdentity.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Field 22 of /proc/<pid>/stat; empty when the process is gone, or has ended and only waits
// for its parent to take its exit code (a zombie).
std::string StartTicks(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return {};
    // The command name in parentheses may hold spaces and parentheses itself.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return {};
    std::istringstream fields(line.substr(close + 2));
    std::string state;
    if (!(fields >> state) || state == "Z" || state == "X")
        return {};
    std::string field;
    for (int number = 4; number <= 22 && fields >> field; ++number) {
    }
    return field;
}

} // namespace

std::string ProcessIdentityOf(long pid)
{
    return std::to_string(pid) + '-' + StartTicks(pid);
}

std::string CurrentProcessIdentity()
{
    return ProcessIdentityOf(::getpid());
}

bool ProcessIdentityRuns(std::string_view identity)
{
    const std::size_t dash = identity.find('-');
    long pid = 0;
    if (dash == std::string_view::npos ||
        std::from_chars(identity.data(), identity.data() + dash, pid).ptr !=
            identity.data() + dash ||
        pid <= 0)
        return false;
    const std::string ticks = StartTicks(pid);
    return !ticks.empty() && identity.substr(dash + 1) == ticks;
}

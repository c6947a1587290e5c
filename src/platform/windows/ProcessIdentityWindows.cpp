/*
 * Names a process by its id, a dash and its creation time, so a later process that is given the
 * same id does not pass for the first. ProcessIdentityOf and CurrentProcessIdentity build such a
 * name. ProcessIdentityRuns splits it at the first dash and asks CreationTime again, and is true
 * only while that same process still runs.
 */
#include "ProcessIdentity.h"

#include <charconv>
#include <windows.h>

namespace {

// The moment the process started, in 100 ns steps since 1601; empty when it has ended.
std::string CreationTime(DWORD pid)
{
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return {};
    FILETIME created{}, exited{}, kernel{}, user{};
    DWORD exitCode = 0;
    const bool runs = ::GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE &&
                      ::GetProcessTimes(process, &created, &exited, &kernel, &user);
    ::CloseHandle(process);
    if (!runs)
        return {};
    // The two 32-bit halves join into one 64-bit tick count, whose decimal text follows the dash.
    return std::to_string((static_cast<unsigned long long>(created.dwHighDateTime) << 32) |
                          created.dwLowDateTime);
}

} // namespace

std::string ProcessIdentityOf(long pid)
{
    // A pid that has ended or cannot be opened gives "<pid>-" with nothing after the dash, which
    // ProcessIdentityRuns never accepts.
    return std::to_string(pid) + '-' + CreationTime(static_cast<DWORD>(pid));
}

std::string CurrentProcessIdentity()
{
    return ProcessIdentityOf(static_cast<long>(::GetCurrentProcessId()));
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
    const std::string created = CreationTime(static_cast<DWORD>(pid));
    return !created.empty() && identity.substr(dash + 1) == created;
}

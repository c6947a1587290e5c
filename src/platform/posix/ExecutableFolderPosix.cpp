/*
 * Finds the running program's folder by reading the /proc/self/exe link; the result is empty when
 * the link cannot be read.
 */
#include "ExecutableFolder.h"

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

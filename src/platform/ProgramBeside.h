#pragma once

// Running a helper program that sits beside the running one, as git runs its subcommands.
// Plain C++.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

enum class ProgramBesideFailure {
    OwnFolderUnknown, // the system did not tell where the running program lies
    NotStarted,
};

// The helper `fileName` in `folder`, the running program's; nothing when that folder is not
// known (empty or relative): a helper is never looked for in the current folder, where anyone
// may have put a program of that name.
std::optional<std::filesystem::path> ProgramBesidePath(const std::filesystem::path &folder,
                                                       const std::filesystem::path &fileName);

// Runs the program `name` (without the system's suffix for programs) from ExecutableFolder() with
// `args`, on this process's standard streams, and gives its exit code. Where the system allows,
// the helper takes this process's place and the call returns only on failure.
std::variant<int, ProgramBesideFailure> RunProgramBeside(const std::string &name,
                                                         const std::vector<std::string> &args);

#pragma once

// Running a helper program that sits beside the running one, as git runs its subcommands.
// Plain C++.

#include <optional>
#include <string>
#include <vector>

// Runs the program `name` (without the system's suffix for programs) from ExecutableFolder() with
// `args`, on this process's standard streams, and gives its exit code; nothing when it cannot be
// started. Where the system allows, the helper takes this process's place and the call returns only
// on failure.
std::optional<int> RunProgramBeside(const std::string &name, const std::vector<std::string> &args);

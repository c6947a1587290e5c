#pragma once

// A running program named so that a later one reusing its process number is told apart: the
// process number and the moment it started. Linux.

#include <string>
#include <string_view>

// "<process number>-<start time in clock ticks since boot>".
std::string CurrentProcessIdentity();
// The same for the running process `pid`.
std::string ProcessIdentityOf(long pid);
// Whether the program named `identity` still runs; false for a text that names none.
bool ProcessIdentityRuns(std::string_view identity);

#pragma once

// The folder of the running program, where krlv finds its helper and its message catalogue.
// Plain C++.

#include <filesystem>

// Empty when the system does not tell.
std::filesystem::path ExecutableFolder();

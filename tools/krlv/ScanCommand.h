#pragma once

// krlv scan: the codes on a photo, or a text a handheld scanner typed, with the reel label each
// holds, alone or merged into one.
// Returns the exit code; KRLV_EXIT_USAGE asks for the usage text.

#include <string>
#include <vector>

int ScanCommand(const std::vector<std::string> &args);

#pragma once

// krlv scan: the codes on a photo, with the fields of a reel label's ISO/IEC 15434 content.
// Returns the exit code; KRLV_EXIT_USAGE asks for the usage text.

#include <string>
#include <vector>

int ScanCommand(const std::vector<std::string> &args);

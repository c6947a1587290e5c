#pragma once

// krlv photos: one record per reel photo, measured, named and counted with no hand on it, added
// to a record file; or, with --stream, each photo's record as a JSON line for the window, which
// adds them itself. Returns the exit code; KRLV_EXIT_USAGE asks for the usage text.

#include <string>
#include <vector>

int PhotosCommand(const std::vector<std::string> &args);

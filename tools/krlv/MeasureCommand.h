#pragma once

// krlv measure: the reel measured on its photo from points on its three outlines. Returns the
// exit code; KRLV_EXIT_USAGE asks for the usage text.

#include <string>
#include <vector>

int MeasureCommand(const std::vector<std::string> &args);

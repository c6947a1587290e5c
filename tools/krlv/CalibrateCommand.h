#pragma once

// krlv calibrate: the tape thickness whose estimate is nearest a full reel's count. Returns
// the exit code; KRLV_EXIT_USAGE asks for the usage text.

#include <string>
#include <vector>

int CalibrateCommand(const std::vector<std::string> &args);

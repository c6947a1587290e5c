#pragma once

// krlv's commands for measuring a reel: `measure` on its photo, `calibrate` the tape thickness
// from a full reel's count. Each returns the exit code; KRLV_EXIT_USAGE asks for the usage text.

#include <string>
#include <vector>

constexpr int KRLV_EXIT_FAILURE = 1;
constexpr int KRLV_EXIT_USAGE = 2;

int MeasureCommand(const std::vector<std::string> &args);
int CalibrateCommand(const std::vector<std::string> &args);

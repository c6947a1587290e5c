#pragma once

// krlv labels: labels for partial reels as a PDF, one page per record, each page the label's
// size. Returns the exit code; KRLV_EXIT_USAGE asks for the usage text.

#include <string>
#include <vector>

int LabelsCommand(const std::vector<std::string> &args);

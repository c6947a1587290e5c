#pragma once

// A photo named on krlv's command line, read as the program reads it, with krlv's messages for
// why it could not be.

#include "MeasuringPhoto.h"

#include <optional>
#include <string>

// The photo at `path`; nothing when it could not be read, and the reason on the error output:
// a photo the loader does not take, or one that memory ran short for.
std::optional<MeasuringPhoto> LoadPhotoArgument(const std::string &path);

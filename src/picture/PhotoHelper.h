#pragma once

// Where krlv-photo is for the window, which runs it to read the codes on a photo.

#include <QString>

// Beside the running program when installed, else where the build made it.
QString PhotoHelperProgram();

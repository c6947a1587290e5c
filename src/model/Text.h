#pragma once

#include <string>

// A text in the ANSI code page (code page 932): record names, picture paths, remarks.
// Kept as bytes everywhere and converted only where it meets the screen.
using Text = std::string;

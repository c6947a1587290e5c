#pragma once

// Text read from outside (a label's code) made safe to print on a terminal: control characters
// and the marks that turn the direction of text are shown as \uXXXX escapes, as in JSON, so
// they can neither move the cursor, ring, clear the screen nor reorder what follows. Plain C++.

#include <string>
#include <string_view>

// `utf8` must be valid UTF-8.
std::string TerminalText(std::string_view utf8);

#pragma once

// The separators of ISO/IEC 15434 as scanners and encoders write them. A scanner that types
// what it reads cannot type control characters and writes the Unicode pictures of them (U+241D
// and so on), a private-use character (U+F70B, U+F70C), or GS as "]". Plain C++.

#include <string>
#include <string_view>

// `text` with every spelling of GS, RS and EOT as the control character itself; "]" counts as
// GS only in a text with no other GS, so that a value holding "]" stays whole beside real ones.
std::string WithControlSeparators(std::string_view text);

#pragma once

// A reel's part number as scanners and stock systems expect it in a label's code: printable
// ASCII only. Plain C++.

#include <string>
#include <string_view>

// The last word of `utf8Name` (words parted by spaces, ideographic ones included, and line
// breaks; control characters left out) made only of
// ASCII letters, digits and -./+#_ , a letter or digit among them, where makers' part numbers
// are written; empty when none is.
std::string PartNumberInName(std::string_view utf8Name);

// `text` as a code's part number: line breaks and tabs as spaces (LabelText), then only its
// printable ASCII characters.
std::string AsciiPartNumber(std::string_view text);

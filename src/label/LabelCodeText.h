#pragma once

// A code's content as text for people. Codes carry bytes and seldom say their encoding: stock
// rooms print UTF-8, older printers Latin-1. Plain C++.

#include <string>
#include <string_view>

// `bytes` as UTF-8: each well-formed UTF-8 character as it is, every other byte read as the
// Latin-1 character of its value. Since a separator or line end is one ASCII byte, the fields
// of a content give back what the whole content gives.
std::string LabelBytesAsUtf8(std::string_view bytes);

// `text` on one line with its control characters named: [)><RS>06<GS>...<RS><EOT>, other
// control characters as <1F>.
std::string LabelTextShown(std::string_view text);

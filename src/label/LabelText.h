#pragma once

// A name or part number as it goes onto a label or into a label's code: a line break on the
// label would split the name, and a separator of the code (GS, RS, EOT) would end its field
// and start others that the name never held. Plain C++.

#include <string>
#include <string_view>

// `utf8` with CR, LF and TAB as spaces and every other control character (C0, DEL and C1)
// left out.
std::string LabelText(std::string_view utf8);

#pragma once

// The readers of each layout ReadReelLabel knows. Each takes a code's text without its trailing
// line ends and, where the text is in its layout, fills the label's fields and says so; the
// label is left to be thrown away where it is not.

#include "ReelLabel.h"

#include <algorithm>
#include <string_view>
#include <vector>

bool ReadIso15434(std::string_view text, ReelLabel &label);
bool ReadCrFields(std::string_view text, ReelLabel &label);
bool ReadTmeOld(std::string_view text, ReelLabel &label);
bool ReadSingleDataIdentifier(std::string_view text, ReelLabel &label);
bool ReadLcsc(std::string_view text, ReelLabel &label);
bool ReadTme(std::string_view text, ReelLabel &label);
bool ReadPanasonic(std::string_view text, ReelLabel &label);

// The non-empty runs of `text` between any of `separators`.
inline std::vector<std::string_view> LabelPieces(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of(separators), text.size());
        if (end > 0)
            pieces.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

#pragma once

// A part's tape settings, kept once per part number since the tape does not change from reel to
// reel: one CSV per user that a spreadsheet opens and edits, UTF-8, with the header of
// PART_SETTINGS_COLUMNS (in any order). This is the text of that file; reading and writing the
// file itself is PartSettingsFile's. Plain C++.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct PartSetting {
    std::string partNumber;
    double flangeMm = 0;             // column 1, the reel's largest diameter
    double thicknessMm = 0;          // column 2
    double pitchMm = 0;              // column 3
    double remainingRatio = 0;       // column 5
    std::optional<int> fullQuantity; // of a full reel, where known
    std::string source;              // one of PART_SETTING_SOURCES
    std::string updated;             // the ISO date it was stored, YYYY-MM-DD

    bool operator==(const PartSetting &) const = default;
};

inline constexpr std::array<std::string_view, 8> PART_SETTINGS_COLUMNS = {
    "part_number",     "flange_mm",     "thickness_mm", "pitch_mm",
    "remaining_ratio", "full_quantity", "source",       "updated"};
inline constexpr std::array<std::string_view, 4> PART_SETTING_SOURCES = {"calibrated", "typed",
                                                                         "label", "photo"};

enum class PartSettingsProblem {
    BadQuotes,       // a quote inside an unquoted cell, text after a quoted one, or one not closed
    UnknownColumn,   // the header names a column the file has not (`column`)
    MissingColumn,   // the header lacks a column (`column`)
    ColumnTwice,     // the header names a column twice (`column`)
    WrongCellCount,  // a line with more or fewer cells than the header
    BadValue,        // a cell its column cannot hold (`column`)
    PartNumberTwice, // a second line for the same part number
};

struct PartSettingsFailure {
    int line = 0; // from 1, as an editor counts them
    PartSettingsProblem problem = PartSettingsProblem::BadValue;
    std::string column; // the column concerned, where there is one

    bool operator==(const PartSettingsFailure &) const = default;
};

using PartSettingsRead = std::variant<std::vector<PartSetting>, PartSettingsFailure>;

// The settings in the file's order, or the first line that does not read and why. An empty text
// holds none; a byte-order mark before the header is skipped, blank lines too.
PartSettingsRead ReadPartSettings(std::string_view text);

// The first column whose value `setting` holds and the file cannot: an empty part number or one
// with control characters or blanks about it, a size not above 0, a ratio outside 0 to 1, a
// quantity not above 0, a source not among PART_SETTING_SOURCES, a date that is no YYYY-MM-DD;
// nothing when the file can keep it as it is.
std::optional<std::string_view> ColumnNotHeld(const PartSetting &setting);

// The header and a line per setting, in order, as ReadPartSettings reads them back.
std::string WritePartSettings(const std::vector<PartSetting> &settings);

// The setting of `partNumber`; none where it has none.
const PartSetting *FindPartSetting(const std::vector<PartSetting> &settings,
                                   std::string_view partNumber);

// `setting` in place of its part's line, or after the others where the part has none yet.
void StorePartSetting(std::vector<PartSetting> &settings, const PartSetting &setting);

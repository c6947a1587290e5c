#pragma once

// The part settings file on disk, shared by the window and krlv: read whole up to a bound, and
// written through the safe write, so that the old file survives any failure. A file that does
// not read is never written over: the user's edits in it stay to be mended. Plain C++.

#include "FileBytes.h"
#include "PartSettings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Far more than the parts of any stock room.
constexpr std::size_t MAX_PART_SETTINGS_BYTES = std::size_t{16} << 20;

struct PartSettingsFileFailure {
    enum class Kind {
        NotRead,        // `read` says why
        NotParsed,      // `parse` says where and why
        SettingNotHeld, // the setting to store has a value the file cannot hold: `parse.column`
        NotWritten,     // `error` is the system's errno
    };
    Kind kind = Kind::NotRead;
    FileReadFailure read{FileReadFailure::Kind::System};
    PartSettingsFailure parse;
    int error = 0;

    // Not read because there is no such file.
    bool Missing() const;
};

using PartSettingsFileRead = std::variant<std::vector<PartSetting>, PartSettingsFileFailure>;

PartSettingsFileRead LoadPartSettingsFile(const std::string &path);

// `setting` in place of its part's line, or added; the file and its folder are made where
// missing.
std::optional<PartSettingsFileFailure> StorePartSettingInFile(const std::string &path,
                                                              const PartSetting &setting);

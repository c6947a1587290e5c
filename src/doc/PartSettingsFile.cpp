/*
 * Loads and stores the part settings file. LoadPartSettingsFile reads the whole file, up to
 * MAX_PART_SETTINGS_BYTES, and parses it. It returns either the settings or a failure whose kind
 * says which step stopped it. StorePartSettingInFile first checks that the setting can be held,
 * then loads the current file, replaces or adds the setting, and writes the whole list back
 * through WriteFileSafely. A file that cannot be parsed, or that fails to read for any reason
 * other than not existing, is returned as a failure and left unwritten; only a missing file starts
 * from an empty list.
 */
#include "PartSettingsFile.h"

#include "SafeFileWrite.h"

#include <filesystem>

namespace {

// Sets only `kind`; the other members keep their defaults, and each caller fills the one member
// its kind names.
PartSettingsFileFailure Failure(PartSettingsFileFailure::Kind kind)
{
    PartSettingsFileFailure failure;
    failure.kind = kind;
    return failure;
}

} // namespace

bool PartSettingsFileFailure::Missing() const
{
    // True only when the system refused the read because the file was not found. A parse failure
    // or any other read failure is not "missing", so StorePartSettingInFile will not write over
    // such a file.
    return kind == Kind::NotRead && read.kind == FileReadFailure::Kind::System &&
           read.cause == FileErrorCause::FileNotFound;
}

PartSettingsFileRead LoadPartSettingsFile(const std::string &path)
{
    std::vector<std::uint8_t> bytes;
    // An engaged result is a read failure; `bytes` is used only when it is empty.
    if (const auto read = ReadFileBytes(path, MAX_PART_SETTINGS_BYTES, bytes)) {
        auto failure = Failure(PartSettingsFileFailure::Kind::NotRead);
        failure.read = *read;
        return failure;
    }
    // The bytes are viewed as text in place for the parser, with no copy.
    auto read = ReadPartSettings(
        std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
    if (auto *parse = std::get_if<PartSettingsFailure>(&read)) {
        auto failure = Failure(PartSettingsFileFailure::Kind::NotParsed);
        failure.parse = std::move(*parse);
        return failure;
    }
    return std::get<std::vector<PartSetting>>(std::move(read));
}

std::optional<PartSettingsFileFailure> StorePartSettingInFile(const std::string &path,
                                                              const PartSetting &setting)
{
    // Checked before the file is touched, so a value the file cannot hold is refused even when the
    // file is missing or broken; the offending column goes into `parse`.
    if (const auto column = ColumnNotHeld(setting)) {
        auto failure = Failure(PartSettingsFileFailure::Kind::SettingNotHeld);
        failure.parse = {0, PartSettingsProblem::BadValue, std::string(*column)};
        return failure;
    }
    auto load = LoadPartSettingsFile(path);
    if (auto *failure = std::get_if<PartSettingsFileFailure>(&load)) {
        if (!failure->Missing())
            return std::move(*failure);
        // A missing file counts as an empty list, so the first store creates the file.
        load = std::vector<PartSetting>{};
    }
    auto &settings = std::get<std::vector<PartSetting>>(load);
    StorePartSetting(settings, setting);
    const std::string text = WritePartSettings(settings);
    std::error_code ignored; // a folder that cannot be made fails the write, which tells why
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (const auto error = WriteFileSafely(
            path, {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()})) {
        auto failure = Failure(PartSettingsFileFailure::Kind::NotWritten);
        failure.error = *error;
        return failure;
    }
    return std::nullopt;
}

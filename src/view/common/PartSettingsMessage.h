#pragma once

// Why the part settings file was not read or written, in the window's words; a line that does not
// read is named with its number. The caller adds what the user may do about it.

#include <QString>

struct PartSettingsFileFailure;

QString PartSettingsFailureMessage(const QString &path, const PartSettingsFileFailure &failure);

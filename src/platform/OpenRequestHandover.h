#pragma once

// On Windows a start that names a record file hands it to the program already running in the
// user's session, over its open-request pipe, and ends: double-clicking a second file opens it
// in the window already there. Elsewhere each start keeps its file and window.

#include <QString>

#include <optional>

// The running program's answer for `absolutePath`: true when the file became its document,
// false when not (it has told the user why). Nothing when no program takes the request, or it
// refused it: this start then opens the file itself. Waits a few seconds at most.
std::optional<bool> HandToRunningProgram(const QString &absolutePath);

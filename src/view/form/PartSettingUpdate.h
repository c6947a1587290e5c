#pragma once

// One part's line of the user's part settings file, made anew from what the file knows of the
// part: a failure is told with its line, and a file that does not read is never written.

#include "PartSettings.h"

#include <functional>
#include <string>

class Prompts;

// `made` is given the part's setting in the file, or null where it has none, and returns the
// setting to store; true once stored.
bool UpdatePartSetting(Prompts &prompts, const std::string &partNumber,
                       const std::function<PartSetting(const PartSetting *known)> &made);

// Today, as the file's `updated` column keeps it.
std::string PartSettingDate();

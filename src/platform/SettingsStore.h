#pragma once

// The per-user settings store: the registry key on Windows,
// ~/.config/Korlavo by BELNORA/Korlavo.conf elsewhere.

#include <QSettings>

#include <memory>

inline constexpr char kSettingsKeyPhrase[] = "Korlavo by BELNORA";

std::unique_ptr<QSettings> OpenAppSettings();

// Removes the program's settings, and the key phrase's level when nothing else is left in it.
void DeleteAppSettings();

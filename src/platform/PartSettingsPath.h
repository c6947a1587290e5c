#pragma once

// Where the user's part settings file lives: part-settings.csv in the program's folder of the
// platform's application data (~/.local/share/Korlavo, or XDG_DATA_HOME's; %APPDATA%\Korlavo on
// Windows). Named here rather than by the running program's name, so that the window and
// krlv find the same file. Qt Core.

#include <QString>

QString PartSettingsPath();

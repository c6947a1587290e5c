#pragma once

// Registers the record file type with the desktop at every start, so that a .krlv file opened
// from the file manager starts the program with it and its print actions start it with "/p"
// or "/pt". On Linux: a shared-mime-info type, a .desktop entry and the document icon under the
// user's data folder, and the default application for the type unless another program already
// has it. On Windows: the file-type keys under HKEY_CURRENT_USER\Software\Classes. Nothing is
// reported on failure; start-up goes on.

#include <QString>

// `programPath` is the program's absolute path at this start; `dataHome` and `configHome` are
// the user's XDG data and configuration folders.
void RegisterRecordFileType(const QString &programPath, const QString &dataHome,
                            const QString &configHome);

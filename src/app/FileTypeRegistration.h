#pragma once

// Registers the record file type with the desktop at every start, so that a .krlv file opened
// from the file manager starts the program with it and its print actions start it with "/p"
// or "/pt". On Linux, for a program run from anywhere but an installation: a shared-mime-info
// type, a .desktop entry and the document icon under the user's data folder, and the default
// application for the type unless another program already has it. A program installed with its
// entries in a system data folder writes nothing for the user and removes what earlier starts
// wrote there, so uninstalling it leaves no association behind. On Windows: the file-type keys
// under HKEY_CURRENT_USER\Software\Classes, for a program that its installer did not register.
// Nothing is reported on failure; start-up goes on.

#include <QString>
#include <QStringList>

// `programPath` is the program's absolute path at this start; `dataHome` and `configHome` are
// the user's XDG data and configuration folders; `systemDataFolders` those of XDG_DATA_DIRS.
void RegisterRecordFileType(const QString &programPath, const QString &dataHome,
                            const QString &configHome, const QStringList &systemDataFolders);

// The folders of XDG_DATA_DIRS, with its default when it is not set.
QStringList SystemDataFolders();

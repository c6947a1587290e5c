/*
 * Opens the per-user settings store in the platform's native format, with the key phrase as
 * organization and the application title as application name. Deletes the whole store, through the
 * registry on Windows and by removing the settings file and its folder elsewhere.
 */
#include "SettingsStore.h"

#include "ResourceStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include "windows/RegistryKeys.h"
#endif

std::unique_ptr<QSettings> OpenAppSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       kSettingsKeyPhrase,
                                       QString::fromUtf8(ResourceString(IDS_APP_TITLE)));
}

void DeleteAppSettings()
{
#ifdef Q_OS_WIN
    DeleteKeyAndEmptyParent(HKEY_CURRENT_USER,
                            L"Software\\" + QString::fromLatin1(kSettingsKeyPhrase).toStdWString(),
                            QString::fromUtf8(ResourceString(IDS_APP_TITLE)).toStdWString());
#else
    QString fileName;
    {
        // The inner scope destroys the QSettings before the file is removed, so anything it writes
        // when it goes cannot bring the file back afterwards.
        const auto settings = OpenAppSettings();
        fileName = settings->fileName();
        settings->clear();
    }
    QFile::remove(fileName);
    // rmdir leaves a folder that still holds something.
    QDir().rmdir(QFileInfo(fileName).path());
#endif
}

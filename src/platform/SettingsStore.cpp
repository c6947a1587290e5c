#include "SettingsStore.h"

#include "ResourceStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::unique_ptr<QSettings> OpenAppSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       kSettingsKeyPhrase,
                                       QString::fromUtf8(ResourceString(IDS_APP_TITLE)));
}

void DeleteAppSettings()
{
    QString fileName;
    {
        const auto settings = OpenAppSettings();
        fileName = settings->fileName();
        settings->clear();
    }
    QFile::remove(fileName);
    // rmdir leaves a folder that still holds something.
    QDir().rmdir(QFileInfo(fileName).path());
}

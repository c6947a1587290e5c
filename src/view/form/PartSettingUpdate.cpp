/*
 * Rewrites one part's entry of the part settings file from what the file already holds for it,
 * telling any failure in a message box, and gives today's date in Qt's ISO form.
 */
#include "PartSettingUpdate.h"

#include "PartSettingsFile.h"
#include "PartSettingsMessage.h"
#include "PartSettingsPath.h"
#include "Prompts.h"
#include "ResourceStrings.h"
#include "ResourceText.h"

#include <QDate>
#include <QFile>

#include <variant>

bool UpdatePartSetting(Prompts &prompts, const std::string &partNumber,
                       const std::function<PartSetting(const PartSetting *known)> &made)
{
    const QString path = PartSettingsPath();
    const std::string file = QFile::encodeName(path).toStdString();
    const auto tell = [&](const PartSettingsFileFailure &failure) {
        QString message = PartSettingsFailureMessage(path, failure);
        // Only a failure to parse gets the extra resource text appended to its message.
        if (failure.kind == PartSettingsFileFailure::Kind::NotParsed)
            message += ResourceText(IDS_PART_SETTINGS_NOT_STORED);
        prompts.MessageBox(message, Prompts::Buttons::Ok);
        return false;
    };
    const PartSettingsFileRead read = LoadPartSettingsFile(file);
    const PartSetting *known = nullptr;
    // A missing file counts as one with no setting for the part, so `made` gets null; any other
    // read failure is told and nothing is written.
    if (const auto *failure = std::get_if<PartSettingsFileFailure>(&read)) {
        if (!failure->Missing())
            return tell(*failure);
    } else {
        known = FindPartSetting(std::get<std::vector<PartSetting>>(read), partNumber);
    }
    if (const auto failure = StorePartSettingInFile(file, made(known)))
        return tell(*failure);
    return true;
}

std::string PartSettingDate()
{
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

#include "FileTypeRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <functional>
#include <vector>

#ifdef Q_OS_WIN
#include "windows/FileTypeKeys.h"
#endif

namespace {

#ifdef Q_OS_WIN

// The installer registers the type for the program it installed, and its uninstaller removes
// that again; only a program run from anywhere else registers itself, for the user.
void RegisterWithRegistry(const QString &programPath)
{
    const QString folder = QFileInfo(programPath).absolutePath();
    if (QFileInfo::exists(folder + QStringLiteral("/uninstall.exe")))
        return;
    RegisterFileTypeForUser(QDir::toNativeSeparators(programPath).toStdWString());
}

#else

constexpr char kRecordMimeType[] = "application/x-korlavo";
constexpr char kDesktopEntryName[] = "korlavo.desktop";

// Writes `bytes` to `path` unless the file already holds them; true when it wrote.
bool WriteIfChanged(const QString &path, const QByteArray &bytes)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return false;
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

// The program path quoted as a desktop entry's Exec key wants it.
QString ExecPath(const QString &programPath)
{
    QString quoted;
    for (const QChar c : programPath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    // The entry's own string escaping doubles every backslash once more.
    return '"' + quoted.replace('\\', QStringLiteral("\\\\")) + '"';
}

QByteArray ResourceBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the default application for the type only where no other program has it.
bool TakeDefaultIfFree(const QString &configHome)
{
    const QString path = configHome + QStringLiteral("/mimeapps.list");
    QFile file(path);
    QStringList lines;
    if (file.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(file.readAll()).split('\n');
    file.close();
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    const QString group = QStringLiteral("[Default Applications]");
    const QString key = QLatin1String(kRecordMimeType) + '=';
    bool inDefaults = false;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith('['))
            inDefaults = line == group;
        else if (inDefaults && line.startsWith(key))
            return false;
    }
    const QString entry = key + QLatin1String(kDesktopEntryName) + ';';
    const qsizetype groupAt = lines.indexOf(group);
    if (groupAt < 0)
        lines << group << entry;
    else
        lines.insert(groupAt + 1, entry);
    return WriteIfChanged(path, (lines.join('\n') + '\n').toUtf8());
}

void RunIfInstalled(const QString &tool, const QString &folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (!program.isEmpty())
        QProcess::startDetached(program, {folder});
}

// Every file a per-user registration writes, with the bytes it holds.
struct PerUserFile {
    QString path;
    QByteArray bytes;
};

std::vector<PerUserFile> MimeFiles(const QString &dataHome)
{
    return {{dataHome + "/mime/packages/korlavo.xml", ResourceBytes(":/desktop/korlavo-mime.xml")},
            {dataHome + "/icons/hicolor/32x32/mimetypes/application-x-korlavo.xpm",
             ResourceBytes(":/images/document32.xpm")},
            {dataHome + "/icons/hicolor/16x16/mimetypes/application-x-korlavo.xpm",
             ResourceBytes(":/images/document16.xpm")}};
}

QString DesktopEntryPath(const QString &dataHome)
{
    return dataHome + "/applications/" + kDesktopEntryName;
}

QString AppIconPath(const QString &dataHome)
{
    return dataHome + "/icons/hicolor/32x32/apps/korlavo.xpm";
}

QByteArray DesktopEntry(const QString &programPath)
{
    return ResourceBytes(":/desktop/korlavo.desktop.in")
        .replace("@KORLAVO_EXEC@", ExecPath(programPath).toUtf8());
}

// A desktop entry some start of ours wrote, whatever program it names.
bool IsOurDesktopEntry(const QByteArray &bytes)
{
    const auto withoutExec = [](const QByteArray &entry) {
        QList<QByteArray> lines = entry.split('\n');
        lines.removeIf([](const QByteArray &line) { return line.startsWith("Exec="); });
        return lines;
    };
    return withoutExec(bytes) == withoutExec(ResourceBytes(":/desktop/korlavo.desktop.in"));
}

// Removes `path` when it holds what `isOurs` recognises; true when it did.
bool RemoveIfOurs(const QString &path, const std::function<bool(const QByteArray &)> &isOurs)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isOurs(file.readAll()) && file.remove();
}

// Gives up the default application for the type where an earlier start of ours took it.
bool DropOurDefault(const QString &configHome)
{
    const QString path = configHome + QStringLiteral("/mimeapps.list");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    file.close();
    const QString ours = QLatin1String(kRecordMimeType) + '=' + kDesktopEntryName + ';';
    if (lines.removeAll(ours) == 0)
        return false;
    return WriteIfChanged(path, lines.join('\n').toUtf8());
}

// The program is installed with its desktop entry when the entry lies in a system data folder
// beside the program's own bin folder, as `cmake --install` and the package put them.
bool InstalledSystemWide(const QString &programPath, const QStringList &systemDataFolders)
{
    const QString prefix = QFileInfo(QFileInfo(programPath).absolutePath()).absolutePath();
    const QString shared = QDir::cleanPath(prefix + QStringLiteral("/share"));
    for (const QString &folder : systemDataFolders) {
        if (QDir::cleanPath(folder) == shared &&
            QFileInfo::exists(shared + QStringLiteral("/applications/") + kDesktopEntryName))
            return true;
    }
    return false;
}

// Removes what earlier starts of ours wrote for the user; the system's entries serve instead.
void UnregisterPerUser(const QString &dataHome, const QString &configHome)
{
    bool mimeChanged = false;
    for (const PerUserFile &file : MimeFiles(dataHome))
        mimeChanged |=
            RemoveIfOurs(file.path, [&](const QByteArray &bytes) { return bytes == file.bytes; });
    const QByteArray appIcon = ResourceBytes(":/images/korlavo32.xpm");
    RemoveIfOurs(AppIconPath(dataHome), [&](const QByteArray &bytes) { return bytes == appIcon; });
    const bool desktopChanged =
        RemoveIfOurs(DesktopEntryPath(dataHome), IsOurDesktopEntry) | DropOurDefault(configHome);
    if (mimeChanged)
        RunIfInstalled(QStringLiteral("update-mime-database"), dataHome + "/mime");
    if (desktopChanged)
        RunIfInstalled(QStringLiteral("update-desktop-database"), dataHome + "/applications");
}

void RegisterPerUser(const QString &programPath, const QString &dataHome, const QString &configHome)
{
    // Every file is written (non-short-circuit "|"); a database is updated only after a change.
    bool mimeChanged = false;
    for (const PerUserFile &file : MimeFiles(dataHome))
        mimeChanged |= WriteIfChanged(file.path, file.bytes);
    const bool desktopChanged =
        WriteIfChanged(DesktopEntryPath(dataHome), DesktopEntry(programPath)) |
        WriteIfChanged(AppIconPath(dataHome), ResourceBytes(":/images/korlavo32.xpm")) |
        TakeDefaultIfFree(configHome);
    if (mimeChanged)
        RunIfInstalled(QStringLiteral("update-mime-database"), dataHome + "/mime");
    if (desktopChanged)
        RunIfInstalled(QStringLiteral("update-desktop-database"), dataHome + "/applications");
}

#endif

} // namespace

void RegisterRecordFileType(const QString &programPath, const QString &dataHome,
                            const QString &configHome, const QStringList &systemDataFolders)
{
#ifdef Q_OS_WIN
    Q_UNUSED(dataHome)
    Q_UNUSED(configHome)
    Q_UNUSED(systemDataFolders)
    RegisterWithRegistry(programPath);
#else
    if (InstalledSystemWide(programPath, systemDataFolders))
        UnregisterPerUser(dataHome, configHome);
    else
        RegisterPerUser(programPath, dataHome, configHome);
#endif
}

QStringList SystemDataFolders()
{
    const QString folders = qEnvironmentVariable("XDG_DATA_DIRS");
    return (folders.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share") : folders)
        .split(':', Qt::SkipEmptyParts);
}

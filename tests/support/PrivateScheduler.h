#pragma once

// A CUPS scheduler of the test's own: its configuration, spool, logs and socket in a temporary
// folder, so that the machine's scheduler and printers are never seen. File devices are allowed:
// a queue may print into a file in that folder, through its driver's filters as onto the printer.
// Qt Core and Test, libcups.

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

class PrivateScheduler {
public:
    ~PrivateScheduler()
    {
        m_cupsd.terminate();
        m_cupsd.waitForFinished(20000);
    }

    testing::AssertionResult Start()
    {
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
        if (cupsd.isEmpty())
            return testing::AssertionFailure() << "no cupsd; setup.sh installs cups";
        for (const char *sub : {"conf", "spool", "cache", "state", "log"})
            QDir(folder.path()).mkpath(sub);
        // The scheduler's backends and filters run as another user, who must reach the files.
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadOther | QFileDevice::ExeOther;
        QFile::setPermissions(folder.path(), open);
        if (!Write("conf/cupsd.conf",
                   "Listen " + Socket() +
                       "\nBrowsing No\nWebInterface No\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n") ||
            !Write("conf/cups-files.conf",
                   QString("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                           "StateDir %1/state\nTempDir %1/spool\nErrorLog %1/log/error_log\n"
                           "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                           "FileDevice Yes\n")
                       .arg(folder.path())))
            return testing::AssertionFailure() << "cannot write the scheduler's configuration";
        environment.insert("CUPS_SERVER", Socket());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", folder.filePath("state"));
        environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
        m_cupsd.setProcessEnvironment(environment);
        m_cupsd.start(cupsd, {"-f", "-c", folder.filePath("conf/cupsd.conf"), "-s",
                              folder.filePath("conf/cups-files.conf")});
        if (!QTest::qWaitFor([this] { return QFile::exists(Socket()); }, 20000))
            return testing::AssertionFailure() << "the scheduler did not start";
        return testing::AssertionSuccess();
    }

    QString Socket() const { return folder.filePath("cups.sock"); }

    // Runs a CUPS tool (lpadmin, cupsreject, ...) on this scheduler.
    testing::AssertionResult Run(const QString &tool, const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(tool, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return testing::AssertionFailure()
                   << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
        return testing::AssertionSuccess();
    }

    // A queue `name` whose printer is the file `name`.out, driven by the driver's `model`, as
    // `lpinfo -m` names it.
    testing::AssertionResult AddFileQueue(const QString &name, const QString &model) const
    {
        return Run("lpadmin", {"-p", name, "-E", "-v", "file://" + PrinterFile(name), "-m", model});
    }

    // What the queue `name` printed into its file, once it has no job left to finish.
    QByteArray Printed(const QString &name) const
    {
        http_t *http = httpConnect2(Socket().toUtf8().constData(), 0, nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
        const auto finished = [&] {
            cups_job_t *jobs = nullptr;
            const int count =
                cupsGetJobs2(http, &jobs, name.toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
            cupsFreeJobs(count, jobs);
            return count == 0;
        };
        const bool done = http && QTest::qWaitFor(finished, 120000);
        httpClose(http);
        QFile file(PrinterFile(name));
        return done && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    // For the tools and programs run on this scheduler.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

private:
    QString PrinterFile(const QString &name) const { return folder.filePath(name + ".out"); }

    bool Write(const QString &name, const QString &text) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
    }

    QProcess m_cupsd;
};

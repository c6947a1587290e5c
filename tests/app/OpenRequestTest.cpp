#include "LifecycleFixture.h"
#include "OpenRequestClient.h"
#include "OpenRequestServer.h"

#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The program's own open, served from this process, so that its questions can be answered.
class OpenRequestsToTheProgram : public Lifecycle {
protected:
    OpenRequestsToTheProgram()
        : server([this](const QString &path) { return app.OnOpenRequest(path); })
    {
        EXPECT_TRUE(server.Listen(socket));
    }

    QTemporaryDir runtime;
    QString socket = runtime.filePath("system");
    OpenRequestServer server;
};

TEST_F(OpenRequestsToTheProgram, OpenTheFileOrSayWhyNot)
{
    const QString file = MakeRecordFile("asked.krlv", {"asked"});
    EXPECT_EQ(Ask(socket, OpenLine(file) + "\n"), "ok\n");
    EXPECT_EQ(Caption(), "Korlavo - asked.krlv");

    const QString missing = Path("missing.krlv");
    EXPECT_EQ(Ask(socket, OpenLine(missing) + "\n"), "failed\n");
    EXPECT_EQ(prompts.Texts(), QStringList{missing + " が見つかりませんでした。"});

    EXPECT_EQ(Ask(socket, "[run(\"rm -rf /\")]\n"), "refused\n");
    EXPECT_EQ(Caption(), "Korlavo - asked.krlv");
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(OpenRequestsToTheProgram, OversizedRequestIsDroppedUnanswered)
{
    EXPECT_EQ(Ask(socket, QByteArray(OpenRequestServer::kMaxRequestBytes + 10, 'x')), "");
    EXPECT_TRUE(prompts.shown.empty());
}

// A newline and then the end of input, with a message shown before the answer.
TEST_F(OpenRequestsToTheProgram, HalfClosedClientIsAnsweredAfterAMessage)
{
    Client client(socket);
    client.Send(OpenLine(Path("missing.krlv")) + "\n", true);
    EXPECT_EQ(client.Answer(), "failed\n");
    EXPECT_EQ(prompts.shown.size(), 1u);
}

// While one of the program's own message boxes is open, requests wait for it; then they are
// answered in the order they came.
TEST_F(OpenRequestsToTheProgram, RequestsWaitWhileAQuestionIsOpen)
{
    const QString first = MakeRecordFile("first.krlv", {"first"});
    const QString second = MakeRecordFile("second.krlv", {"second"});
    Client one(socket), two(socket);
    QMessageBox box(QMessageBox::Question, "Korlavo", "?", QMessageBox::Yes, &frame());
    QTimer::singleShot(0, &box, [&] {
        one.Send(OpenLine(first) + "\n", false);
        two.Send(OpenLine(second), true);
        EXPECT_EQ(one.Answer(1000), "not answered");
        EXPECT_EQ(Caption(), "Korlavo - 無題");
        box.accept();
    });
    box.exec();
    EXPECT_EQ(one.Answer(), "ok\n");
    EXPECT_EQ(two.Answer(), "ok\n");
    EXPECT_EQ(Caption(), "Korlavo - second.krlv");
}

// Each waiting request holds a descriptor: past the bound a request is refused at once.
TEST_F(OpenRequestsToTheProgram, AtMostSixtyFourRequestsWaitTheRestAreRefused)
{
    const QString file = MakeRecordFile("asked.krlv", {"asked"});
    std::vector<std::unique_ptr<Client>> clients;
    QMessageBox box(QMessageBox::Question, "Korlavo", "?", QMessageBox::Yes, &frame());
    QTimer::singleShot(0, &box, [&] {
        for (int i = 0; i < 70; ++i) {
            clients.push_back(std::make_unique<Client>(socket));
            clients.back()->Send(OpenLine(file) + "\n", false);
            // The server, in this same thread, takes the connection before the queue fills.
            QCoreApplication::processEvents();
        }
        for (std::size_t i = 64; i < clients.size(); ++i)
            EXPECT_EQ(clients[i]->Answer(), "refused\n") << i;
        box.accept();
    });
    box.exec();
    for (std::size_t i = 0; i < 64; ++i)
        EXPECT_EQ(clients[i]->Answer(), "ok\n") << i;
}

// The real program, started as the desktop starts it, asked by this process.
class OpenRequestProcess : public testing::Test {
protected:
    OpenRequestProcess()
    {
        QDir(home.path()).mkpath("runtime");
        environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    }
    ~OpenRequestProcess() override
    {
        for (auto &program : programs) {
            program->kill();
            program->waitForFinished(20000);
        }
    }

    QString RecordFile(const QString &name) const
    {
        QFile record(home.filePath(name));
        const auto bytes = WriteRecordFile(ReelRecordTable{});
        EXPECT_TRUE(record.open(QIODevice::WriteOnly));
        record.write(reinterpret_cast<const char *>(bytes.data()),
                     static_cast<qsizetype>(bytes.size()));
        return record.fileName();
    }

    QProcess &Start(const QStringList &arguments)
    {
        programs.push_back(std::make_unique<QProcess>());
        programs.back()->setProcessEnvironment(environment);
        programs.back()->start(KORLAVO_PATH, arguments);
        EXPECT_TRUE(programs.back()->waitForStarted(20000));
        return *programs.back();
    }

    ino_t SocketInode() const
    {
        struct stat status {};
        return ::stat(QFile::encodeName(socket).constData(), &status) == 0 ? status.st_ino : 0;
    }

    QTemporaryDir home;
    QString socket = home.filePath("runtime/korlavo/system");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> programs;
};

TEST_F(OpenRequestProcess, HiddenProgramOpensWhatItIsAskedAndRefusesTheRest)
{
    const QString record = RecordFile("reels.krlv");
    Start({"/dde"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000));

    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(home.filePath("runtime/korlavo")).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    EXPECT_EQ(Ask(socket, "open " + record.toUtf8() + "\n"), "refused\n");
    EXPECT_EQ(Ask(socket, OpenLine(record) + "\n"), "ok\n");
    // As socat and nc -N send it: no newline, then the end of input.
    Client halfClosed(socket);
    halfClosed.Send(OpenLine(record), true);
    EXPECT_EQ(halfClosed.Answer(), "ok\n");
}

// The program catches SIGTERM once its event loop runs; a SIGTERM then ends it normally.
bool CatchesTermination(const QProcess &program)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

// Ends a program as a logout does, and tells whether it ended normally.
bool EndNormally(QProcess &program)
{
    if (!QTest::qWaitFor([&] { return CatchesTermination(program); }, 20000))
        return false;
    program.terminate();
    return program.waitForFinished(20000) && program.exitStatus() == QProcess::NormalExit &&
           program.exitCode() == 0;
}

// A second double click on a record file starts a second program; the first keeps the socket,
// while the second runs and when it ends.
TEST_F(OpenRequestProcess, LaterProgramsNeverTakeTheSocketOfARunningOne)
{
    Start({RecordFile("a.krlv")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000));
    const ino_t first = SocketInode();

    QProcess &second = Start({RecordFile("b.krlv")});
    ASSERT_TRUE(EndNormally(second));
    EXPECT_EQ(SocketInode(), first);
    EXPECT_EQ(Ask(socket, OpenLine(home.filePath("a.krlv")) + "\n"), "ok\n");
}

// Registering ends by itself and never listens: a socket left by a program that is gone stays
// exactly as it is, where a listening run would replace it, and remove its own at the end.
TEST_F(OpenRequestProcess, RegistrationNeverListens)
{
    ASSERT_TRUE(QDir(home.path()).mkpath("runtime/korlavo"));
    ASSERT_TRUE(QFile::setPermissions(home.filePath("runtime/korlavo"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(socket).constData(),
                     sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
    }
    const ino_t left = SocketInode();
    QProcess &registration = Start({"/Register"});
    EXPECT_TRUE(registration.waitForFinished(20000));
    EXPECT_EQ(SocketInode(), left);
}

// A program that is stopped never answers, and its queue of connections fills: every later
// start still shows its window, runs without a socket, and leaves the stopped one's alone.
TEST_F(OpenRequestProcess, StartsNeverWaitForAStoppedProgram)
{
    QProcess &first = Start({RecordFile("a.krlv")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000));
    const ino_t bound = SocketInode();
    ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGSTOP), 0);
    for (int i = 0; i < 20; ++i) {
        QProcess &later = Start({RecordFile("b.krlv")});
        EXPECT_TRUE(EndNormally(later)) << i;
        EXPECT_EQ(SocketInode(), bound) << i;
    }
    ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGCONT), 0);
    EXPECT_EQ(Ask(socket, OpenLine(home.filePath("a.krlv")) + "\n"), "ok\n");
}

// Out of descriptors, the program neither spins nor gives up: it accepts again once some are
// free.
TEST_F(OpenRequestProcess, OutOfDescriptorsTheProgramWaitsInsteadOfSpinning)
{
    QProcess program;
#if defined(KORLAVO_SANITIZED)
    // Out of descriptors, the sanitizer cannot open the pipe it checks memory with, and takes
    // any virtual call whose type it has not seen yet for one on a broken object.
    QFile suppressions(home.filePath("ubsan.supp"));
    ASSERT_TRUE(suppressions.open(QIODevice::WriteOnly));
    suppressions.write("vptr:*\n");
    suppressions.close();
    environment.insert("UBSAN_OPTIONS", environment.value("UBSAN_OPTIONS") +
                                            ":suppressions=" + suppressions.fileName());
#endif
    program.setProcessEnvironment(environment);
    program.setChildProcessModifier([] {
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_NOFILE, &limit);
    });
    program.start(KORLAVO_PATH, {RecordFile("a.krlv")});
    ASSERT_TRUE(program.waitForStarted(20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CatchesTermination(program); }, 20000));
    // Connections that never send: the program runs out of descriptors and its queue fills.
    std::vector<int> flood;
    const QByteArray path = QFile::encodeName(socket);
    for (int i = 0; i < 100; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        flood.push_back(fd);
    }
    const auto cpuTicks = [&program] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(program.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return 0LL;
        const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
        return fields[12].toLongLong() + fields[13].toLongLong(); // utime and stime
    };
    QTest::qWait(500);
    const long long before = cpuTicks();
    QTest::qWait(3000);
    // A spinning program takes the whole three seconds; one that waits, next to nothing.
    EXPECT_LT(cpuTicks() - before, ::sysconf(_SC_CLK_TCK));
    for (const int fd : flood)
        ::close(fd);
    EXPECT_EQ(Ask(socket, OpenLine(home.filePath("a.krlv")) + "\n"), "ok\n")
        << "running: " << (program.state() == QProcess::Running) << ", error output:\n"
        << program.readAllStandardError().toStdString();
    program.kill();
    program.waitForFinished(20000);
}

// Another user who can write into the runtime folder could have made the private folder there:
// the program then takes no socket, and says why.
TEST_F(OpenRequestProcess, ARuntimeFolderOthersMayWriteIsNotUsed)
{
    ASSERT_TRUE(QFile::setPermissions(home.filePath("runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::WriteOther | QFile::ReadOther | QFile::ExeOther));
    QProcess &program = Start({RecordFile("a.krlv")});
    ASSERT_TRUE(EndNormally(program));
    EXPECT_FALSE(QFileInfo::exists(home.filePath("runtime/korlavo")));
    EXPECT_TRUE(program.readAllStandardError().contains("runtime is not this user's alone"));

    // A private folder that others may enter is not used either.
    ::chmod(QFile::encodeName(home.filePath("runtime")).constData(), 0700);
    ASSERT_TRUE(QDir(home.path()).mkpath("runtime/korlavo"));
    ::chmod(QFile::encodeName(home.filePath("runtime/korlavo")).constData(), 0755);
    QProcess &second = Start({RecordFile("a.krlv")});
    ASSERT_TRUE(EndNormally(second));
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_TRUE(second.readAllStandardError().contains("mode 0700"));
}

// A program that ends normally removes the socket it bound, and only that.
TEST_F(OpenRequestProcess, AProgramThatEndsRemovesItsSocket)
{
    QProcess &program = Start({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000));
    ASSERT_TRUE(EndNormally(program));
    EXPECT_FALSE(QFile::exists(socket));
}

} // namespace

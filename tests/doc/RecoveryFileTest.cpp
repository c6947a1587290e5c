// The recovery file keeps all of the unsaved work, privately, and follows the document: written
// within the delay after a change, removed once nothing is unsaved or the program ends normally.

#include "ProcessIdentity.h"
#include "RecoveryKeeper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

RecoverySnapshot Work()
{
    RecoverySnapshot work;
    work.records.m_count = 2;
    work.records.m_name[1] = "\x83\x60\x83\x62\x83\x76"; // チップ in code page 932
    work.records.m_param[1][PARAM_CHIP_PITCH] = 2;
    work.records.m_offsetX[1] = 0.25;
    work.path = "/home/u/reels/棚3.krlv";
    work.dataFolder = "/home/u/reels";
    work.fileStamp = FileStamp{2049, 1u << 31, 1234, 1'700'000'000, 123'456'789, 1'700'000'001, 5};
    work.pending = {1, {"typed", "53.90", "178", "1.31", "4", "48", "0.9", "備考"}};
    return work;
}

TEST(RecoveryFile, KeepsRecordsPathFolderStampAndInputAndRefusesOtherBytes)
{
    const RecoverySnapshot work = Work();
    const auto back = DecodeRecovery(EncodeRecovery(work));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->records.m_count, 2);
    EXPECT_EQ(back->records.m_name[1], work.records.m_name[1]);
    EXPECT_EQ(back->records.m_param[1], work.records.m_param[1]);
    EXPECT_EQ(back->records.m_offsetX[1], 0.25);
    EXPECT_EQ(back->path, work.path);
    EXPECT_EQ(back->dataFolder, work.dataFolder);
    EXPECT_EQ(back->fileStamp, work.fileStamp);
    EXPECT_EQ(back->pending, work.pending);

    RecoverySnapshot untitled;
    EXPECT_FALSE(DecodeRecovery(EncodeRecovery(untitled))->fileStamp);
    QByteArray cut = EncodeRecovery(work);
    cut.chop(40);
    for (const QByteArray &bytes : {QByteArray(), QByteArray("{}"), cut,
                                    QByteArray(R"({"format": "korlavo-recovery", "version": 1,
                                                  "records": "AAAA"})")})
        EXPECT_FALSE(DecodeRecovery(bytes)) << bytes.toStdString();
}

TEST(RecoveryKeeper, WritesPrivatelyAfterAChangeAndRemovesWhenAllIsSaved)
{
    QTemporaryDir folder;
    std::optional<RecoverySnapshot> unsaved = Work();
    RecoveryKeeper keeper(folder.path(), [&unsaved] { return unsaved; });
    EXPECT_TRUE(keeper.FilePath().startsWith(folder.path() + '/'));
    EXPECT_TRUE(keeper.FilePath().endsWith(".recovery"));

    keeper.Schedule();
    // The file is made empty and private first, then replaced whole.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadRecoveryFile(keeper.FilePath()).has_value(); },
                                20000));
    EXPECT_EQ(QFileInfo(keeper.FilePath()).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(ReadRecoveryFile(keeper.FilePath())->path, Work().path);
    // This program runs: its own file is no one's to offer.
    EXPECT_TRUE(AbandonedRecoveryFiles(folder.path()).isEmpty());

    unsaved.reset();
    keeper.Schedule();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(keeper.FilePath()); }, 20000));

    unsaved = Work();
    keeper.WriteNow();
    EXPECT_TRUE(QFileInfo::exists(keeper.FilePath()));
    keeper.Discard();
    EXPECT_FALSE(QFileInfo::exists(keeper.FilePath()));
}

// Files of programs that ended are offered newest first; a name that is no running program's,
// such as one from before a restart, counts as ended.
TEST(RecoveryKeeper, OffersTheFilesOfProgramsThatEndedNewestFirst)
{
    QTemporaryDir folder;
    const auto make = [&folder](const QString &name, int secondsAgo) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                         QFileDevice::FileModificationTime);
    };
    make("999999999-1.recovery", 60);
    make("999999998-1.recovery", 10);
    make("notes.txt", 0);
    RecoveryKeeper running(folder.path(), [] { return Work(); });
    running.WriteNow();
    EXPECT_EQ(AbandonedRecoveryFiles(folder.path()),
              QStringList({folder.filePath("999999998-1.recovery"),
                           folder.filePath("999999999-1.recovery")}));
    running.Discard();
}

// A program that has ended but whose parent has not yet taken its exit code is no longer running:
// its work is offered.
TEST(RecoveryKeeper, OffersTheFileOfAProgramThatEndedButIsNotYetReaped)
{
    QTemporaryDir folder;
    int release[2];
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        char byte;
        ::close(release[1]);
        while (::read(release[0], &byte, 1) < 0) {
        }
        ::_exit(0);
    }
    ::close(release[0]);
    const QString name = QString::fromStdString(ProcessIdentityOf(child)) + ".recovery";
    QFile(folder.filePath(name)).open(QIODevice::WriteOnly);
    EXPECT_TRUE(AbandonedRecoveryFiles(folder.path()).isEmpty());
    ::close(release[1]);
    // Ended, not reaped: the process table still holds it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return AbandonedRecoveryFiles(folder.path()) == QStringList{folder.filePath(name)}; },
        20000));
    ::waitpid(child, nullptr, 0);
}

} // namespace

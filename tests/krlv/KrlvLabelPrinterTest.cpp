// krlv labels --printer on label printers of the drivers' own PPDs, in a scheduler of the test's
// own, read back from the bytes the printers were sent.

#include "KrlvProcess.h"
#include "LabelPrinters.h"
#include "RecordFileWriter.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own scheduler with the label printer queues added. CUPS_SERVER is pointed at
// that scheduler's socket, so krlv reaches only it. A record file holding one default-constructed
// ReelRecordTable is written beside it.
class KrlvLabelPrinters : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here stops the test before its body runs, so no test prints against a
        // scheduler that failed to start or lacks its queues.
        ASSERT_TRUE(scheduler.Start());
        ASSERT_TRUE(AddLabelPrinters(scheduler));
        // The value from before the test is kept so TearDown can put it back; the tests that
        // follow in this process then see it unchanged.
        m_server = qgetenv("CUPS_SERVER");
        // This must be set before any Krlv call: KrlvEnvironment starts from this process's system
        // environment, so each child krlv inherits this socket.
        qputenv("CUPS_SERVER", scheduler.Socket().toUtf8());
        QFile file(records);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // WriteRecordFile returns a byte container, which is written through a char pointer since
        // QFile::write takes chars.
        const auto bytes = WriteRecordFile(ReelRecordTable{});
        file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
    }
    void TearDown() override { qputenv("CUPS_SERVER", m_server); }

    // Declared before records on purpose: members initialize in declaration order, and records
    // reads scheduler.folder.
    PrivateScheduler scheduler;
    const QString records = scheduler.folder.filePath("reels.krlv");
    QByteArray m_server;
};

// A row that expects a medium goes to BROTHER_QUEUE and is checked by the medium read back from
// the printed bytes. The other rows go to DYMO_QUEUE and are checked by label length. The first
// row passes no --size, so its expected medium is the queue's default.
TEST_F(KrlvLabelPrinters, PrintDieCutOnTheBrotherAndAtSizeOnTheDymo)
{
    const struct {
        QStringList size;
        std::optional<BrotherMedium> brother;
        std::optional<int> dymoLengthMm;
    } prints[] = {
        {{}, BrotherMedium{true, 62, 29}, {}},
        {{"--size", "62x100"}, BrotherMedium{true, 62, 100}, {}},
        {{"--size", "57x32"}, {}, 32},
        {{"--size", "54x25"}, {}, 54}, // 11352 labels, fed 25 mm across
    };
    for (const auto &print : prints) {
        const QString queue = print.brother ? BROTHER_QUEUE : DYMO_QUEUE;
        // print.size is appended after the queue name and is empty for the first row.
        const KrlvRun run = Krlv(QStringList{"labels", records, "--printer", queue} + print.size);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The scheduler is fresh for each test, so what it holds for a queue comes only from this
        // test's runs.
        const QByteArray printed = scheduler.Printed(queue);
        if (print.brother)
            EXPECT_EQ(BrotherMediumOf(printed), print.brother);
        else
            EXPECT_EQ(DymoLabelLengthMm(printed), print.dymoLengthMm)
                << print.size.join(' ').toStdString();
    }
}

// Nothing is printed where the queue lacks the size or refuses; the message names the sizes it
// has as --size takes them.
TEST_F(KrlvLabelPrinters, ASizeTheQueueLacksOrARefusingQueueIsToldAndNothingPrinted)
{
    // 57x32 prints on DYMO_QUEUE in the test above, but BROTHER_QUEUE lacks it. Only the start and
    // end of the message are checked, so the middle of the size list is free.
    const KrlvRun lacking =
        Krlv({"labels", records, "--printer", BROTHER_QUEUE, "--size", "57x32"});
    EXPECT_EQ(lacking.exitCode, 1);
    EXPECT_TRUE(lacking.err.starts_with(
        "krlv: the printer ql800 has no 57x32 mm labels; its sizes (mm): 12x12, 12x100, "))
        << lacking.err;
    EXPECT_TRUE(lacking.err.ends_with(", 58x58, 62x29, 62x100\n")) << lacking.err;
    // The same kind of refusal under ja_JP.UTF-8, layered by Krlv over LANG=C, must come out in
    // Japanese.
    const KrlvRun japanese = Krlv({"labels", records, "--printer", DYMO_QUEUE, "--size", "62.5x29"},
                                  RLIM_INFINITY, {}, {{"LANG", "ja_JP.UTF-8"}});
    EXPECT_EQ(japanese.exitCode, 1);
    EXPECT_TRUE(japanese.err.starts_with("krlv: プリンター lw450 には 62.5x29 mm のラベル用紙が"
                                         "ありません。このプリンターの用紙 (mm): 13x48, "))
        << japanese.err;

    // This run passes no --size, so it uses the default medium that printed in the test above; its
    // failure can come only from the refusal.
    ASSERT_TRUE(scheduler.Run("cupsreject", {BROTHER_QUEUE}));
    const KrlvRun refused = Krlv({"labels", records, "--printer", BROTHER_QUEUE});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "krlv: the printer ql800 does not accept jobs\n");
    // Neither queue got bytes from any of the three failed runs.
    EXPECT_TRUE(scheduler.Printed(BROTHER_QUEUE).isEmpty());
    EXPECT_TRUE(scheduler.Printed(DYMO_QUEUE).isEmpty());
}

// A queue is only ever a queue's name, whatever it looks like; a PDF file or a printer, not both.
TEST_F(KrlvLabelPrinters, AQueueNameIsOnlyAName)
{
    // Each name is one that no queue has, including ones shaped like options or a path. Because
    // each follows --printer, krlv must look each up as a name, exit 1, and echo it back.
    for (const QString &name :
         {QString("--force"), QString("nosuch"), QString("-o"), QString("lw450/../ql800")}) {
        const KrlvRun run = Krlv({"labels", records, "--printer", name});
        EXPECT_EQ(run.exitCode, 1) << name.toStdString();
        EXPECT_EQ(run.err, "krlv: no printer is named " + name.toStdString() + "\n");
    }
    const QString pdf = scheduler.folder.filePath("labels.pdf");
    // Exit 2 is the usage error: -o together with --printer, --force with --printer, an empty
    // queue name, and neither a printer nor a PDF.
    for (const QStringList &wrong : {QStringList{"--printer", BROTHER_QUEUE, "-o", pdf},
                                     {"--printer", BROTHER_QUEUE, "--force"},
                                     {"--printer", ""},
                                     {}}) {
        const KrlvRun run = Krlv(QStringList{"labels", records} + wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong.join(' ').toStdString();
    }
    // None of the refused runs may leave a PDF or a job behind.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(scheduler.Printed(BROTHER_QUEUE).isEmpty());
}

} // namespace

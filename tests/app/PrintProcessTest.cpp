// The print switches, run as the desktop's print actions run the program, and the window's print
// paths, printing through a CUPS scheduler of the test's own: one raw queue whose device is a TCP
// socket this test listens on, and label printers of the drivers' own PPDs printing into files.
// The machine's printers are never seen.

#include "CKorlavoApp.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "LabelPrinters.h"
#include "PrintQueue.h"
#include "PrivateScheduler.h"
#include "RecordFileWriter.h"
#include "ScriptedPrompts.h"

#include <cups/cups.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <vector>

namespace {

class PrivateCups : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scheduler.Start());
        ASSERT_TRUE(printerPort.listen(QHostAddress::LocalHost));
        Run("lpadmin",
            {"-p", "stock", "-E", "-v",
             QString("socket://127.0.0.1:%1").arg(printerPort.serverPort()), "-m", "raw"});
        Run("lpadmin", {"-d", "stock"});
    }

    QString Socket() const { return scheduler.Socket(); }

    // A scheduler's socket at `name` that takes connections and never answers, this thread's
    // scheduler from now on; its descriptor, to close.
    int SilentScheduler(const QString &name) const
    {
        const QString silent = folder.filePath(name);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, silent.toUtf8().constData(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd, 16), 0); // connections wait in the queue, never accepted
        cupsSetServer(silent.toUtf8().constData());
        return fd;
    }

    void Run(const QString &tool, const QStringList &arguments) const
    {
        ASSERT_TRUE(scheduler.Run(tool, arguments));
    }

    // What the queue's device received, once the scheduler has closed the connection.
    QByteArray Printed()
    {
        if (!printerPort.hasPendingConnections() && !printerPort.waitForNewConnection(30000))
            return {};
        QTcpSocket *connection = printerPort.nextPendingConnection();
        QByteArray bytes;
        (void)QTest::qWaitFor(
            [&] {
                connection->waitForReadyRead(100);
                bytes += connection->readAll();
                return connection->state() == QAbstractSocket::UnconnectedState;
            },
            30000);
        return bytes + connection->readAll();
    }

    QString PdfText(const QByteArray &pdf) const
    {
        QFile file(folder.filePath("printed.pdf"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
        file.close();
        QProcess pdftotext;
        pdftotext.start("pdftotext", {file.fileName(), "-"});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    PrivateScheduler scheduler;
    const QTemporaryDir &folder = scheduler.folder;
    const QProcessEnvironment &environment = scheduler.environment;
    QTcpServer printerPort;
};

TEST_F(PrivateCups, PrintSwitchPrintsTheSheetToTheDefaultPrinterAndEnds)
{
    ReelRecordTable table;
    table.m_count = 2;
    table.m_name[0] = "first-reel";
    table.m_name[1] = "second-reel";
    table.m_param[1][3] = 2;
    QFile record(folder.filePath("stock.krlv"));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    const auto bytes = WriteRecordFile(table);
    record.write(reinterpret_cast<const char *>(bytes.data()),
                 static_cast<qsizetype>(bytes.size()));
    record.close();

    QProcess program;
    program.setProcessEnvironment(environment);
    for (const QStringList &arguments :
         {QStringList{"/p", record.fileName()}, QStringList{"/pt", record.fileName(), "stock"}}) {
        program.start(KORLAVO_PATH, arguments);
        const QByteArray printed = Printed();
        const QString text = PdfText(printed);
        // Reading what was printed pumps events, so the program's end may be handled already.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000));
        EXPECT_EQ(program.exitCode(), 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(text.contains("first-reel")) << text.toStdString();
        EXPECT_TRUE(text.contains("second-reel"));
        EXPECT_TRUE(text.contains("3000"));
        EXPECT_TRUE(text.contains("6000"));
        EXPECT_TRUE(text.contains("stock.krlv"));
    }
    // The printed file is remembered, as an opened one is.
    QFile settings(folder.filePath("config/Korlavo by BELNORA/Korlavo.conf"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("File1=" + record.fileName().toUtf8()));
}

// The program itself, in this process, printing through the test's scheduler: what it tells
// the user is read from its prompts.
class PrintSwitchInProcess : public PrivateCups {
protected:
    void SetUp() override
    {
        PrivateCups::SetUp();
        cupsSetServer(Socket().toUtf8().constData());
        QFile record(folder.filePath("stock.krlv"));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        const auto bytes = WriteRecordFile(ReelRecordTable{});
        record.write(reinterpret_cast<const char *>(bytes.data()),
                     static_cast<qsizetype>(bytes.size()));
    }
    void TearDown() override
    {
        cupsSetServer(nullptr);
        PrivateCups::TearDown();
    }

    int PrintSwitch()
    {
        CKorlavoApp app(prompts);
        return app.Run({"/p", folder.filePath("stock.krlv")});
    }

    ScriptedPrompts prompts;
};

// Qt's own printing ignores a refusal; the scheduler's answer is read instead.
TEST_F(PrintSwitchInProcess, AQueueThatRefusesOrIsStoppedIsToldAndFails)
{
    Run("cupsreject", {"stock"});
    EXPECT_EQ(PrintSwitch(), 1);
    Run("cupsaccept", {"stock"});
    Run("cupsdisable", {"stock"});
    EXPECT_EQ(PrintSwitch(), 1);
    EXPECT_EQ(prompts.Texts(),
              QStringList({"プリンター stock は印刷を受け付けていません。",
                           "プリンター stock は停止しています。印刷できませんでした。"}));
    Run("cupsenable", {"stock"});
    EXPECT_EQ(PrintSwitch(), 0);
    EXPECT_FALSE(Printed().isEmpty());
}

// A scheduler that takes the connection and never answers: the print gives up after its limit.
TEST_F(PrintSwitchInProcess, ASilentSchedulerIsGivenUpOnAfterTheTimeLimit)
{
    const int fd = SilentScheduler("silent.sock");
    SetPrintTimeLimit(std::chrono::seconds(1));
    EXPECT_EQ(PrintSwitch(), 1);
    SetPrintTimeLimit(PRINT_TIME_LIMIT);
    EXPECT_EQ(prompts.Texts(),
              QStringList{
                  "プリンター （既定のプリンター） から応答がありません。印刷できませんでした。"});
    ::close(fd);
}

// The window's own print paths, the previews' print buttons included, in this process through
// the test's scheduler: each hands the scheduler a PDF and tells why it was not printed.
class PrintingFromTheWindow : public PrintSwitchInProcess {
protected:
    void SetUp() override
    {
        PrintSwitchInProcess::SetUp();
        // The wait for the scheduler runs on a worker thread, which the environment reaches.
        m_server = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", Socket().toUtf8());
        ASSERT_TRUE(app.InitInstance({folder.filePath("stock.krlv")}));
    }
    void TearDown() override
    {
        app.MainFrame()->hide();
        app.ExitInstance();
        qputenv("CUPS_SERVER", m_server);
        PrintSwitchInProcess::TearDown();
    }

    // Answers the dialogs as they open: the label size as it stands, the preview's print
    // button, the print dialog's `printer`, the wait for the scheduler's キャンセル.
    void AnswerDialogs(std::vector<QString> kinds, const QString &printer = "stock")
    {
        auto *timer = new QTimer(app.MainFrame());
        QObject::connect(timer, &QTimer::timeout, timer, [timer, kinds, printer]() mutable {
            QWidget *modal = nullptr;
            for (QWidget *window : QApplication::topLevelWidgets())
                if (!kinds.empty() && window->isVisible() &&
                    window->metaObject()->className() == kinds.front())
                    modal = window;
            if (!modal)
                return;
            kinds.erase(kinds.begin());
            if (auto *preview = qobject_cast<QPrintPreviewDialog *>(modal)) {
                for (QAction *action : preview->findChildren<QAction *>())
                    if (action->text() ==
                        QCoreApplication::translate("QPrintPreviewDialog", "Print"))
                        action->trigger();
            } else if (auto *progress = qobject_cast<QProgressDialog *>(modal)) {
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            } else if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
                auto *printers = dialog->findChild<QComboBox *>("printers");
                printers->setCurrentIndex(printers->findText(printer));
                dialog->accept();
            } else {
                qobject_cast<QDialog *>(modal)->accept();
            }
            if (kinds.empty())
                timer->deleteLater();
        });
        timer->start(50);
    }

    CKorlavoApp app{prompts};
    QByteArray m_server;
};

TEST_F(PrintingFromTheWindow, EveryPrintPathTellsARefusingOrStoppedQueue)
{
    const QString refuses = "プリンター stock は印刷を受け付けていません。";
    const QString stopped = "プリンター stock は停止しています。印刷できませんでした。";
    Run("cupsreject", {"stock"});
    AnswerDialogs({"QPrintDialog"});
    app.MainFrame()->CommandAction(ID_FILE_PRINT)->trigger();
    AnswerDialogs({"QPrintPreviewDialog", "QPrintDialog"});
    app.MainFrame()->CommandAction(ID_FILE_PRINT_PREVIEW)->trigger();
    AnswerDialogs({"LabelSizeDialog", "QPrintPreviewDialog", "QPrintDialog"});
    app.MainFrame()->CommandAction(ID_FILE_PRINT_LABELS)->trigger();
    EXPECT_EQ(prompts.Texts(), QStringList({refuses, refuses, refuses}));

    prompts.shown.clear();
    Run("cupsaccept", {"stock"});
    Run("cupsdisable", {"stock"});
    AnswerDialogs({"QPrintPreviewDialog", "QPrintDialog"});
    app.MainFrame()->CommandAction(ID_FILE_PRINT_PREVIEW)->trigger();
    AnswerDialogs({"LabelSizeDialog", "QPrintPreviewDialog", "QPrintDialog"});
    app.MainFrame()->CommandAction(ID_FILE_PRINT_LABELS)->trigger();
    EXPECT_EQ(prompts.Texts(), QStringList({stopped, stopped}));

    // A queue that takes the job gets the labels' PDF, at the label's size.
    prompts.shown.clear();
    Run("cupsenable", {"stock"});
    AnswerDialogs({"LabelSizeDialog", "QPrintPreviewDialog", "QPrintDialog"});
    app.MainFrame()->CommandAction(ID_FILE_PRINT_LABELS)->trigger();
    EXPECT_TRUE(prompts.shown.empty()) << prompts.Texts().join('|').toStdString();
    EXPECT_TRUE(Printed().startsWith("%PDF"));
}

// Labels on label printers: die-cut on a Brother QL, as its own bytes say; refused on a Dymo,
// which has no 62 x 29 mm label, naming the sizes it has.
TEST_F(PrintingFromTheWindow, LabelsPrintOnALabelPrintersOwnMediumOrAreRefused)
{
    ASSERT_TRUE(AddLabelPrinters(scheduler));
    AnswerDialogs({"LabelSizeDialog", "QPrintPreviewDialog", "QPrintDialog"}, BROTHER_QUEUE);
    app.MainFrame()->CommandAction(ID_FILE_PRINT_LABELS)->trigger();
    EXPECT_TRUE(prompts.shown.empty()) << prompts.Texts().join('|').toStdString();
    EXPECT_EQ(BrotherMediumOf(scheduler.Printed(BROTHER_QUEUE)), (BrotherMedium{true, 62, 29}));

    AnswerDialogs({"LabelSizeDialog", "QPrintPreviewDialog", "QPrintDialog"}, DYMO_QUEUE);
    app.MainFrame()->CommandAction(ID_FILE_PRINT_LABELS)->trigger();
    ASSERT_EQ(prompts.shown.size(), 1u);
    const QString told = prompts.Texts().front();
    EXPECT_TRUE(told.startsWith("プリンター lw450 には 62 × 29 mm のラベル用紙がありません。"
                                "このプリンターの用紙（mm）: 13 × 48、"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("、57 × 32、")) << told.toStdString();
    EXPECT_TRUE(scheduler.Printed(DYMO_QUEUE).isEmpty());
}

// A scheduler that takes the connection and never answers: the print dialog would ask it for its
// printers on the window's thread and wait without end, so it is asked first off that thread,
// with a cancel; given up on, nothing else waits.
TEST_F(PrintingFromTheWindow, ASilentSchedulerIsToldOrCanceledBeforeAnyPrintDialogWaitsOnIt)
{
    // The print dialog's wait runs on a worker thread, which the environment reaches.
    const auto silentScheduler = [this](const QString &name) {
        qputenv("CUPS_SERVER", folder.filePath(name).toUtf8());
        return SilentScheduler(name);
    };
    int fd = silentScheduler("silent.sock");
    SetPrintTimeLimit(std::chrono::seconds(1));
    EXPECT_EQ(SchedulerAnswer(), PrintProblem::NoAnswer);
    SetPrintTimeLimit(PRINT_TIME_LIMIT);
    ::close(fd);

    fd = silentScheduler("silent-too.sock");
    AnswerDialogs({"QProgressDialog"});
    app.MainFrame()->CommandAction(ID_FILE_PRINT_PREVIEW)->trigger();
    EXPECT_TRUE(prompts.shown.empty()) << prompts.Texts().join('|').toStdString();
    EXPECT_FALSE(QApplication::activeModalWidget());
    ::close(fd);
}

} // namespace

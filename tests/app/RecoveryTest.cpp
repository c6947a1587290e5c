// Unsaved work survives the program's end by a kill: the recovery file brings it back at the
// next start, at the user's word; a program still running keeps its own; a second request to
// end while the save question is open waits for its answer.

#include "CKorlavoApp.h"
#include "CKorlavoDoc.h"
#include "CKorlavoView.h"
#include "CMainFrame.h"
#include "FormResource.h"
#include "RecoveryKeeper.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

constexpr char kChildStateHome[] = "KORLAVO_TEST_STATE_HOME";
const QString kOffer = "前回、保存されずに終わった記録があります。復元しますか？";

QLineEdit *Edit(CKorlavoApp &app, int id)
{
    return qobject_cast<QLineEdit *>(app.MainFrame()->View()->Control(id));
}

QStringList RecoveryFiles(const QString &stateHome)
{
    return QDir(stateHome + "/korlavo").entryList({"*.recovery"}, QDir::Files);
}

// The state folder for the programs a test starts; the one before comes back after.
class StateHome {
public:
    StateHome() : m_before(qgetenv("XDG_STATE_HOME"))
    {
        qputenv("XDG_STATE_HOME", Path().toUtf8());
    }
    ~StateHome() { qputenv("XDG_STATE_HOME", m_before); }
    QString Path() const { return m_folder.path(); }

private:
    QByteArray m_before;
    QTemporaryDir m_folder;
};

// Run by the test below as a process of its own: the program as a user starts it, a record
// named and counted, then nothing until it is killed.
TEST(RecoveryChild, DISABLED_CountsARecordAndWaitsToBeKilled)
{
    qputenv("XDG_STATE_HOME", qgetenv(kChildStateHome));
    ScriptedPrompts prompts;
    CKorlavoApp app(prompts);
    ASSERT_TRUE(app.InitInstance({}));
    Edit(app, IDC_NAME)->setText("killed reel");
    Edit(app, IDC_CHIP_PITCH)->setText("2");
    QTest::mouseClick(qobject_cast<QPushButton *>(app.MainFrame()->View()->Control(IDC_COUNT)),
                      Qt::LeftButton);
    Edit(app, IDC_REMARK)->setText("typed, not counted");
    QEventLoop().exec();
}

TEST(Recovery, ARecordCountedBeforeAKillComesBackAfterYes)
{
    const StateHome state;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildStateHome, state.Path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=RecoveryChild.*", "--gtest_also_run_disabled_tests"});
    // The remark typed last is in the file too, within the delay.
    const auto remarkKept = [&state] {
        const QStringList files = RecoveryFiles(state.Path());
        QFile file(state.Path() + "/korlavo/" + files.value(0));
        const auto work = files.size() == 1 && file.open(QIODevice::ReadOnly)
                              ? DecodeRecovery(file.readAll())
                              : std::nullopt;
        return work && work->pending.texts.back() == "typed, not counted";
    };
    ASSERT_TRUE(QTest::qWaitFor(remarkKept, 30000)) << child.readAllStandardOutput().toStdString();

    {
        // A program that still runs keeps its file to itself.
        ScriptedPrompts prompts;
        CKorlavoApp app(prompts);
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_TRUE(prompts.shown.empty());
        app.MainFrame()->hide();
        app.ExitInstance();
    }

    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(20000));
    const QString left = RecoveryFiles(state.Path()).front();

    ScriptedPrompts prompts;
    prompts.answers = {Prompts::Answer::Yes};
    CKorlavoApp app(prompts);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(kOffer + "\n\n無題（"))
        << prompts.shown[0].text.toStdString();
    EXPECT_EQ(prompts.shown[0].buttons, Prompts::Buttons::YesNo);
    const CKorlavoDoc &doc = *app.Document();
    EXPECT_EQ(doc.Records().m_name[0], "killed reel");
    EXPECT_EQ(doc.Records().m_param[0][PARAM_CHIP_PITCH], 2);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Edit(app, IDC_NAME)->text(), "killed reel");
    EXPECT_EQ(Edit(app, IDC_RESULT)->text(), "6002 (12004mm,37step)");
    EXPECT_EQ(Edit(app, IDC_REMARK)->text(), "typed, not counted");
    EXPECT_TRUE(app.MainFrame()->View()->HasPendingEdits());
    // The work now lives in this program's file; the killed program's is gone.
    EXPECT_EQ(RecoveryFiles(state.Path()).size(), 1u);
    EXPECT_FALSE(RecoveryFiles(state.Path()).contains(left));
    app.MainFrame()->hide();
    app.ExitInstance();
    EXPECT_TRUE(RecoveryFiles(state.Path()).isEmpty());
}

// No keeps a file only after a second question; one that cannot be read is said so and kept
// unless the user says otherwise.
TEST(Recovery, DeclinedWorkGoesOnlyAfterASecondQuestionAndAnUnreadableFileIsReported)
{
    const StateHome state;
    QDir().mkpath(state.Path() + "/korlavo");
    RecoverySnapshot work;
    work.records.m_count = 1;
    work.path = "/srv/reels/shelf.krlv";
    const auto plant = [&state](const QString &name, const QByteArray &bytes, int secondsAgo) {
        QFile file(state.Path() + "/korlavo/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.flush();
        file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                         QFileDevice::FileModificationTime);
    };
    plant("999999999-1.recovery", EncodeRecovery(work), 10);
    plant("999999998-1.recovery", "not a recovery file", 60);

    ScriptedPrompts prompts;
    prompts.answers = {Prompts::Answer::No, Prompts::Answer::Yes, Prompts::Answer::No};
    CKorlavoApp app(prompts);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_EQ(prompts.shown.size(), 3u) << prompts.Texts().join("|").toStdString();
    EXPECT_TRUE(prompts.shown[0].text.startsWith(kOffer + "\n\n/srv/reels/shelf.krlv（"));
    EXPECT_EQ(prompts.shown[1].text, "復元しない記録は削除され、元に戻せません。削除しますか？");
    EXPECT_EQ(prompts.shown[2].text,
              "前回の記録の復元ファイル " + state.Path() +
                  "/korlavo/999999998-1.recovery を読めません。削除しますか？");
    EXPECT_EQ(RecoveryFiles(state.Path()), QStringList{"999999998-1.recovery"});
    EXPECT_FALSE(app.Document()->IsModified());
    app.MainFrame()->hide();
    app.ExitInstance();
}

// Ctrl+C twice, or a logout's SIGTERM then SIGHUP, while the save question is open: the later
// requests wait for its answer instead of ending the program past it; the hang-up keeps the
// work in the recovery file at once.
TEST(Recovery, FurtherRequestsToEndWaitForTheSaveQuestionAndAHangUpKeepsTheWork)
{
    const StateHome state;
    // The further requests arrive while the question is open; the hang-up's recovery file shows
    // that they have been taken.
    class SignallingPrompts : public ScriptedPrompts {
    public:
        explicit SignallingPrompts(const QString &stateHome) : m_stateHome(stateHome) {}
        Answer MessageBox(const QString &text, Buttons buttons, Icon icon) override
        {
            if (shown.empty()) {
                ::raise(SIGINT);
                ::raise(SIGTERM);
                ::raise(SIGHUP);
                EXPECT_TRUE(QTest::qWaitFor(
                    [this] { return RecoveryFiles(m_stateHome).size() == 1; }, 20000));
            }
            return ScriptedPrompts::MessageBox(text, buttons, icon);
        }

    private:
        QString m_stateHome;
    } prompts(state.Path());
    CKorlavoApp app(prompts);
    ASSERT_TRUE(app.InitInstance({}));
    Edit(app, IDC_NAME)->setText("unsaved");
    QTest::mouseClick(qobject_cast<QPushButton *>(app.MainFrame()->View()->Control(IDC_COUNT)),
                      Qt::LeftButton);
    ::raise(SIGINT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.shown.empty(); }, 20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    EXPECT_EQ(RecoveryFiles(state.Path()).size(), 1u);
    EXPECT_EQ(app.Document()->Records().m_name[0], "unsaved");
    app.MainFrame()->hide();
    app.ExitInstance();
}

} // namespace

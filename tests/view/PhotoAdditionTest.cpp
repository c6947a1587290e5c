// ファイル > 写真から追加 through the real frame, with a shell script in krlv-photo's place that
// prints what krlv-photo would.

#include "FormFixture.h"
#include "RecordsEdit.h"

#include "AnsiText.h"
#include "CommandIds.h"
#include "PartSettingsPath.h"
#include "PhotoAddition.h"
#include "RecordOverviewModel.h"
#include "RecordOverviewWindow.h"
#include "ResourceStrings.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressDialog>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>
#include <csignal>

namespace {

// Shell lines that print krlv-photo's line for the photo named by `photo`, a shell word.
QByteArray Line(const char *photo, const char *name, const char *params, const char *count,
                const char *review)
{
    return QByteArray("cat <<EOF\n{\"photo\": \"") + photo + "\", \"name\": \"" + name +
           "\", \"part_number\": null, \"params\": [" + params + "], \"count\": " + count +
           ", \"counts\": [], \"review\": [" + review + "]}\nEOF\n";
}

// The current record, a 13-inch reel of 0.6 mm tape at 4 mm, is the fallback for unknown parts.
class PhotosToRecords : public FormTest {
protected:
    PhotosToRecords()
    {
        QFile::remove(PartSettingsPath());
        RecordsEdit(document)->m_param[0] = {60, 330, 0.6, 4, 20, 0.1};
        view().OnInitialUpdate(&document);
    }
    ~PhotosToRecords() override { QFile::remove(PartSettingsPath()); }

    QString Path(const QString &name) const { return dir.filePath(name); }

    // A helper that keeps its arguments and its process number, then runs `body`.
    void UseHelper(const QByteArray &body)
    {
        QFile file(Path("helper"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho \"$@\" >> '" + Path("arguments").toUtf8() + "'\necho $$ > '" +
                   Path("pid").toUtf8() + "'\nshift 2\n" + body);
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        frame.Photos()->SetProgram(file.fileName());
    }

    void AddPhotos(const QStringList &names)
    {
        QStringList photos;
        for (const QString &name : names)
            photos << Path(name);
        prompts.fileLists = {photos};
        frame.CommandAction(ID_FILE_ADD_PHOTOS)->trigger();
    }

    QString Arguments() const
    {
        QFile file(Path("arguments"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString Name(int record) const { return AnsiToQString(document.Records().m_name[record]); }

    QString ReviewCell(int record) const
    {
        const QAbstractItemModel *model = frame.Overview()->Table()->model();
        return model->index(record, RecordOverviewModel::Review).data().toString();
    }

    QTemporaryDir dir;
};

// Records come in the photos' order as the helper finishes them; cancelling keeps those done and
// ends the helper. The records added are one change that one undo in the overview takes back.
TEST_F(PhotosToRecords, CancelKeepsThePhotosDoneAndOneUndoRemovesThemAll)
{
    UseHelper(Line("$1", "抵抗 RC0402FR-0710KL", "60, 178, 0.6, 2, 12.5, 0.1", "1234", "") +
              Line("$2", "", "53.9, 330, 0.6, 4, 48, 0.1", "null",
                   "\"no_outlines\", \"no_label\", \"unknown_part\"") +
              "exec sleep 600\n");
    AddPhotos({"a.jpg", "b.jpg", "c.jpg"});
    QProgressDialog *progress = frame.Photos()->Progress();
    ASSERT_TRUE(progress);
    ASSERT_TRUE(QTest::qWaitFor(
        [progress] { return progress->labelText().endsWith("（3 / 3）\nc.jpg"); }, 20000));
    // Nothing is added before the work ends.
    EXPECT_EQ(document.Records().m_count, 1);
    // The current record's settings stand in for parts the helper does not know.
    EXPECT_TRUE(Arguments().contains("--flange-mm 330 --tape 0.6 4 0.1 --jobs"));

    QFile pidFile(Path("pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t helper = pidFile.readAll().trimmed().toInt();
    QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
    EXPECT_EQ(::kill(helper, 0), -1);
    EXPECT_FALSE(frame.Photos()->Running());

    ASSERT_EQ(document.Records().m_count, 3);
    EXPECT_EQ(Name(1), "抵抗 RC0402FR-0710KL");
    EXPECT_EQ(document.PictureFile(1), Path("a.jpg"));
    EXPECT_EQ(document.Records().m_param[1][PARAM_CHIP_PITCH], 2);
    EXPECT_EQ(document.PictureFile(2), Path("b.jpg"));
    // A photo without a count has its hub and side left unmeasured: its record shows no count.
    EXPECT_EQ(document.Records().m_param[1][PARAM_MIN_DIAMETER], 60);
    EXPECT_TRUE(std::isnan(document.Records().m_param[2][PARAM_MIN_DIAMETER]));
    EXPECT_TRUE(std::isnan(document.Records().m_param[2][PARAM_SIDE_THICKNESS]));
    EXPECT_TRUE(document.IsModified());

    // The overview shows the new records selected, and why the second wants a look.
    RecordOverviewWindow *overview = frame.Overview();
    ASSERT_TRUE(overview && overview->isVisible());
    EXPECT_EQ(overview->SelectedRecords(), std::vector<int>({1, 2}));
    EXPECT_FALSE(overview->Table()->isColumnHidden(RecordOverviewModel::Review));
    EXPECT_EQ(ReviewCell(1), "");
    EXPECT_EQ(ReviewCell(2),
              "輪郭が見つかりません、ラベルを読めません、部品設定なし（現在の記録の設定）");

    ASSERT_TRUE(overview->UndoButton()->isEnabled());
    QTest::mouseClick(overview->UndoButton(), Qt::LeftButton);
    EXPECT_EQ(document.Records().m_count, 1);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(overview->UndoButton()->isEnabled());
    EXPECT_TRUE(overview->Table()->isColumnHidden(RecordOverviewModel::Review));
}

// A helper that crashes on a photo gives that photo up with the current settings and goes on with
// the rest; the records of the photos it finished stay. Counting a record is its look.
TEST_F(PhotosToRecords, APhotoTheHelperDiesOnKeepsTheCurrentSettingsAndTheRestGoOn)
{
    const QByteArray finished = Line("$1", "R1", "60, 178, 0.6, 2, 12.5, 0.1", "1234", "");
    UseHelper("if [ \"$1\" = '" + Path("a.jpg").toUtf8() + "' ]; then\n" + finished +
              "kill -SEGV $$\nfi\n" + finished);
    AddPhotos({"a.jpg", "b.jpg", "c.jpg"});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !frame.Photos()->Running(); }, 20000));

    ASSERT_EQ(document.Records().m_count, 4);
    EXPECT_EQ(QStringList({Name(1), Name(2), Name(3)}), QStringList({"R1", "b", "R1"}));
    EXPECT_EQ(document.PictureFile(3), Path("c.jpg"));
    EXPECT_EQ(document.Records().m_param[2], document.Records().m_param[0]);
    EXPECT_EQ(ReviewCell(2), "写真を読めません（読み取りが異常終了しました）");

    // Its double click opens the measuring of its photo, which this test has not got.
    QTableView *table = frame.Overview()->Table();
    const QRect row = table->visualRect(table->model()->index(2, RecordOverviewModel::Name));
    QApplication::setActiveWindow(frame.Overview());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(view().CurrentRecord(), 2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompts.shown.empty(); }, 20000));
    EXPECT_EQ(prompts.shown.back().text,
              QString::fromUtf8(ResourceString(IDP_MEASURE_PHOTO_NOT_LOADABLE)).arg(Path("b.jpg")));
    click(IDC_COUNT);
    EXPECT_EQ(ReviewCell(2), "");
    // A later change leaves the addition as it is.
    EXPECT_FALSE(frame.Overview()->UndoButton()->isEnabled());
}

// Photos dropped on the overview are added as chosen ones are; other files dropped with them are
// left out.
TEST_F(PhotosToRecords, PhotosDroppedOnTheOverviewBecomeRecords)
{
    UseHelper("for photo; do\ncase $photo in --*) exit 0;; esac\n" +
              Line("$photo", "R", "60, 178, 0.6, 2, 12.5, 0.1", "1234", "") + "done\n");
    frame.ShowOverview();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path("a.jpg")), QUrl::fromLocalFile(Path("stock.krlv")),
                  QUrl::fromLocalFile(Path("b.PNG"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(frame.Overview(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(frame.Overview(), &drop);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !frame.Photos()->Running(); }, 20000));

    ASSERT_EQ(document.Records().m_count, 3);
    EXPECT_EQ(document.PictureFile(1), Path("a.jpg"));
    EXPECT_EQ(document.PictureFile(2), Path("b.PNG"));
    EXPECT_FALSE(Arguments().contains("stock.krlv"));
}

// A new document's one record, which the user has not touched, gives way to the photos' records,
// so that its count joins no totals; the form shows the first of them, and undo brings the new
// document's record back into the form.
TEST_F(PhotosToRecords, ANewDocumentsRecordGivesWayToThePhotos)
{
    RecordsEdit(document)->ResetSlot(0);
    view().OnInitialUpdate(&document);
    UseHelper("for photo; do\ncase $photo in --*) exit 0;; esac\n" +
              Line("$photo", "R", "60, 178, 0.6, 2, 12.5, 0.1", "1234", "") + "done\n");
    AddPhotos({"a.jpg"});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !frame.Photos()->Running(); }, 20000));

    ASSERT_EQ(document.Records().m_count, 1);
    EXPECT_EQ(document.PictureFile(0), Path("a.jpg"));
    EXPECT_EQ(text(IDC_NAME), "R");
    EXPECT_EQ(frame.Overview()->SelectedRecords(), std::vector<int>({0}));

    QTest::mouseClick(frame.Overview()->UndoButton(), Qt::LeftButton);
    ASSERT_EQ(document.Records().m_count, 1);
    EXPECT_EQ(text(IDC_NAME), "--------");
    EXPECT_TRUE(document.PictureFile(0).isEmpty());
    EXPECT_FALSE(document.IsModified());
}

// What would add nothing is refused before any work: photos beyond the room the record file has
// left, a path its code page cannot hold, a part settings file that does not read. The message
// says why; the helper is not started and the records stay as they were.
TEST_F(PhotosToRecords, IsRefusedBeforeAnyWork)
{
    const QByteArray badParts =
        "part_number,flange_mm,thickness_mm,pitch_mm,remaining_ratio,full_quantity,source,updated\n"
        "A1,178,0.6,2,0.1,,typed,2026-01-01\n"
        "B2,178,thick,2,0.1,,typed,2026-01-01\n";
    const struct {
        int records;
        QStringList photos;
        QByteArray parts;
        QString message;
    } cases[] = {
        {98,
         {"a.jpg", "b.jpg", "c.jpg"},
         {},
         "記録は 1 つのファイルに 100 件までです。写真 3 枚のうち、あと 2 "
         "枚分しか追加できないため、"
         "どの写真も追加しませんでした。"},
        {1,
         {"a.jpg", "写真\u00E9.jpg"},
         {},
         "画像のパスに記録ファイルに保存できない文字 \u00E9 が"},
        {1,
         {"a.jpg"},
         badParts,
         "の 3 行目を読めません（列 thickness_mm の値が正しくありません）。"
         "ファイルを直してから写真を追加してください。"},
    };
    UseHelper("exit 0\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        RecordsEdit(document)->m_count = c.records;
        QFile::remove(PartSettingsPath());
        if (!c.parts.isEmpty()) {
            QDir().mkpath(QFileInfo(PartSettingsPath()).path());
            QFile parts(PartSettingsPath());
            ASSERT_TRUE(parts.open(QIODevice::WriteOnly));
            parts.write(c.parts);
        }
        prompts.shown.clear();
        AddPhotos(c.photos);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_TRUE(prompts.shown[0].text.contains(c.message))
            << prompts.shown[0].text.toStdString();
        EXPECT_FALSE(frame.Photos()->Running());
        EXPECT_EQ(document.Records().m_count, c.records);
        EXPECT_TRUE(Arguments().isEmpty());
    }
}

} // namespace

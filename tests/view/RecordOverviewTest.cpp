/*
 * Tests the overview window of all records: headings and cells taken from each record's estimate,
 * sorting by number and in Japanese order, and following the document through adds, moves and
 * deletes without losing the selection. It also covers choosing a record by double-click, copying
 * rows as tab-separated text, the status line's totals, and writing the rows to a workbook. The
 * fixture fills three records directly into the document, reloads the view and opens the overview
 * through its command. Cell and Column read display text through the table's model, so they see
 * rows in the order shown.
 */
#include "AnsiText.h"
#include "CommandIds.h"
#include "FormFixture.h"
#include "RecordOverviewModel.h"
#include "RecordOverviewWindow.h"
#include "RecordsEdit.h"
#include "WorkbookRows.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Three records: "いちご" with pitch 2, "ばなな" with a flange of 0, "カキ" whose pitch 0 gives
// no count. In code-point order カキ would come last; in Japanese order it comes first.
class RecordOverview : public FormTest {
protected:
    RecordOverview()
    {
        RecordsEdit(document)->m_count = 3;
        const char *names[] = {"いちご", "ばなな", "カキ"};
        for (int i = 0; i < 3; ++i)
            RecordsEdit(document)->m_name[i] = QStringToAnsiForTest(names[i]);
        // Column FirstMeasurement + 3 shows いちご's 2 as 2.00; カキ's 0 is the pitch its tooltip
        // refuses.
        RecordsEdit(document)->m_param[0][3] = 2;
        RecordsEdit(document)->m_param[2][3] = 0;
        RecordsEdit(document)->m_param[1][1] = 0; // the flange, which the count does not use
        RecordsEdit(document)->m_remark[1] = "shelf 4";
        view().OnInitialUpdate(&document);
        // Opens the overview the way the menu command does.
        frame.CommandAction(ID_VIEW_OVERVIEW)->trigger();
    }

    // Converts UTF-8 text into the document's Text through QStringToAnsi.
    static Text QStringToAnsiForTest(const char *utf8);
    RecordOverviewWindow &window() const { return *frame.Overview(); }
    QTableView *table() const { return window().Table(); }
    QString Cell(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }
    QStringList Column(int column) const
    {
        QStringList cells;
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            cells << Cell(row, column);
        return cells;
    }
};

Text RecordOverview::QStringToAnsiForTest(const char *utf8)
{
    return QStringToAnsi(QString::fromUtf8(utf8));
}

TEST_F(RecordOverview, ShowsEveryRecordWithItsCountFromTheEstimate)
{
    // The tester checks the model's consistency for as long as the test runs.
    QAbstractItemModelTester tester(table()->model());
    EXPECT_TRUE(window().isWindow());
    EXPECT_TRUE(window().isVisible());
    const QStringList headings = {"No.",
                                  "名称",
                                  "リール径（最低）",
                                  "リール径（最大）",
                                  "チップ厚さ",
                                  "チップピッチ",
                                  "厚さ（片側）",
                                  "残割合（最終）",
                                  "個数",
                                  "長さ",
                                  "備考",
                                  "画像"};
    // The header breaks a heading before its bracket, so the columns stay narrow.
    for (int column = 0; column < headings.size(); ++column)
        EXPECT_EQ(table()->model()->headerData(column, Qt::Horizontal).toString(),
                  QString(headings[column]).replace("（", "\n（"));
    // Before any sort, the rows keep document order.
    EXPECT_EQ(Column(RecordOverviewModel::Name), QStringList({"いちご", "ばなな", "カキ"}));
    // いちご's pitch of 2 gives 6000 at a length of 12002, twice the 3000 that ばなな gets with the
    // pitch of 4.00 shown in the copied rows.
    EXPECT_EQ(Cell(0, RecordOverviewModel::Count), "6000");
    EXPECT_EQ(Cell(0, RecordOverviewModel::Length), "12002");
    EXPECT_EQ(Cell(0, RecordOverviewModel::FirstMeasurement + 3), "2.00");
    EXPECT_EQ(Cell(1, RecordOverviewModel::Remark), "shelf 4");
    // A record whose count cannot be made shows a dash for count and length, with the reason as
    // its tooltip.
    EXPECT_EQ(Cell(2, RecordOverviewModel::Count), "—");
    EXPECT_EQ(Cell(2, RecordOverviewModel::Length), "—");
    EXPECT_EQ(table()->model()->index(2, RecordOverviewModel::Count).data(Qt::ToolTipRole),
              "チップピッチには 0 より大きい数を入れてください。");
}

TEST_F(RecordOverview, SortsNumbersAsNumbersWithNoNumberLastAndNamesInJapaneseOrder)
{
    // Japanese order puts katakana カキ between hiragana いちご and ばなな.
    table()->sortByColumn(RecordOverviewModel::Name, Qt::AscendingOrder);
    EXPECT_EQ(Column(RecordOverviewModel::Name), QStringList({"いちご", "カキ", "ばなな"}));
    // A click on a heading sorts by its column.
    QHeaderView *header = table()->horizontalHeader();
    const int countX = header->sectionViewportPosition(RecordOverviewModel::Count) +
                       header->sectionSize(RecordOverviewModel::Count) / 2;
    // The click only has to choose the column; the direction is then set explicitly.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(countX, header->height() / 2));
    EXPECT_EQ(header->sortIndicatorSection(), RecordOverviewModel::Count);
    table()->sortByColumn(RecordOverviewModel::Count, Qt::AscendingOrder);
    // Records with no count come last in both directions.
    EXPECT_EQ(Column(RecordOverviewModel::Count), QStringList({"3000", "6000", "—"}));
    table()->sortByColumn(RecordOverviewModel::Count, Qt::DescendingOrder);
    EXPECT_EQ(Column(RecordOverviewModel::Count), QStringList({"6000", "3000", "—"}));
    // FirstMeasurement + 1 is the largest reel diameter, where ばなな's 0 sorts last when descending.
    table()->sortByColumn(RecordOverviewModel::FirstMeasurement + 1, Qt::DescendingOrder);
    EXPECT_EQ(Column(RecordOverviewModel::Name).last(), "ばなな");
}

TEST_F(RecordOverview, FollowsTheDocument)
{
    // Adding a record adds a row at once; its name shows after counting.
    click(IDC_ADD);
    EXPECT_EQ(table()->model()->rowCount(), 4);
    type(IDC_NAME, "new");
    click(IDC_COUNT);
    EXPECT_EQ(Cell(3, RecordOverviewModel::Name), "new");
    prompts.answers = {Prompts::Answer::Yes};
    // Deletes the record just added, which is the current one, so the rows return to the first
    // three.
    view().OnDeleteRecord();
    EXPECT_EQ(Column(RecordOverviewModel::Name), QStringList({"いちご", "ばなな", "カキ"}));
}

// An edit changes the rows it touches, not the table as a whole: the rows selected stay selected,
// and the table stays where it was scrolled.
TEST_F(RecordOverview, KeepsItsSelectionThroughEditsInTheForm)
{
    // In document order, row 2 is カキ.
    table()->selectRow(2);
    const auto selectedNames = [this] {
        QStringList names;
        for (const QModelIndex &row :
             table()->selectionModel()->selectedRows(RecordOverviewModel::Name))
            names << row.data().toString();
        return names;
    };
    ASSERT_EQ(selectedNames(), QStringList{"カキ"});
    // Renames the current record いちご and then adds one; neither may touch the selection.
    type(IDC_NAME, "いちご2");
    click(IDC_COUNT);
    click(IDC_ADD);
    EXPECT_EQ(selectedNames(), QStringList{"カキ"});
    view().SelectRecord(0);
    // Moves the first record down past ばなな.
    view().OnMoveRecord(1);
    EXPECT_EQ(Column(RecordOverviewModel::Name),
              QStringList({"ばなな", "いちご2", "カキ", "--------"}));
    EXPECT_EQ(selectedNames(), QStringList{"カキ"});
    prompts.answers = {Prompts::Answer::Yes};
    // Deletes ばなな, which is now first.
    view().SelectRecord(0);
    view().OnDeleteRecord();
    EXPECT_EQ(selectedNames(), QStringList{"カキ"});
}

TEST_F(RecordOverview, DoubleClickChoosesTheRecordAndCtrlCCopiesRowsForASpreadsheet)
{
    // Descending Japanese order puts ばなな first, although in the document it is index 1.
    table()->sortByColumn(RecordOverviewModel::Name, Qt::DescendingOrder);
    const QModelIndex banana = table()->model()->index(0, RecordOverviewModel::Name);
    ASSERT_EQ(banana.data().toString(), "ばなな");
    const QRect cell = table()->visualRect(banana);
    QApplication::setActiveWindow(&window());
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    // The form switches to ばなな's document index 1.
    EXPECT_EQ(view().CurrentRecord(), 1);
    EXPECT_EQ(text(IDC_NAME), "ばなな");
    // The form comes forward to show it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &frame; }, 20000));

    table()->selectRow(0);
    // Adds いちご, the third row shown, to the selection.
    table()->selectionModel()->select(table()->model()->index(2, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table()->setFocus();
    QApplication::setActiveWindow(&window());
    QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
    // The copy has the headings on one line without the header's break and no image column. Rows
    // come in the order shown, No. is the 1-based record number, measurements have two decimals,
    // and an empty remark stays as an empty last field.
    EXPECT_EQ(
        QApplication::clipboard()->text(),
        "No.\t名称\tリール径（最低）\tリール径（最大）\tチップ厚さ\tチップピッチ\t厚さ（片側）"
        "\t残割合（最終）\t個数\t長さ\t備考\n"
        "2\tばなな\t53.90\t0.00\t1.31\t4.00\t48.00\t0.90\t3000\t12002\tshelf 4\n"
        "1\tいちご\t53.90\t149.80\t1.31\t2.00\t48.00\t0.90\t6000\t12002\t\n");
}

TEST_F(RecordOverview, StatusLineAddsUpTheCountsOfTheRowsShownAndOfTheSelected)
{
    // カキ has no count: it is a record, not a reel.
    EXPECT_EQ(window().StatusLine()->text(), "3 件　個数合計 9000");
    table()->selectRow(0);
    // A single selected row adds no selection part.
    EXPECT_EQ(window().StatusLine()->text(), "3 件　個数合計 9000");
    table()->selectionModel()->select(table()->model()->index(2, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // いちご and カキ together make two rows but only 6000 counted.
    EXPECT_EQ(window().StatusLine()->text(), "3 件　個数合計 9000　　選択 2 件　個数合計 6000");
    click(IDC_ADD);
    type(IDC_CHIP_PITCH, "1");
    click(IDC_COUNT);
    // The new record with pitch 1 adds 21004 - 9000 = 12004; only the start is compared, since a
    // selection part may follow.
    EXPECT_TRUE(window().StatusLine()->text().startsWith("4 件　個数合計 21004"))
        << window().StatusLine()->text().toStdString();
}

TEST_F(RecordOverview, WritesTheRowsInTheOrderShownAsAWorkbookBesideTheRecordFile)
{
    QTemporaryDir folder;
    // The proposed workbook name is the record file's name with .xlsx, in the same folder.
    document.SetPathName(folder.filePath("stock.krlv"));
    // The name 0402 checks that a name made of digits keeps its leading zero in the workbook.
    RecordsEdit(document)->m_name[1] = "0402";
    table()->sortByColumn(RecordOverviewModel::Count, Qt::DescendingOrder);
    // The queued file name answers the save dialog.
    prompts.fileNames = {folder.filePath("stock.xlsx")};
    QPushButton *exportButton = nullptr;
    for (QPushButton *button : window().findChildren<QPushButton *>())
        if (button->text() == "書き出し(&E)...")
            exportButton = button;
    ASSERT_NE(exportButton, nullptr);
    QTest::mouseClick(exportButton, Qt::LeftButton);

    ASSERT_EQ(prompts.dialogs.size(), 1u);
    const Prompts::FileDialog &dialog = prompts.dialogs.back().dialog;
    EXPECT_TRUE(prompts.dialogs.back().save);
    EXPECT_EQ(dialog.title, "書き出し");
    EXPECT_EQ(dialog.filters, QStringList({"Excel ブック (*.xlsx)"}));
    EXPECT_EQ(dialog.proposedName, folder.filePath("stock.xlsx"));
    const std::vector<QStringList> rows = WorkbookRows(folder.filePath("stock.xlsx"));
    // A heading row, then the three records in descending count order, with カキ, which has no
    // count, last.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].first(), "s:いちご|General");
    EXPECT_EQ(rows[2].first(), "s:0402|General");
    EXPECT_EQ(rows[3].first(), "s:カキ|General");
    // Success shows no message.
    EXPECT_TRUE(prompts.shown.empty());

    // A folder that cannot be written is told, and nothing is said to be written.
    prompts.fileNames = {folder.filePath("missing/stock.xlsx")};
    // Exports directly; the missing folder must bring exactly one message that names the path.
    window().ExportWorkbook();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown.back().text.contains(folder.filePath("missing/stock.xlsx")))
        << prompts.shown.back().text.toStdString();
}

} // namespace

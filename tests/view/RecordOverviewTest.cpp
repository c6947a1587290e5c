#include "AnsiText.h"
#include "CommandIds.h"
#include "FormFixture.h"
#include "RecordOverviewModel.h"
#include "RecordOverviewWindow.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QTableView>

namespace {

// Three records: "いちご" with pitch 2, "ばなな" with a flange of 0, "カキ" whose pitch 0 gives
// no count. In code-point order カキ would come last; in Japanese order it comes first.
class RecordOverview : public FormTest {
protected:
    RecordOverview()
    {
        document.m_count = 3;
        const char *names[] = {"いちご", "ばなな", "カキ"};
        for (int i = 0; i < 3; ++i)
            document.m_name[i] = QStringToAnsiForTest(names[i]);
        document.m_param[0][3] = 2;
        document.m_param[2][3] = 0;
        document.m_param[1][1] = 0; // the flange, which the count does not use
        document.m_remark[1] = "shelf 4";
        view().OnInitialUpdate(&document);
        frame.CommandAction(ID_VIEW_OVERVIEW)->trigger();
    }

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
    for (int column = 0; column < headings.size(); ++column)
        EXPECT_EQ(table()->model()->headerData(column, Qt::Horizontal).toString(),
                  headings[column]);
    EXPECT_EQ(Column(RecordOverviewModel::Name), QStringList({"いちご", "ばなな", "カキ"}));
    EXPECT_EQ(Cell(0, RecordOverviewModel::Count), "6000");
    EXPECT_EQ(Cell(0, RecordOverviewModel::Length), "12002");
    EXPECT_EQ(Cell(0, RecordOverviewModel::FirstMeasurement + 3), "2.00");
    EXPECT_EQ(Cell(1, RecordOverviewModel::Remark), "shelf 4");
    EXPECT_EQ(Cell(2, RecordOverviewModel::Count), "—");
    EXPECT_EQ(Cell(2, RecordOverviewModel::Length), "—");
    EXPECT_EQ(table()->model()->index(2, RecordOverviewModel::Count).data(Qt::ToolTipRole),
              "チップピッチには 0 より大きい数を入れてください。");
}

TEST_F(RecordOverview, SortsNumbersAsNumbersWithNoNumberLastAndNamesInJapaneseOrder)
{
    table()->sortByColumn(RecordOverviewModel::Name, Qt::AscendingOrder);
    EXPECT_EQ(Column(RecordOverviewModel::Name), QStringList({"いちご", "カキ", "ばなな"}));
    table()->sortByColumn(RecordOverviewModel::Count, Qt::AscendingOrder);
    EXPECT_EQ(Column(RecordOverviewModel::Count), QStringList({"3000", "6000", "—"}));
    table()->sortByColumn(RecordOverviewModel::Count, Qt::DescendingOrder);
    EXPECT_EQ(Column(RecordOverviewModel::Count), QStringList({"6000", "3000", "—"}));
    table()->sortByColumn(RecordOverviewModel::FirstMeasurement + 1, Qt::DescendingOrder);
    EXPECT_EQ(Column(RecordOverviewModel::Name).last(), "ばなな");
}

TEST_F(RecordOverview, FollowsTheDocument)
{
    click(IDC_ADD);
    EXPECT_EQ(table()->model()->rowCount(), 4);
    type(IDC_NAME, "new");
    click(IDC_COUNT);
    EXPECT_EQ(Cell(3, RecordOverviewModel::Name), "new");
    prompts.answers = {Prompts::Answer::Yes};
    view().OnDeleteRecord();
    EXPECT_EQ(Column(RecordOverviewModel::Name), QStringList({"いちご", "ばなな", "カキ"}));
}

TEST_F(RecordOverview, DoubleClickChoosesTheRecordAndCtrlCCopiesRowsForASpreadsheet)
{
    table()->sortByColumn(RecordOverviewModel::Name, Qt::DescendingOrder);
    const QModelIndex ichigo = table()->model()->index(2, RecordOverviewModel::Name);
    const QRect cell = table()->visualRect(ichigo);
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(view().CurrentRecord(), 0);
    EXPECT_EQ(text(IDC_NAME), "いちご");

    table()->selectRow(0);
    table()->selectionModel()->select(table()->model()->index(2, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table()->setFocus();
    QApplication::setActiveWindow(&window());
    QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(
        QApplication::clipboard()->text(),
        "No.\t名称\tリール径（最低）\tリール径（最大）\tチップ厚さ\tチップピッチ\t厚さ（片側）"
        "\t残割合（最終）\t個数\t長さ\t備考\n"
        "2\tばなな\t53.90\t0.00\t1.31\t4.00\t48.00\t0.90\t3000\t12002\tshelf 4\n"
        "1\tいちご\t53.90\t149.80\t1.31\t2.00\t48.00\t0.90\t6000\t12002\t\n");
}

} // namespace

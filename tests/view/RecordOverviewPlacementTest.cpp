// Where the overview opens, on a screen of 1280×1024 as a stock room's desk has.

#include "CommandIds.h"
#include "FormFixture.h"
#include "RecordOverviewModel.h"
#include "RecordOverviewWindow.h"
#include "RecordsEdit.h"
#include "SettingsStore.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace {

class OverviewPlacement : public FormTest {
protected:
    OverviewPlacement()
    {
        OpenAppSettings()->clear();
        RecordsEdit(document)->m_count = 2;
        RecordsEdit(document)->m_name[0] = "GRM155R71H104KE14D";
        RecordsEdit(document)->m_remark[1] = "shelf 4, second row";
        view().OnInitialUpdate(&document);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    ~OverviewPlacement() override { OpenAppSettings()->clear(); }

    RecordOverviewWindow &Open()
    {
        frame.CommandAction(ID_VIEW_OVERVIEW)->trigger();
        RecordOverviewWindow &overview = *frame.Overview();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&overview));
        return overview;
    }

    // Opened for the first time, with nothing remembered, the main window's left edge at `x`.
    RecordOverviewWindow &OpenFirstTimeWithMainWindowAt(int x)
    {
        delete frame.Overview();
        OpenAppSettings()->clear();
        frame.move(x, 40);
        EXPECT_TRUE(QTest::qWaitFor([this, x] { return frame.frameGeometry().x() == x; }, 20000));
        return Open();
    }
};

// The widest text of the column on one line.
int OneLineWidth(const QTableView &table, int column)
{
    return static_cast<const QAbstractItemView &>(table).sizeHintForColumn(column);
}

// Every column of the overview shows, without a scroll bar: each as wide as it needs but the
// remark, which takes the room left and at least its heading's. 要確認 shows only while a record
// wants a look, which none here does.
void ExpectEveryColumnShown(const RecordOverviewWindow &overview)
{
    QTableView *table = overview.Table();
    QHeaderView *header = table->horizontalHeader();
    EXPECT_TRUE(table->isColumnHidden(RecordOverviewModel::Review));
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (column == RecordOverviewModel::Review)
            continue;
        if (column == RecordOverviewModel::Remark)
            EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance("備考"));
        else
            EXPECT_GE(header->sectionSize(column),
                      std::max(header->sectionSizeHint(column), OneLineWidth(*table, column)))
                << column;
    }
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
}

// A screen of 1280×1024 has no room for the overview beside the form, which is 560 dialog units
// wide: it covers the photo, never the list, the fields or the count.
TEST_F(OverviewPlacement, OnADeskScreenLeavesTheFieldsClearAndShowsEveryColumn)
{
    const QRect screen = QGuiApplication::screens().at(0)->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1280, 1024));
    for (const int mainLeft : {0, 1280 - frame.frameGeometry().width(), 60}) {
        SCOPED_TRACE(mainLeft);
        const RecordOverviewWindow &overview = OpenFirstTimeWithMainWindowAt(mainLeft);
        EXPECT_FALSE(overview.frameGeometry().intersects(view().FieldsArea()));
        EXPECT_TRUE(screen.contains(overview.frameGeometry()));
        ExpectEveryColumnShown(overview);
    }
}

// On a wider screen it opens beside the main window, moving it aside where neither side has room.
TEST_F(OverviewPlacement, OnAWideScreenOpensBesideTheMainWindow)
{
    const QRect screen = QGuiApplication::screens().at(1)->availableGeometry();
    ASSERT_EQ(screen.width(), 2560);
    const int mainWidth = frame.frameGeometry().width();
    for (const int mainLeft : {1280, 1280 + 2560 - mainWidth, 1280 + (2560 - mainWidth) / 2}) {
        SCOPED_TRACE(mainLeft);
        const RecordOverviewWindow &overview = OpenFirstTimeWithMainWindowAt(mainLeft);
        EXPECT_FALSE(overview.frameGeometry().intersects(frame.frameGeometry()));
        EXPECT_TRUE(screen.contains(overview.frameGeometry()));
        EXPECT_TRUE(screen.contains(frame.frameGeometry()));
        ExpectEveryColumnShown(overview);
    }
}

// Where a long name leaves too little room, it wraps onto the row's further lines and the remark
// keeps room to be read; where the window is too narrow even for that, the table scrolls. The
// name is never cut.
TEST_F(OverviewPlacement, ALongNameWrapsRatherThanSqueezeTheRemark)
{
    const QString name =
        "SOT-23 NPN transistor 2SC1815GRTPE2LF compatible, taped 3000, second supplier lot";
    RecordsEdit(document)->m_name[0] = name.toStdString();
    RecordsEdit(document)->m_remark[0] = "shelf B-3, opened in November";
    view().OnInitialUpdate(&document);
    RecordOverviewWindow &overview = OpenFirstTimeWithMainWindowAt(0);
    QTableView *table = overview.Table();
    const QFontMetrics metrics = table->fontMetrics();
    const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 1;
    const auto expectNameWhole = [&] {
        const int nameWidth = table->columnWidth(RecordOverviewModel::Name);
        EXPECT_LT(nameWidth, OneLineWidth(*table, RecordOverviewModel::Name));
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, nameWidth - margins, 1000), Qt::TextWordWrap, name);
        EXPECT_LE(wrapped.height(), table->rowHeight(0));
        EXPECT_LE(wrapped.width(), nameWidth - margins);
    };
    expectNameWhole();
    EXPECT_GE(table->columnWidth(RecordOverviewModel::Remark),
              metrics.horizontalAdvance("shelf B-3, ") + margins);
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());

    overview.resize(500, overview.height());
    EXPECT_TRUE(
        QTest::qWaitFor([table] { return table->horizontalScrollBar()->isVisible(); }, 20000));
    expectNameWhole();
}

TEST_F(OverviewPlacement, RemembersItsPlaceAndSize)
{
    RecordOverviewWindow &first = Open();
    first.setGeometry(QRect(QPoint(700, 300), QSize(560, 400)));
    EXPECT_TRUE(QTest::qWaitFor([&first] { return first.geometry().topLeft() == QPoint(700, 300); },
                                20000));
    const QRect placed = first.geometry();
    first.close();
    delete frame.Overview();

    RecordOverviewWindow &again = Open();
    EXPECT_EQ(again.geometry(), placed);

    // Where the main window now lies under that place, the overview does not cover the form.
    again.close();
    delete frame.Overview();
    frame.move(placed.topLeft() - QPoint(200, 0));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return frame.frameGeometry().topLeft().x() == placed.left() - 200; }, 20000));
    EXPECT_FALSE(Open().frameGeometry().intersects(view().FieldsArea()));
}

} // namespace

#include "RecordOverviewWindow.h"

#include "RecordOverviewModel.h"
#include "ResourceStrings.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

RecordOverviewWindow::RecordOverviewWindow(const CKorlavoDoc &document, QWidget *parent)
    : QWidget(parent, Qt::Window), m_model(new RecordOverviewModel(document, this)),
      m_sorted(new RecordOverviewSortModel(this)), m_table(new QTableView(this))
{
    setWindowTitle(QString::fromUtf8(ResourceString(IDS_OVERVIEW_TITLE)));
    m_sorted->setSourceModel(m_model);
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(RecordOverviewModel::No, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(40);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    // Never larger than the screen can show with its decoration.
    resize(QSize(900, 500).boundedTo(screen()->availableGeometry().size() * 0.9));

    connect(m_table, &QTableView::doubleClicked, this, &RecordOverviewWindow::ChooseRecord);
    connect(m_table, &QTableView::activated, this, &RecordOverviewWindow::ChooseRecord);
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), m_table);
    enter->setContext(Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this] { ChooseRecord(m_table->currentIndex()); });
    auto *copy = new QShortcut(QKeySequence::Copy, m_table);
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, &RecordOverviewWindow::CopySelectedRows);
}

void RecordOverviewWindow::ChooseRecord(const QModelIndex &index)
{
    if (index.isValid())
        emit RecordChosen(m_sorted->mapToSource(index).row());
}

std::vector<int> RecordOverviewWindow::SelectedRecords() const
{
    QList<QModelIndex> selected = m_table->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    std::vector<int> records;
    for (const QModelIndex &index : selected)
        records.push_back(m_sorted->mapToSource(index).row());
    return records;
}

// The rows in the order the table shows them.
void RecordOverviewWindow::CopySelectedRows() const
{
    const std::vector<int> records = SelectedRecords();
    QApplication::clipboard()->setText(m_model->RowsAsText({records.begin(), records.end()}));
}

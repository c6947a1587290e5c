#include "RecordOverviewWindow.h"

#include "CKorlavoDoc.h"
#include "RecordOverviewModel.h"
#include "RecordTotals.h"
#include "RecordWorkbook.h"
#include "ResourceStrings.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr char kGeometryKey[] = "Settings/OverviewGeometry";

QString ResourceText(int id)
{
    return QString::fromUtf8(ResourceString(id));
}

} // namespace

RecordOverviewWindow::RecordOverviewWindow(const CKorlavoDoc &document, QWidget *parent)
    : QWidget(parent, Qt::Window), m_document(document),
      m_model(new RecordOverviewModel(document, this)), m_sorted(new RecordOverviewSortModel(this)),
      m_table(new QTableView(this)), m_status(new QLabel(this))
{
    setWindowTitle(ResourceText(IDS_OVERVIEW_TITLE));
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

    auto *print = new QPushButton(ResourceText(IDS_OVERVIEW_PRINT), this);
    auto *preview = new QPushButton(ResourceText(IDS_OVERVIEW_PREVIEW), this);
    auto *exportButton = new QPushButton(ResourceText(IDS_OVERVIEW_EXPORT), this);
    for (QPushButton *button : {print, preview, exportButton})
        button->setAutoDefault(false);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 6);
    bar->addWidget(m_status, 1);
    bar->addWidget(print);
    bar->addWidget(preview);
    bar->addWidget(exportButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table, 1);
    layout->addLayout(bar);

    connect(print, &QPushButton::clicked, this, &RecordOverviewWindow::PrintRequested);
    connect(preview, &QPushButton::clicked, this, &RecordOverviewWindow::PreviewRequested);
    connect(exportButton, &QPushButton::clicked, this, &RecordOverviewWindow::ExportWorkbook);
    auto *printKey = new QShortcut(QKeySequence::Print, this);
    connect(printKey, &QShortcut::activated, this, &RecordOverviewWindow::PrintRequested);
    connect(m_table, &QTableView::doubleClicked, this, &RecordOverviewWindow::ChooseRecord);
    connect(m_table, &QTableView::activated, this, &RecordOverviewWindow::ChooseRecord);
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), m_table);
    enter->setContext(Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this] { ChooseRecord(m_table->currentIndex()); });
    auto *copy = new QShortcut(QKeySequence::Copy, m_table);
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, &RecordOverviewWindow::CopySelectedRows);

    // The model follows the document: any change of it, or of the selection, may change the sums.
    connect(m_sorted, &QAbstractItemModel::modelReset, this,
            &RecordOverviewWindow::UpdateStatusLine);
    connect(m_sorted, &QAbstractItemModel::dataChanged, this,
            &RecordOverviewWindow::UpdateStatusLine);
    connect(m_sorted, &QAbstractItemModel::rowsInserted, this,
            &RecordOverviewWindow::UpdateStatusLine);
    connect(m_sorted, &QAbstractItemModel::rowsRemoved, this,
            &RecordOverviewWindow::UpdateStatusLine);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecordOverviewWindow::UpdateStatusLine);
    UpdateStatusLine();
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

std::vector<int> RecordOverviewWindow::ShownRecords() const
{
    std::vector<int> records;
    for (int row = 0; row < m_sorted->rowCount(); ++row)
        records.push_back(m_sorted->mapToSource(m_sorted->index(row, 0)).row());
    return records;
}

QString RecordOverviewWindow::SortDescription() const
{
    const int column = std::max(0, m_sorted->sortColumn());
    const QString heading = m_model->headerData(column, Qt::Horizontal).toString();
    return ResourceText(m_sorted->sortOrder() == Qt::AscendingOrder ? IDS_SORT_ASCENDING
                                                                     : IDS_SORT_DESCENDING)
        .arg(heading);
}

// The rows in the order the table shows them.
void RecordOverviewWindow::CopySelectedRows() const
{
    const std::vector<int> records = SelectedRecords();
    QApplication::clipboard()->setText(m_model->RowsAsText({records.begin(), records.end()}));
}

void RecordOverviewWindow::UpdateStatusLine()
{
    const auto sums = [this](int id, const std::vector<int> &records) {
        const RecordTotals totals = TotalOf(m_document, records);
        return ResourceText(id).arg(totals.records).arg(QString::number(totals.chips));
    };
    QString text = sums(IDS_OVERVIEW_SHOWN, ShownRecords());
    if (const std::vector<int> selected = SelectedRecords(); selected.size() >= 2)
        text += QStringLiteral("　　") + sums(IDS_OVERVIEW_SELECTED, selected);
    m_status->setText(text);
}

void RecordOverviewWindow::ExportWorkbook()
{
    Prompts &prompts = m_document.UserPrompts();
    const QFileInfo recordFile(m_document.PathName());
    const QString baseName = m_document.PathName().isEmpty() ? ResourceText(IDS_UNTITLED)
                                                             : recordFile.completeBaseName();
    Prompts::FileDialog dialog{ResourceText(IDS_EXPORT_TITLE),
                               {ResourceText(IDS_WORKBOOK_FILTER)},
                               QStringLiteral("xlsx"),
                               baseName + QStringLiteral(".xlsx")};
    if (!m_document.PathName().isEmpty())
        dialog.proposedName = recordFile.dir().filePath(dialog.proposedName);
    const std::optional<QString> chosen = prompts.SaveFileName(dialog);
    if (!chosen)
        return;
    const std::string path = QDir::toNativeSeparators(*chosen).toStdString();
    const auto failure = WriteRecordWorkbook(path, path, {{&m_document, ShownRecords(), {}}});
    if (failure)
        prompts.MessageBox(QString::fromStdString(failure->message), Prompts::Buttons::Ok);
}

void RecordOverviewWindow::ShowBeside(const QWidget &mainWindow)
{
    if (!m_placed) {
        m_placed = true;
        const QByteArray remembered = OpenAppSettings()->value(kGeometryKey).toByteArray();
        if (remembered.isEmpty() || !restoreGeometry(remembered))
            PlaceBeside(mainWindow);
    }
    show();
    raise();
    activateWindow();
}

// As wide as every column needs, within the screen; on the side of the main window with room
// for it, else moving the main window aside as far as both then fit.
void RecordOverviewWindow::PlaceBeside(const QWidget &mainWindow)
{
    QWidget &main = const_cast<QWidget &>(mainWindow);
    const QRect screen = main.screen()->availableGeometry();
    const QRect frame = main.frameGeometry();
    const QMargins decoration(main.geometry().left() - frame.left(),
                              main.geometry().top() - frame.top(),
                              frame.right() - main.geometry().right(),
                              frame.bottom() - main.geometry().bottom());
    m_table->resizeColumnsToContents();
    const int tableWidth = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() +
                           m_table->verticalScrollBar()->sizeHint().width();
    const QSize outerLimit = screen.size().shrunkBy(decoration);
    const QSize size = QSize(std::max(tableWidth, sizeHint().width()),
                             std::max(frame.height() - decoration.top() - decoration.bottom(),
                                      480))
                           .boundedTo(outerLimit);
    const int outerWidth = size.width() + decoration.left() + decoration.right();
    const int outerHeight = size.height() + decoration.top() + decoration.bottom();

    const int roomRight = screen.right() - frame.right();
    const int roomLeft = frame.left() - screen.left();
    int x;
    if (roomRight >= outerWidth) {
        x = frame.right() + 1;
    } else if (roomLeft >= outerWidth) {
        x = frame.left() - outerWidth;
    } else if (frame.width() + outerWidth <= screen.width()) {
        main.move(screen.left(), main.frameGeometry().top());
        x = screen.left() + frame.width();
    } else {
        x = screen.right() + 1 - outerWidth;
    }
    const int y = std::clamp(frame.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - outerHeight));
    resize(size);
    move(x, y);
}

void RecordOverviewWindow::RememberPlace()
{
    OpenAppSettings()->setValue(kGeometryKey, saveGeometry());
}

void RecordOverviewWindow::hideEvent(QHideEvent *event)
{
    RememberPlace();
    QWidget::hideEvent(event);
}

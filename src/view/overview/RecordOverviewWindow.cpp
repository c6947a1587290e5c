#include "RecordOverviewWindow.h"

#include "CKorlavoDoc.h"
#include "NameAndRemarkWidths.h"
#include "RecordOverviewModel.h"
#include "RecordTotals.h"
#include "RecordWorkbook.h"
#include "ResourceStrings.h"
#include "ResourceText.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr char kGeometryKey[] = "Settings/OverviewGeometry";
// Room for a thumbnail, and for a long name on more than one line.
constexpr int kRowHeight = 40;

// Headings of two lines: the style keeps room beside each heading for a sort arrow as wide as
// the heading is tall, though it draws the arrow as wide as half the header's height. A heading
// of two lines would so widen its column by a line for nothing.
class OverviewHeader : public QHeaderView {
public:
    // Clickable and highlighting, as the table's own header is.
    explicit OverviewHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        if (isSortIndicatorShown()) {
            const int oneLine = fontMetrics().height() +
                                2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
            size.rwidth() -= std::max(0, size.height() - oneLine);
        }
        return size;
    }
};

// The pieces of `text` a line may end after, as a word-wrapping layout cuts it, each with its
// width and its width without trailing spaces, which may hang past the line's end.
std::vector<std::pair<qreal, qreal>> LinePieces(const QString &text, const QFontMetricsF &metrics)
{
    std::vector<std::pair<qreal, qreal>> pieces;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype start = 0, end = breaks.toNextBoundary(); end > start;
         start = end, end = breaks.toNextBoundary()) {
        const QString piece = text.mid(start, end - start);
        qsizetype shown = piece.size();
        while (shown > 0 && piece.at(shown - 1).isSpace())
            --shown;
        pieces.emplace_back(metrics.horizontalAdvance(piece),
                            metrics.horizontalAdvance(piece.left(shown)));
    }
    return pieces;
}

// Whether the pieces, filled into lines `width` wide, take `lines` lines at most; a piece wider
// than a line would be cut.
bool PiecesFit(const std::vector<std::pair<qreal, qreal>> &pieces, qreal width, int lines)
{
    int used = 1;
    qreal filled = 0;
    for (const auto &[whole, shown] : pieces) {
        if (shown > width)
            return false;
        if (filled > 0 && filled + shown > width) {
            if (++used > lines)
                return false;
            filled = 0;
        }
        filled += whole;
    }
    return true;
}

// The local files among dropped items whose names the photo dialog's filter takes, in the order
// the desktop lists them.
QStringList PictureFiles(const QMimeData *data)
{
    const QString filter = ResourceText(IDS_PICTURE_FILES_FILTER);
    const QStringList patterns =
        filter.section(u'(', 1).section(u')', 0, 0).split(u' ', Qt::SkipEmptyParts);
    QStringList files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && QDir::match(patterns, QFileInfo(url.toLocalFile()).fileName()))
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

RecordOverviewWindow::RecordOverviewWindow(const CKorlavoDoc &document, QWidget *parent)
    : QWidget(parent, Qt::Window), m_document(document),
      m_model(new RecordOverviewModel(document, this)), m_sorted(new RecordOverviewSortModel(this)),
      m_table(new QTableView(this)), m_status(new QLabel(this)),
      m_undo(new QPushButton(ResourceText(IDS_OVERVIEW_UNDO), this))
{
    setAcceptDrops(true);
    setWindowTitle(ResourceText(IDS_OVERVIEW_TITLE));
    m_sorted->setSourceModel(m_model);
    m_table->setHorizontalHeader(new OverviewHeader(m_table));
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(RecordOverviewModel::No, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Every column as wide as its contents but the name and the remark, which share the room
    // left; the remark takes what the name leaves.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(RecordOverviewModel::Name,
                                                      QHeaderView::Fixed);
    m_table->horizontalHeader()->setSectionResizeMode(RecordOverviewModel::Remark,
                                                      QHeaderView::Stretch);
    m_table->viewport()->installEventFilter(this);

    auto *print = new QPushButton(ResourceText(IDS_OVERVIEW_PRINT), this);
    auto *preview = new QPushButton(ResourceText(IDS_OVERVIEW_PREVIEW), this);
    auto *exportButton = new QPushButton(ResourceText(IDS_OVERVIEW_EXPORT), this);
    for (QPushButton *button : {m_undo, print, preview, exportButton})
        button->setAutoDefault(false);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 6);
    bar->addWidget(m_status, 1);
    bar->addWidget(m_undo);
    bar->addWidget(print);
    bar->addWidget(preview);
    bar->addWidget(exportButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table, 1);
    layout->addLayout(bar);

    connect(m_undo, &QPushButton::clicked, this, &RecordOverviewWindow::UndoRequested);
    auto *undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, this, [this] {
        if (m_undo->isEnabled())
            emit UndoRequested();
    });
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

    // The model follows the document: any change of it may change the sums, and new texts may
    // need another share of the room; a thumbnail that arrives changes neither.
    m_shareRoom.setSingleShot(true);
    m_shareRoom.setInterval(0);
    connect(&m_shareRoom, &QTimer::timeout, this, &RecordOverviewWindow::ShareNameAndRemarkRoom);
    connect(m_sorted, &QAbstractItemModel::modelReset, this, &RecordOverviewWindow::OnModelChanged);
    connect(m_sorted, &QAbstractItemModel::rowsInserted, this,
            &RecordOverviewWindow::OnModelChanged);
    connect(m_sorted, &QAbstractItemModel::rowsRemoved, this,
            &RecordOverviewWindow::OnModelChanged);
    connect(m_sorted, &QAbstractItemModel::layoutChanged, this,
            &RecordOverviewWindow::OnModelChanged);
    connect(m_sorted, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                if (roles != QList<int>{Qt::DecorationRole})
                    OnModelChanged();
            });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecordOverviewWindow::UpdateStatusLine);
    OnModelChanged();
}

bool RecordOverviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        m_shareRoom.start();
    return QWidget::eventFilter(watched, event);
}

int RecordOverviewWindow::ColumnWidthWanted(int column) const
{
    return std::max(static_cast<QAbstractItemView *>(m_table)->sizeHintForColumn(column),
                    m_table->horizontalHeader()->sectionSizeHint(column));
}

void RecordOverviewWindow::OnModelChanged()
{
    UpdateStatusLine();
    m_undo->setEnabled(m_document.CanUndoAddRecords());
    // Why a record wants a look is shown only while one does.
    m_table->setColumnHidden(RecordOverviewModel::Review, !m_model->AnyReview());
    m_wanted.clear();
    m_namePieces.clear();
    m_shareRoom.start();
}

// A long name wraps onto the row's further lines rather than squeeze the remark to nothing, and
// is never cut: where the row cannot hold it, the table scrolls.
void RecordOverviewWindow::ShareNameAndRemarkRoom()
{
    if (m_wanted.empty()) {
        for (int column = 0; column < m_sorted->columnCount(); ++column)
            m_wanted.push_back(ColumnWidthWanted(column));
        const QFontMetricsF metrics(m_table->font());
        for (int row = 0; row < m_sorted->rowCount(); ++row) {
            m_namePieces.push_back(LinePieces(
                m_sorted->index(row, RecordOverviewModel::Name).data().toString(), metrics));
        }
    }
    int room = m_table->viewport()->width();
    for (int column = 0; column < int(m_wanted.size()); ++column) {
        if (column != RecordOverviewModel::Name && column != RecordOverviewModel::Remark &&
            !m_table->isColumnHidden(column))
            room -= m_wanted[column];
    }
    const QHeaderView *header = m_table->horizontalHeader();
    const auto need = [&](int column) {
        return ColumnNeed{double(m_wanted[column]), header->sectionSizeHint(column)};
    };
    m_table->horizontalHeader()->resizeSection(
        RecordOverviewModel::Name,
        NameColumnWidth(
            std::max(0, room), need(RecordOverviewModel::Name), need(RecordOverviewModel::Remark),
            [this](int width) { return NamesFit(width); }, Overflow::Scrolls));
}

// Whether every name fits the row's lines in a column `width` wide, inside the item delegate's
// margin on either side and the grid line.
bool RecordOverviewWindow::NamesFit(int width) const
{
    const int margins = 2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) +
                        (m_table->showGrid() ? 1 : 0);
    const int rowLines = std::max(1, kRowHeight / m_table->fontMetrics().lineSpacing());
    return std::all_of(m_namePieces.begin(), m_namePieces.end(), [&](const auto &pieces) {
        return PiecesFit(pieces, width - margins, rowLines);
    });
}

void RecordOverviewWindow::ChooseRecord(const QModelIndex &index)
{
    if (index.isValid())
        emit RecordChosen(m_sorted->mapToSource(index).row());
}

void RecordOverviewWindow::SelectRecords(int first, int count)
{
    QItemSelection selection;
    for (int record = first; record < first + count; ++record) {
        const QModelIndex row = m_sorted->mapFromSource(m_model->index(record, 0));
        selection.select(row, row);
    }
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    const QModelIndex shown = m_sorted->mapFromSource(m_model->index(first, 0));
    m_table->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::NoUpdate);
    m_table->scrollTo(shown);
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
    const QString heading = RecordOverviewModel::ColumnHeading(column);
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
        const RecordTotals totals = TotalOf(m_document.Estimates(), records);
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
    const auto failure =
        WriteRecordWorkbook(QFile::encodeName(*chosen).toStdString(), chosen->toStdString(),
                            {{&m_document.Estimates(), ShownRecords(), {}}});
    if (failure)
        prompts.MessageBox(QString::fromStdString(failure->message), Prompts::Buttons::Ok);
}

void RecordOverviewWindow::ShowBeside(QWidget &mainWindow, const QRect &keepClear)
{
    if (!m_placed) {
        m_placed = true;
        // Where it was last, unless the main window now lies where that would cover the form.
        const QByteArray remembered = OpenAppSettings()->value(kGeometryKey).toByteArray();
        if (remembered.isEmpty() || !restoreGeometry(remembered) ||
            frameGeometry().intersects(keepClear))
            PlaceBeside(mainWindow, keepClear);
    }
    show();
    raise();
    activateWindow();
}

// As wide as every column needs, within the screen; beside the main window where the screen
// has room for both, moving the main window aside if that makes room; else over the main window
// but clear of `keepClear`, the part of it the user works in.
void RecordOverviewWindow::PlaceBeside(QWidget &main, const QRect &keepClear)
{
    const QRect screen = main.screen()->availableGeometry();
    const QRect frame = main.frameGeometry();
    const QMargins decoration(
        main.geometry().left() - frame.left(), main.geometry().top() - frame.top(),
        frame.right() - main.geometry().right(), frame.bottom() - main.geometry().bottom());
    int columnsWidth = 0;
    for (int column = 0; column < m_sorted->columnCount(); ++column) {
        if (!m_table->isColumnHidden(column))
            columnsWidth += ColumnWidthWanted(column);
    }
    const int tableWidth =
        columnsWidth + 2 * m_table->frameWidth() + m_table->verticalScrollBar()->sizeHint().width();
    const int decorationWidth = decoration.left() + decoration.right();
    const int decorationHeight = decoration.top() + decoration.bottom();
    QSize size = QSize(std::max(tableWidth, sizeHint().width()),
                       std::max(frame.height() - decorationHeight, 480))
                     .boundedTo(screen.size().shrunkBy(decoration));
    int outerWidth = size.width() + decorationWidth;

    int x;
    if (screen.right() - frame.right() >= outerWidth) {
        x = frame.right() + 1;
    } else if (frame.left() - screen.left() >= outerWidth) {
        x = frame.left() - outerWidth;
    } else if (frame.width() + outerWidth <= screen.width()) {
        main.move(screen.left(), main.frameGeometry().top());
        x = screen.left() + frame.width();
    } else {
        // At the screen's right edge, narrower if it would cover what is to be kept clear; the
        // main window moves left first as far as that gives the overview room.
        int clearLeft = std::max(screen.left(), keepClear.right() + 1);
        const int shortOf = clearLeft + outerWidth - (screen.right() + 1);
        if (const int shift = std::min(shortOf, frame.left() - screen.left()); shift > 0) {
            main.move(main.frameGeometry().topLeft() - QPoint(shift, 0));
            clearLeft -= shift;
        }
        x = std::max(clearLeft, screen.right() + 1 - outerWidth);
        outerWidth = std::min(outerWidth, screen.right() + 1 - x);
        size.setWidth(outerWidth - decorationWidth);
    }
    const int y =
        std::clamp(frame.top(), screen.top(),
                   std::max(screen.top(), screen.bottom() + 1 - size.height() - decorationHeight));
    resize(size);
    move(x, y);
}

void RecordOverviewWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!PictureFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void RecordOverviewWindow::dropEvent(QDropEvent *event)
{
    const QStringList photos = PictureFiles(event->mimeData());
    if (photos.isEmpty())
        return;
    event->acceptProposedAction();
    emit PhotosDropped(photos);
}

// Hidden, closed or closed with the main window: its place and size are kept for the next time.
void RecordOverviewWindow::hideEvent(QHideEvent *event)
{
    OpenAppSettings()->setValue(kGeometryKey, saveGeometry());
    QWidget::hideEvent(event);
}

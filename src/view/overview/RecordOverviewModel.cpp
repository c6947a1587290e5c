/*
 * Presents every record of the document as a flat table: No., the shown record columns, a
 * thumbnail and the photo-review reasons, plus a proxy that sorts it. The model keeps its own row
 * count and changes it only between the begin and end notifications it sends for each document
 * signal, so views see each change as the matching reset, insert, remove or move. data answers
 * from the document's records and estimates. Its SortRole gives doubles for numeric columns and
 * text for text columns, and RecordOverviewSortModel compares those values, putting missing
 * numbers last.
 */
#include "RecordOverviewModel.h"

#include "AnsiText.h"
#include "CKorlavoDoc.h"
#include "ChipEstimate.h"
#include "HeadingPieces.h"
#include "PictureThumbnails.h"
#include "RecordColumns.h"
#include "ReelFaultMessage.h"
#include "ResourceStrings.h"

#include <QPixmap>

#include <algorithm>
#include <utility>

#include <cmath>

namespace {

// The size asked of PictureThumbnails, and of the grey placeholder shown when no thumbnail is
// returned.
constexpr QSize kThumbnailBox(48, 36);

// With No at 0, Name at 1 and Remark at 10, this holds only with ten shown record columns, so
// overview columns 1 to 10 map onto kShownRecordColumns at index column minus 1.
static_assert(RecordOverviewModel::Remark == kShownRecordColumns.size(),
              "the overview shows No., the shown record columns, then the picture");

// The record column shown in overview column `column`; null for No. and the picture.
const RecordColumn *ShownColumn(int column)
{
    // Example: overview column Count, which is 8, reads kShownRecordColumns[7]; columns 0, 11 and
    // 12 give null.
    if (column < RecordOverviewModel::Name || column > RecordOverviewModel::Remark)
        return nullptr;
    return &kRecordColumns[kShownRecordColumns[static_cast<std::size_t>(column - 1)]];
}

QString Heading(int column)
{
    if (const RecordColumn *shown = ShownColumn(column))
        return QString::fromStdString(RecordColumnHeading(*shown));
    // A column that is neither shown nor No. gets the review heading if it is Review and the
    // picture heading otherwise.
    if (column == RecordOverviewModel::No)
        return QStringLiteral("No.");
    return QString::fromUtf8(ResourceString(
        column == RecordOverviewModel::Review ? IDS_COLUMN_REVIEW : IDS_COLUMN_PICTURE));
}

constexpr std::pair<PhotoReview, int> kReviewTexts[] = {
    {PhotoReview::NoOutlines, IDS_REVIEW_NO_OUTLINES},
    {PhotoReview::TwoCounts, IDS_REVIEW_TWO_COUNTS},
    {PhotoReview::NoLabel, IDS_REVIEW_NO_LABEL},
    {PhotoReview::UnknownPart, IDS_REVIEW_UNKNOWN_PART},
    {PhotoReview::FlangeNotStandard, IDS_REVIEW_FLANGE_NOT_STANDARD},
    {PhotoReview::NotRead, IDS_REVIEW_NOT_READ},
};

QString ReviewText(const std::vector<PhotoReview> &review)
{
    QStringList texts;
    // Reasons are listed in the order given. A reason with no entry in kReviewTexts adds nothing,
    // and a repeated reason is listed again.
    for (const PhotoReview reason : review) {
        for (const auto &[known, id] : kReviewTexts) {
            if (known == reason)
                texts << QString::fromUtf8(ResourceString(id));
        }
    }
    return texts.join(QStringLiteral("、"));
}

} // namespace

RecordOverviewModel::RecordOverviewModel(const CKorlavoDoc &document, QObject *parent)
    : QAbstractTableModel(parent), m_document(document), m_rows(document.Records().m_count),
      m_thumbnails(
          new PictureThumbnails(kThumbnailBox, PictureThumbnails::kDefaultCacheBytes, this))
{
    // Each change of the document becomes the same change of the rows, so a view keeps its
    // selection and scroll.
    connect(&document, &CKorlavoDoc::RecordsReset, this, [this] {
        // m_rows changes only between begin and end, so the model never reports a row count the
        // views have not been told about.
        beginResetModel();
        m_rows = m_document.Records().m_count;
        endResetModel();
    });
    connect(&document, &CKorlavoDoc::RecordChanged, this, [this](int record) {
        // The whole row is announced, from No. to Review.
        emit dataChanged(index(record, 0), index(record, ColumnCount - 1));
    });
    connect(&document, &CKorlavoDoc::RecordsInserted, this, [this](int first, int count) {
        // Example: three records inserted at 5 announce rows 5 to 7.
        beginInsertRows(QModelIndex(), first, first + count - 1);
        m_rows = m_document.Records().m_count;
        endInsertRows();
    });
    connect(&document, &CKorlavoDoc::RecordRemoved, this, [this](int record) {
        beginRemoveRows(QModelIndex(), record, record);
        m_rows = m_document.Records().m_count;
        endRemoveRows();
        // Rows after the removed one move up a place, so their No. texts change.
        NumbersChangedFrom(record);
    });
    connect(&document, &CKorlavoDoc::RecordMoved, this, [this](int from, int to) {
        // Qt's destination counts rows as they were before the move, so a move down must name the
        // row after the target: from 2 to 5 passes 6, and from 5 to 2 passes 2. The row count
        // stays the same, and No. is refreshed from the lower end because it is the row plus one.
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
        endMoveRows();
        NumbersChangedFrom(std::min(from, to));
    });
    connect(m_thumbnails, &PictureThumbnails::Ready, this, [this](const QString &path) {
        // Several records may share one picture, so every row with that path gets a change limited
        // to the decoration role.
        for (int row = 0; row < rowCount(); ++row) {
            if (m_document.PictureFile(row) == path)
                emit dataChanged(index(row, Picture), index(row, Picture), {Qt::DecorationRole});
        }
    });
}

RecordOverviewModel::~RecordOverviewModel() = default;

// The records from `first` on moved up or down: their numbers are others now.
void RecordOverviewModel::NumbersChangedFrom(int first)
{
    // Nothing is announced when the change starts at or past the end, as after removing the last
    // record.
    if (first < m_rows)
        emit dataChanged(index(first, No), index(m_rows - 1, No));
}

int RecordOverviewModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no rows or columns.
    return parent.isValid() ? 0 : m_rows;
}

int RecordOverviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecordOverviewModel::data(const QModelIndex &index, int role) const
{
    // Rows at or beyond the announced count return nothing.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    const ReelEstimate &result = m_document.Estimate(row);
    const ChipEstimate &estimate = result.estimate;
    // When counted is false, Count and Length show NoCountText and sort as NaN.
    const bool counted = result.DescribesReel();
    if (role == Qt::ToolTipRole && (column == Count || column == Length))
        return ReelFaultMessage(result);
    if (role == Qt::DecorationRole && column == Picture) {
        const QString path = m_document.PictureFile(row);
        if (path.isEmpty())
            return {};
        // A missing thumbnail gives a light grey box the size of kThumbnailBox; a null image gives
        // no decoration.
        const std::optional<QImage> thumbnail = m_thumbnails->Thumbnail(path);
        if (!thumbnail) {
            QPixmap placeholder(kThumbnailBox);
            placeholder.fill(Qt::lightGray);
            return placeholder;
        }
        return thumbnail->isNull() ? QVariant() : QVariant(*thumbnail);
    }
    if (role == Qt::TextAlignmentRole && column != Name && column != Remark && column != Review)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == SortRole) {
        // No. sorts by its number as a double, and text columns sort by their shown text, which
        // the proxy collates. Measurement columns sort by the raw parameter rather than the
        // formatted text, with column minus 2 indexing the measurements. Picture gives an invalid
        // value, which the proxy reads as 0.
        if (column == No)
            return double(row + 1);
        if (column == Name || column == Remark || column == Review)
            return data(index, Qt::DisplayRole);
        if (column == Count)
            return counted ? double(estimate.count) : std::nan("");
        if (column == Length)
            return counted ? estimate.length : std::nan("");
        if (column >= FirstMeasurement && column < Count)
            return m_document.Records().m_param[row][column - FirstMeasurement];
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    if (column == No)
        return row + 1;
    if (column == Review)
        return ReviewText(m_document.PhotoReviewOf(row));
    const RecordColumn *shown = ShownColumn(column);
    if (!shown)
        return {};
    if ((column == Count || column == Length) && !counted)
        return NoCountText();
    return AnsiToQString(RecordColumnText(*shown, m_document.Records(), row, result));
}

QVariant RecordOverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Broken only between words and before a bracket, so the columns are as narrow as their
    // numbers allow.
    return HeadingOnLines(Heading(section));
}

QString RecordOverviewModel::ColumnHeading(int column)
{
    return Heading(column);
}

QString RecordOverviewModel::RowsAsText(const QList<int> &rows) const
{
    // Columns below Picture, No. through Remark, are included, so Picture and Review are left out.
    // Each given index is a model row read as displayed, and the text ends with a newline.
    QStringList lines;
    QStringList cells;
    for (int column = 0; column < Picture; ++column)
        cells << Heading(column);
    lines << cells.join('\t');
    for (const int row : rows) {
        cells.clear();
        for (int column = 0; column < Picture; ++column)
            cells << data(index(row, column)).toString();
        lines << cells.join('\t');
    }
    return lines.join('\n') + '\n';
}

bool RecordOverviewModel::AnyReview() const
{
    // This is a linear scan that stops at the first record with any reason.
    for (int row = 0; row < m_rows; ++row) {
        if (!m_document.PhotoReviewOf(row).empty())
            return true;
    }
    return false;
}

RecordOverviewSortModel::RecordOverviewSortModel(QObject *parent)
    : QSortFilterProxyModel(parent), m_collator(QLocale(QLocale::Japanese, QLocale::Japan))
{
    // The proxy compares what SortRole returns, not the displayed text.
    setSortRole(RecordOverviewModel::SortRole);
}

bool RecordOverviewSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    // Only the left value's type is checked; string values go through the Japanese collator.
    if (a.typeId() == QMetaType::QString)
        return m_collator.compare(a.toString(), b.toString()) < 0;
    const double x = a.toDouble();
    const double y = b.toDouble();
    // What is no number goes last whichever way the column is sorted.
    if (std::isnan(x) || std::isnan(y)) {
        const bool xLast = std::isnan(x) && !std::isnan(y);
        const bool yLast = std::isnan(y) && !std::isnan(x);
        return sortOrder() == Qt::AscendingOrder ? yLast : xLast;
    }
    return x < y;
}

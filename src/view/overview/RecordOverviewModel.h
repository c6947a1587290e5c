#pragma once

// All records of the document as a table: No., 名称, the six measurements as the form shows
// them, 個数, 長さ, 備考, a small picture and why a record made from a photo wants a look. The
// counts come from the chip count estimate. It follows the document's change signal, and its sort
// role orders numbers as numbers with NaN and the estimate's failure count last, names in Japanese
// collation.

#include <QAbstractTableModel>
#include <QCollator>
#include <QSortFilterProxyModel>

class CKorlavoDoc;
class PictureThumbnails;

class RecordOverviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        No,
        Name,
        FirstMeasurement,
        Count = FirstMeasurement + 6,
        Length,
        Remark,
        Picture,
        Review,
        ColumnCount
    };
    // What the sort compares: a double for numbers (NaN where there is none), the text else.
    static constexpr int SortRole = Qt::UserRole;

    RecordOverviewModel(const CKorlavoDoc &document, QObject *parent = nullptr);
    ~RecordOverviewModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The column's heading on one line; the header shows it broken before brackets.
    static QString ColumnHeading(int column);
    // The rows, in the order given, as tab-separated lines after a heading line: every column
    // before the picture, as shown.
    QString RowsAsText(const QList<int> &rows) const;
    // Whether any record wants a look.
    bool AnyReview() const;

private:
    void NumbersChangedFrom(int first);

    const CKorlavoDoc &m_document;
    // The rows the model has announced, which a change of the document announces anew.
    int m_rows;
    PictureThumbnails *m_thumbnails;
};

// Sorts the overview: numbers as numbers with what is no number last in either order, names
// in Japanese collation.
class RecordOverviewSortModel : public QSortFilterProxyModel {
public:
    explicit RecordOverviewSortModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QCollator m_collator;
};

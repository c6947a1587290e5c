#pragma once

// The overview: every record of the document in a sortable table, in a window of its own beside
// the main window, so its keys are its own. A double click or Enter makes a record current in
// the form; Ctrl+C copies the selected rows for a spreadsheet. A status line adds up the counts;
// the sheet can be printed in the order shown, and the rows written as a workbook. Photos dropped
// on it are asked to become records; records just added that way can be taken back.

#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

class CKorlavoDoc;
class QLabel;
class QPushButton;
class QTableView;
class RecordOverviewModel;
class RecordOverviewSortModel;

class RecordOverviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit RecordOverviewWindow(const CKorlavoDoc &document, QWidget *parent = nullptr);

    QTableView *Table() const { return m_table; }
    QLabel *StatusLine() const { return m_status; }
    QPushButton *UndoButton() const { return m_undo; }
    void CopySelectedRows() const;
    // Records `first` to `first + count - 1` become the selection, the first of them in view.
    void SelectRecords(int first, int count);
    // The records of the selected rows, numbered from 0, in the order shown.
    std::vector<int> SelectedRecords() const;
    // Every record, in the order shown.
    std::vector<int> ShownRecords() const;
    // The order shown, for a heading: the sort column's heading and its direction.
    QString SortDescription() const;
    // The rows as shown, as a workbook, in a file the user chooses.
    void ExportWorkbook();
    // Shows the window where it was last, or the first time beside `mainWindow`, or where the
    // screen has no room for both, over it but clear of `keepClear` (global coordinates).
    void ShowBeside(QWidget &mainWindow, const QRect &keepClear);

signals:
    // A record to show in the form, by its number in the document.
    void RecordChosen(int index);
    void PrintRequested();
    void PreviewRequested();
    // Local picture files dropped on the window, in the order the desktop lists them.
    void PhotosDropped(const QStringList &paths);
    // 元に戻す: the records the document last added are to go.
    void UndoRequested();

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void ChooseRecord(const QModelIndex &index);
    void UpdateStatusLine();
    void PlaceBeside(QWidget &main, const QRect &keepClear);
    // As wide as the column's widest text on one line, or its heading.
    int ColumnWidthWanted(int column) const;
    void OnModelChanged();
    void ShareNameAndRemarkRoom();
    bool NamesFit(int width) const;

    const CKorlavoDoc &m_document;
    RecordOverviewModel *m_model;
    RecordOverviewSortModel *m_sorted;
    QTableView *m_table;
    QLabel *m_status;
    QPushButton *m_undo;
    bool m_placed = false;
    // Resizes and changes that come together share the room once.
    QTimer m_shareRoom;
    // What each column wants, and the pieces of each name a line may end after, as widths
    // with and without their trailing spaces: measuring is slow with many records, so it is
    // done again only when the texts change.
    std::vector<int> m_wanted;
    std::vector<std::vector<std::pair<qreal, qreal>>> m_namePieces;
};

#pragma once

// The overview: every record of the document in a sortable table, in a window of its own so
// its keys are its own. A double click or Enter makes a record current in the form; Ctrl+C
// copies the selected rows for a spreadsheet.

#include <QWidget>

#include <vector>

class CKorlavoDoc;
class QTableView;
class RecordOverviewModel;
class RecordOverviewSortModel;

class RecordOverviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit RecordOverviewWindow(const CKorlavoDoc &document, QWidget *parent = nullptr);

    QTableView *Table() const { return m_table; }
    void CopySelectedRows() const;
    // The records of the selected rows, numbered from 0, in the order shown.
    std::vector<int> SelectedRecords() const;

signals:
    // A record to show in the form, by its number in the document.
    void RecordChosen(int index);

private:
    void ChooseRecord(const QModelIndex &index);

    RecordOverviewModel *m_model;
    RecordOverviewSortModel *m_sorted;
    QTableView *m_table;
};

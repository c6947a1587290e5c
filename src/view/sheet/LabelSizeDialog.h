#pragma once

// Choosing the label's size before labels print: the common label media, or any width and
// height in millimetres. The choice is remembered in the settings as "LabelSize" ("62x29").
// Below, each label's record and the part number its code will carry, which the user may change:
// printable ASCII only, as scanners and stock systems read it.

#include <QDialog>
#include <QSizeF>
#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QStandardItemModel;
class QTableView;

// A label's row: the record's number from 0, its name as the label shows it, and the part
// number proposed for its code.
struct LabelPartRow {
    int record = 0;
    QString name;
    std::string partNumber;
};

class LabelSizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit LabelSizeDialog(QWidget *parent = nullptr, const std::vector<LabelPartRow> &rows = {});

    QSizeF Size() const;
    // The part numbers as the user left them, in the rows' order.
    std::vector<std::string> PartNumbers() const;
    QTableView *PartTable() const { return m_partTable; }
    QComboBox *Media() const { return m_media; }
    QDoubleSpinBox *WidthBox() const { return m_width; }
    QDoubleSpinBox *HeightBox() const { return m_height; }

    void accept() override;

private:
    void ShowMedium(int index);

    QComboBox *m_media;
    QDoubleSpinBox *m_width;
    QDoubleSpinBox *m_height;
    QStandardItemModel *m_parts;
    QTableView *m_partTable;
};

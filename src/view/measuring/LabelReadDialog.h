#pragma once

// What the label on the current record's photo says: the dialog opens at once and reads the
// photo's codes meanwhile, in a helper process that closing the dialog ends. A handheld scanner
// that types what it reads does so into the scan field, which has the focus when the photo gives
// no code, or the record has no photo; its Enter reads the text as a code. The dialog shows a
// label's fields in whatever layout it was printed, the layout's name, and the code's whole text
// to select and copy; with several codes, the one with most fields first and the others to
// choose. The part number goes into 名称, the quantity into the calibration, at the user's word.

#include "LabelCodes.h"
#include "LabelReader.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class LabelReadDialog : public QDialog {
    Q_OBJECT
public:
    // No photo path: nothing to read, the scan field waits.
    explicit LabelReadDialog(const QString &photoPath, QWidget *parent = nullptr);
    // Tests put a helper of their own in krlv-photo's place.
    LabelReadDialog(const QString &photoPath, const QString &helper, QWidget *parent);

    bool Reading() const { return m_reading; }
    QString StatusText() const;
    // The row's shown value: 0 part number, 1 quantity, 2 lot, 3 date code, 4 origin, 5 maker,
    // 6 distributor's number, 7 customer reference, 8 order.
    QString FieldText(int row) const;
    QString LayoutText() const;
    QString CodeText() const;
    QComboBox *CodeChoice() const { return m_codeChoice; }
    QLineEdit *ScanField() const { return m_scan; }

signals:
    void NameChosen(const QString &partNumber);
    void CalibrationChosen(int labelCount);
    // A code with a part number was shown: the reel's, for its label printed later.
    void PartNumberRead(const QString &partNumber);

private:
    void ShowCodes(const std::vector<LabelCode> &codes, LabelReader::Outcome outcome);
    void ShowCode(int index);
    // The scan field's text read as a code and shown, first among the codes.
    void TakeScan();

    LabelReader *m_reader;
    std::vector<LabelCode> m_codes;
    bool m_reading = true;
    QLabel *m_status;
    QComboBox *m_codeChoice;
    QLabel *m_layout;
    std::vector<QLineEdit *> m_fields;
    QPlainTextEdit *m_text;
    QLineEdit *m_scan;
    QPushButton *m_toName;
    QPushButton *m_toCalibration;
    std::optional<int> m_count;
};

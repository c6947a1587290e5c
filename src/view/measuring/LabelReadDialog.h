#pragma once

// What the label on the current record's photo says: the dialog opens at once and reads the
// photo's codes meanwhile, in a helper process that closing the dialog ends. It shows a reel
// label's part number (1P, else P), quantity (Q), lot (1T), date code (9D or 10D) and country of
// origin (4L); with several codes, the one with ISO/IEC 15434 content first and the others to
// choose. The part number goes into 名称, the quantity into the calibration, at the user's word.

#include "LabelCodes.h"
#include "LabelReader.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class LabelReadDialog : public QDialog {
    Q_OBJECT
public:
    explicit LabelReadDialog(const QString &photoPath, QWidget *parent = nullptr);
    // Tests put a helper of their own in krlv-photo's place.
    LabelReadDialog(const QString &photoPath, const QString &helper, QWidget *parent);

    bool Reading() const { return m_reading; }
    QString StatusText() const;
    // The row's shown value: 0 part number, 1 quantity, 2 lot, 3 date code, 4 origin.
    QString FieldText(int row) const;
    QComboBox *CodeChoice() const { return m_codeChoice; }

signals:
    void NameChosen(const QString &partNumber);
    void CalibrationChosen(int labelCount);

private:
    void ShowCodes(const std::vector<LabelCode> &codes, LabelReader::Outcome outcome);
    void ShowCode(int index);

    LabelReader *m_reader;
    std::vector<LabelCode> m_codes;
    bool m_reading = true;
    QLabel *m_status;
    QComboBox *m_codeChoice;
    std::vector<QLineEdit *> m_fields;
    QPushButton *m_toName;
    QPushButton *m_toCalibration;
    std::optional<int> m_count;
};

#pragma once

// Calibrating the tape thickness from a full reel: the user gives the count printed on its
// label and its other columns (prefilled from the form); the dialog shows the thickness whose
// estimate comes nearest, the count it gives and the difference from the label's. A count read
// off a label is a full reel's as it left the maker: the thickness is written only once the
// user says the reel is full, since a partial reel would be calibrated as full.

#include "ReelRecordTable.h"
#include "ThicknessCalibration.h"

#include <QDialog>

#include <array>
#include <optional>

class LabelReader;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ThicknessCalibrationDialog : public QDialog {
    Q_OBJECT
public:
    // `formTexts`: what the form's six measurement edits show; `photoPath`, the record's photo
    // whose label ラベルから reads the count from (empty for none).
    ThicknessCalibrationDialog(const std::array<QString, PARAM_COUNT> &formTexts,
                               const QString &photoPath, QWidget *parent = nullptr);

    // The edit of measurement `column` (not the thickness), and of the label's count.
    QLineEdit *ColumnEdit(int column) const { return m_edits[static_cast<std::size_t>(column)]; }
    QLineEdit *LabelCountEdit() const { return m_labelCount; }
    // The count read off the reel's label.
    void SetLabelCount(int count);
    QCheckBox *FullReelBox() const { return m_fullReel; }
    QPushButton *WriteButton() const { return m_write; }
    QString WarningText() const;
    QPushButton *FromLabelButton() const { return m_fromLabel; }
    QString ResultText() const;
    // Nothing while no count is given, or no thickness gives a count near the label's.
    const std::optional<ThicknessCalibration> &Found() const { return m_found; }

private:
    void Calibrate();

    std::array<QLineEdit *, PARAM_COUNT> m_edits{};
    QLineEdit *m_labelCount;
    QLabel *m_result;
    QLabel *m_warning;
    QLabel *m_labelIsFull;
    QCheckBox *m_fullReel;
    bool m_countFromLabel = false;
    QPushButton *m_write;
    QPushButton *m_fromLabel;
    LabelReader *m_reader;
    double m_currentThickness;
    std::optional<ThicknessCalibration> m_found;
};

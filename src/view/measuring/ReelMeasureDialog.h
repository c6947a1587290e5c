#pragma once

// Measuring the current record's reel on its photo: the user places points on the flange's
// rim, the wound tape's outer edge and the hub's edge; the dialog shows the hub's diameter and
// the thickness on one side they give, scaled by the flange, and the count with the record's
// other columns. The points are not kept.

#include "MeasuringPhoto.h"
#include "ReelMeasurement.h"
#include "ReelRecordTable.h"

#include <QDialog>

#include <array>
#include <optional>

class MeasureCanvas;
class QDialogButtonBox;
class QLabel;
class QRadioButton;

class ReelMeasureDialog : public QDialog {
    Q_OBJECT
public:
    // `param`: the form's columns; its flange diameter scales the photo.
    ReelMeasureDialog(MeasuringPhoto photo, const ReelRecordTable::Params &param,
                      QWidget *parent = nullptr);

    MeasureCanvas *Canvas() const { return m_canvas; }
    // Nothing until the three outlines measure.
    const std::optional<ReelMeasurement> &Measurement() const { return m_measurement; }
    QRadioButton *OutlineButton(ReelOutline outline) const;
    QString ResultText() const;

private:
    void ShowMeasurement();

    MeasuringPhoto m_photo;
    ReelRecordTable::Params m_param;
    MeasureCanvas *m_canvas;
    std::array<QRadioButton *, REEL_OUTLINE_COUNT> m_outlineButtons{};
    std::array<QLabel *, REEL_OUTLINE_COUNT> m_outlineStates{};
    QLabel *m_result;
    QDialogButtonBox *m_buttons;
    std::optional<ReelMeasurement> m_measurement;
};

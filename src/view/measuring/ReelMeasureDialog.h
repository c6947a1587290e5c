#pragma once

// Measuring the current record's reel on its photo: the dialog opens at once and finds the
// flange's rim, the wound tape's outer edge and the hub's edge on the photo meanwhile, off the
// user-interface thread, and proposes them as points along each; the user checks them, moves,
// adds or removes points, or places an outline not found by hand. It shows the hub's diameter
// and the thickness on one side they give, scaled by the flange, and the count with the
// record's other columns. Where the tape's layers show as rings, their period is measured too,
// off the user-interface thread, and offered as the chip thickness; a thickness in the form far
// from it is pointed out. The points are not kept.

#include "LayerPeriod.h"
#include "MeasuringPhoto.h"
#include "OutlineDetection.h"
#include "ReelMeasurement.h"
#include "ReelRecordTable.h"

#include <QDialog>

#include <array>
#include <optional>
#include <vector>

class MeasureCanvas;
class Prompts;
class QButtonGroup;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QThread;

class ReelMeasureDialog : public QDialog {
    Q_OBJECT
public:
    // `param`: the form's columns; its flange diameter scales the photo.
    // `prompts` asks before points the user placed are dropped.
    ReelMeasureDialog(MeasuringPhoto photo, const ReelRecordTable::Params &param, Prompts &prompts,
                      QWidget *parent = nullptr);
    ~ReelMeasureDialog() override;

    MeasureCanvas *Canvas() const { return m_canvas; }
    // Nothing until the three outlines measure.
    const std::optional<ReelMeasurement> &Measurement() const { return m_measurement; }
    // The flange diameter the photo is scaled by, as the dialog's edit holds it.
    double FlangeMm() const { return m_param[PARAM_MAX_DIAMETER]; }
    // The counts over the range of column 4 the photo supports: two where it crosses a turn.
    const std::vector<int> &Counts() const { return m_counts; }
    QLineEdit *FlangeEdit() const { return m_flange; }
    QString FlangeWarningText() const;
    QRadioButton *OutlineButton(ReelOutline outline) const;
    QString ResultText() const;
    // The line that says what the search on the photo found.
    QString StatusText() const;
    // Whether the search on the photo is under way.
    bool Finding() const;
    // The line that gives the layers' period, or why it was not measured, and where the form's
    // chip thickness is far from it, says so.
    QString LayersText() const;
    // Whether the layers are being measured for outlines that have changed since.
    bool MeasuringLayers() const;
    QPushButton *UseLayersButton() const { return m_useLayers; }
    // The chip thickness OK writes into the form: the layers' period, where the user chose it.
    std::optional<double> ChipThickness() const;

    // Cancel: asks first when the user placed, moved or removed points.
    void reject() override;

private:
    void ShowMeasurement();
    // The sizes measured and the count with the record's other columns, or why there are none.
    void ShowResult();
    // Measures the layers between the outlines measured, off the user-interface thread; outlines
    // that change meanwhile are measured again once it is done.
    void MeasureLayers();
    void ShowLayers();
    // The layers' period of the outlines shown; none while not measured or refused.
    const LayerPeriod *Period() const;
    void OnFlangeEdited(const QString &text);
    // Searches the photo for the outlines, off the user-interface thread; `replaceEdited`
    // lets what it finds replace outlines the user edited.
    void FindOutlines(bool replaceEdited);
    void ShowFound(bool replaceEdited);
    void OnDetectClicked();
    bool AnyEdited() const;

    MeasuringPhoto m_photo;
    ReelRecordTable::Params m_param;
    Prompts &m_prompts;
    QThread *m_finder = nullptr;
    bool m_finding = false; // until what the finder found is shown
    FoundOutlines m_found;  // written by the finder, read once it has finished
    QButtonGroup *m_outlineGroup;
    QLabel *m_status;
    QPushButton *m_detect;
    MeasureCanvas *m_canvas;
    std::array<QRadioButton *, REEL_OUTLINE_COUNT> m_outlineButtons{};
    std::array<QLabel *, REEL_OUTLINE_COUNT> m_outlineStates{};
    QLineEdit *m_flange;
    QLabel *m_flangeWarning;
    QLabel *m_result;
    QDialogButtonBox *m_buttons;
    QLabel *m_layerLine;
    QPushButton *m_useLayers;
    // The outlines' sizes, or why they do not measure; the count may still be refused.
    MeasureResult m_reel{MeasureFailure{MeasureProblem::TooFewPoints, ReelOutline::Flange}};
    std::optional<ReelMeasurement> m_measurement;
    std::vector<int> m_counts;
    QThread *m_layerMeasurer = nullptr;
    bool m_measuringLayers = false;
    bool m_layersOutdated = false; // the outlines changed while the layers were being measured
    LayerResult m_measuredLayers;  // written by the measurer, read once it has finished
    std::optional<LayerResult> m_layers; // of the outlines shown, once measured
};

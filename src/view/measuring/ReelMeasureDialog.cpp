/*
 * Shows the photo's canvas beside a column of outline choices, tools, the flange-diameter edit and
 * the result and layer lines, and starts searching the photo for the outlines as soon as the
 * dialog is built. FindOutlines runs FindReelOutlines on a QThread into m_found, and ShowFound
 * hands what it found to the canvas. Each change of points then runs ShowMeasurement, which
 * measures the reel, starts MeasureLayers on a second QThread and shows the result. Both threads
 * write only their own member, which is read in their finished handler on the dialog's thread.
 * m_finding and m_measuringLayers keep a second search or layer run from starting while one is
 * going.
 */
#include "ReelMeasureDialog.h"

#include "ChipEstimate.h"
#include "CountsOverSide.h"
#include "FormResource.h"
#include "MeasureCanvas.h"
#include "MeasurementText.h"
#include "NumberFormat.h"
#include "Prompts.h"
#include "ReelFaultMessage.h"
#include "ResourceStrings.h"
#include "ResourceText.h"
#include "StandardFlanges.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>

namespace {

// EditName gives a string_view, which need not end in a null, so the conversion takes its size
// explicitly.
QString Label(int controlId)
{
    const std::string_view text = EditName(controlId);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Indexed by an outline's number, both for its radio button's text and for OutlineName.
constexpr int kOutlineTexts[REEL_OUTLINE_COUNT] = {IDS_OUTLINE_FLANGE, IDS_OUTLINE_ROLL,
                                                   IDS_OUTLINE_HUB};

// An outline's name in a sentence: its button's text without the access key.
QString OutlineName(ReelOutline outline)
{
    // Static, so the pattern is compiled once. Only a trailing "(&x)" is stripped: a text ending
    // in "(&H)" loses those four characters, and an access key elsewhere in the text stays.
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)$"));
    return ResourceText(kOutlineTexts[static_cast<int>(outline)]).remove(accessKey);
}

QString ProblemText(const MeasureFailure &failure)
{
    // Puts the outline's name in a sentence into the resource string given by `id`.
    const auto withName = [&failure](int id) {
        return QString::fromStdString(
            FormatResourceString(id, OutlineName(failure.outline).toStdString()));
    };
    switch (failure.problem) {
    case MeasureProblem::TooFewPoints:
        return withName(IDS_MEASURE_TOO_FEW_POINTS);
    case MeasureProblem::PointsOnOneLine:
        return withName(IDS_MEASURE_POINTS_ON_ONE_LINE);
    case MeasureProblem::NoEllipse:
        return withName(IDS_MEASURE_NO_ELLIPSE);
    case MeasureProblem::NotNested:
        // The failing outline tells which pair is not nested: the hub in the roll, otherwise the
        // roll in the flange.
        return ResourceText(failure.outline == ReelOutline::Hub ? IDS_MEASURE_HUB_NOT_IN_ROLL
                                                                : IDS_MEASURE_ROLL_NOT_IN_FLANGE);
    case MeasureProblem::FlangeNotPositive:
        break;
    }
    // FlangeNotPositive, and any value the switch does not name, give the no-flange text.
    return ResourceText(IDP_MEASURE_NO_FLANGE);
}

QString Fixed(double value, int decimals)
{
    return QString::fromStdString(FormatFixed(value, decimals, 0));
}

QString Millimetres(double value)
{
    return Fixed(value, 2) + QStringLiteral(" mm");
}

QString RefusalText(const LayerRefused &refused)
{
    switch (refused.reason) {
    case LayerRefusal::TooFine:
        // Each refusal shows the measured value beside its limit, so the user sees how far off it
        // was.
        return ResourceText(IDS_MEASURE_LAYERS_TOO_FINE)
            .arg(Fixed(refused.pixels, 1), Fixed(MIN_LAYER_PIXELS, 0));
    case LayerRefusal::TooSpread:
        return ResourceText(IDS_MEASURE_LAYERS_TOO_SPREAD)
            .arg(Fixed(100 * refused.spreadShare, 1), Fixed(100 * MAX_LAYER_SPREAD, 0));
    case LayerRefusal::TooFewRays:
        break;
    }
    return ResourceText(IDS_MEASURE_LAYERS_TOO_FEW_RAYS).arg(refused.rays).arg(MIN_LAYER_RAYS);
}

} // namespace

// m_photo is declared before m_canvas, so the canvas is given the moved-in photo and not the
// moved-from argument.
ReelMeasureDialog::ReelMeasureDialog(MeasuringPhoto photo, const ReelRecordTable::Params &param,
                                     Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_photo(std::move(photo)), m_param(param), m_prompts(prompts),
      m_outlineGroup(new QButtonGroup(this)), m_status(new QLabel(this)),
      m_detect(new QPushButton(ResourceText(IDS_MEASURE_DETECT), this)),
      m_canvas(new MeasureCanvas(m_photo.image, m_photo.grey, this)), m_flange(new QLineEdit(this)),
      m_flangeWarning(new QLabel(this)), m_result(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      m_layerLine(new QLabel(this)),
      m_useLayers(new QPushButton(ResourceText(IDS_MEASURE_USE_LAYERS), this))
{
    setWindowTitle(ResourceText(IDS_MEASURE_TITLE));
    m_canvas->setAccessibleName(ResourceText(IDS_COLUMN_PICTURE));

    auto *side = new QVBoxLayout;
    auto *outlines = new QGridLayout;
    QButtonGroup *group = m_outlineGroup;
    // Each outline gets a radio button whose group id is its number, plus a label for its state,
    // which ShowMeasurement fills.
    for (int o = 0; o < REEL_OUTLINE_COUNT; ++o) {
        auto *button = new QRadioButton(ResourceText(kOutlineTexts[o]), this);
        auto *state = new QLabel(this);
        group->addButton(button, o);
        outlines->addWidget(button, o, 0);
        outlines->addWidget(state, o, 1);
        m_outlineButtons[static_cast<std::size_t>(o)] = button;
        m_outlineStates[static_cast<std::size_t>(o)] = state;
    }
    // Matches the canvas, whose active outline starts at 0.
    m_outlineButtons[0]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this,
            [this](int id) { m_canvas->SetActiveOutline(static_cast<ReelOutline>(id)); });
    side->addLayout(outlines);

    auto *snap = new QCheckBox(ResourceText(IDS_MEASURE_SNAP), this);
    // Matches the canvas, where snapping starts on.
    snap->setChecked(true);
    connect(snap, &QCheckBox::toggled, m_canvas, &MeasureCanvas::SetSnapping);
    side->addWidget(snap);

    auto *clear = new QPushButton(ResourceText(IDS_MEASURE_CLEAR_OUTLINE), this);
    connect(clear, &QPushButton::clicked, this, [this] {
        // One button is checked from the start and an exclusive group keeps one checked, so
        // checkedId is always an outline number here.
        m_canvas->ClearOutline(static_cast<ReelOutline>(m_outlineGroup->checkedId()));
    });
    auto *fitWhole = new QPushButton(ResourceText(IDS_MEASURE_FIT_WHOLE), this);
    fitWhole->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_0));
    // The tooltip gives Ctrl+0 in the platform's own notation.
    fitWhole->setToolTip(fitWhole->shortcut().toString(QKeySequence::NativeText));
    connect(fitWhole, &QPushButton::clicked, m_canvas, &MeasureCanvas::FitWhole);
    connect(m_detect, &QPushButton::clicked, this, &ReelMeasureDialog::OnDetectClicked);
    auto *tools = new QGridLayout;
    tools->addWidget(m_detect, 0, 0);
    tools->addWidget(fitWhole, 0, 1);
    tools->addWidget(clear, 1, 0, 1, 2);
    side->addLayout(tools);

    m_status->setWordWrap(true);
    side->addWidget(m_status);
    auto *hint = new QLabel(ResourceText(IDS_MEASURE_HINT), this);
    hint->setWordWrap(true);
    side->addWidget(hint);
    // The scale of everything measured, shown and asked for, with the sizes reels are made in
    // a click away.
    auto *flangeLabel = new QLabel(Label(IDC_REEL_MAX), this);
    flangeLabel->setBuddy(m_flange);
    m_flange->setAccessibleName(Label(IDC_REEL_MAX));
    m_flange->setAlignment(Qt::AlignRight);
    // The edit starts from the form's flange diameter, to two decimals.
    m_flange->setText(QString::fromStdString(FormatFixed(m_param[PARAM_MAX_DIAMETER], 2, 0)));
    auto *flangeRow = new QHBoxLayout;
    flangeRow->addWidget(flangeLabel);
    flangeRow->addWidget(m_flange);
    flangeRow->addWidget(new QLabel(QStringLiteral("mm"), this));
    side->addLayout(flangeRow);
    auto *standards = new QHBoxLayout;
    // One button per standard size, labelled in inches; a click writes its size in mm into the
    // edit, and textChanged then rescales everything.
    for (std::size_t i = 0; i < STANDARD_FLANGES_MM.size(); ++i) {
        auto *button = new QPushButton(
            ResourceText(IDS_MEASURE_STANDARD_FLANGE).arg(STANDARD_FLANGES_INCHES[i]), this);
        const QString mm = QString::fromStdString(FormatFixed(STANDARD_FLANGES_MM[i], 2, 0));
        button->setAccessibleDescription(mm + QStringLiteral(" mm"));
        button->setToolTip(mm + QStringLiteral(" mm"));
        connect(button, &QPushButton::clicked, this, [this, mm] { m_flange->setText(mm); });
        standards->addWidget(button);
    }
    side->addLayout(standards);
    m_flangeWarning->setWordWrap(true);
    side->addWidget(m_flangeWarning);
    // Connected only after the initial setText, so the constructor calls OnFlangeEdited itself
    // further down.
    connect(m_flange, &QLineEdit::textChanged, this, &ReelMeasureDialog::OnFlangeEdited);

    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    side->addWidget(m_result);
    // The layers' period as the chip thickness: the count above shows what it gives before OK.
    m_layerLine->setWordWrap(true);
    m_layerLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    side->addWidget(m_layerLine);
    m_useLayers->setCheckable(true);
    m_useLayers->setEnabled(false);
    // Toggling recomputes the result with or without the layers' period as the chip thickness.
    connect(m_useLayers, &QPushButton::toggled, this, &ReelMeasureDialog::ShowResult);
    side->addWidget(m_useLayers, 0, Qt::AlignLeft);
    side->addStretch();

    // On a small screen the texts scroll, and OK and Cancel stay in view below them.
    auto *panel = new QWidget;
    panel->setLayout(side);
    // As wide as the column, not as the texts would like: they wrap.
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *sideColumn = new QVBoxLayout;
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->addWidget(scroll, 1);
    sideColumn->addWidget(m_buttons);
    auto *sideWidget = new QWidget(this);
    sideWidget->setLayout(sideColumn);
    // The side column is fixed at 44 average character widths, and the canvas takes the rest.
    sideWidget->setFixedWidth(sideWidget->fontMetrics().averageCharWidth() * 44);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_canvas, 1);
    layout->addWidget(sideWidget);

    // Every placed, moved or removed point remeasures the reel.
    connect(m_canvas, &MeasureCanvas::PointsChanged, this, &ReelMeasureDialog::ShowMeasurement);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // 1100×750, shrunk to at most 90% of the screen's available size in each direction.
    resize(QSize(1100, 750).boundedTo(screen()->availableGeometry().size() * 0.9));
    // Reads the initial flange text, since textChanged was not yet connected when it was set.
    OnFlangeEdited(m_flange->text());
    // Nothing is edited yet, so the flag changes nothing here.
    FindOutlines(false);
}

ReelMeasureDialog::~ReelMeasureDialog()
{
    // The search and the layers' measuring read the photo this dialog owns.
    if (m_finder)
        m_finder->wait();
    if (m_layerMeasurer)
        m_layerMeasurer->wait();
}

// A value that is no number, or none above 0, scales nothing; the result says so.
void ReelMeasureDialog::OnFlangeEdited(const QString &text)
{
    // Text that does not read as a measurement becomes 0.
    const double mm = ReadMeasurement(text.toStdString()).value_or(0);
    m_param[PARAM_MAX_DIAMETER] = mm;
    QStringList sizes;
    // QString::number gives each standard size its shortest form, for listing in the warning.
    for (const double size : STANDARD_FLANGES_MM)
        sizes << QString::number(size);
    // The warning is only for a positive size that is not a standard one; an empty text also hides
    // the label.
    m_flangeWarning->setText(mm > 0 && !IsStandardFlange(mm)
                                 ? ResourceText(IDS_MEASURE_FLANGE_NOT_STANDARD)
                                       .arg(QString::fromStdString(FormatFixed(mm, 2, 0)),
                                            sizes.join(QStringLiteral("、")))
                                 : QString());
    m_flangeWarning->setVisible(!m_flangeWarning->text().isEmpty());
    ShowMeasurement();
}

QString ReelMeasureDialog::FlangeWarningText() const
{
    return m_flangeWarning->text();
}

QString ReelMeasureDialog::StatusText() const
{
    return m_status->text();
}

bool ReelMeasureDialog::Finding() const
{
    return m_finding;
}

void ReelMeasureDialog::FindOutlines(bool replaceEdited)
{
    // One search at a time: a click during a search does nothing.
    if (Finding())
        return;
    if (m_finder)
        m_finder->deleteLater();
    m_finding = true;
    m_status->setText(ResourceText(IDS_MEASURE_FINDING));
    m_detect->setEnabled(false);
    // What the user placed and keeps guides the search for the rest.
    GivenOutlines given;
    for (std::size_t o = 0; o < given.size(); ++o) {
        // Kept outlines pass their fitted outline as a guide. With replaceEdited, nothing is given
        // and every outline is searched afresh.
        if (!replaceEdited && m_canvas->Edited(static_cast<ReelOutline>(o)))
            given[o] = m_canvas->Fits()[o].outline;
    }
    // `given` is captured by value. m_found is read only after `finished`, so the two threads
    // never touch it at once.
    m_finder = QThread::create(
        [this, given] { m_found = FindReelOutlines(m_photo.grey, given, m_photo.colour); });
    m_finder->setParent(this);
    // With `this` as context, the handler runs on the dialog's thread although `finished` comes
    // from the worker.
    connect(m_finder, &QThread::finished, this,
            [this, replaceEdited] { ShowFound(replaceEdited); });
    m_finder->start(QThread::LowPriority);
}

void ReelMeasureDialog::ShowFound(bool replaceEdited)
{
    QStringList status;
    bool anyFound = false;
    for (int o = 0; o < REEL_OUTLINE_COUNT; ++o) {
        const auto outline = static_cast<ReelOutline>(o);
        const FoundOutline &found = m_found[static_cast<std::size_t>(o)];
        // An outline the user keeps was not looked for.
        const bool sought = replaceEdited || !m_canvas->Edited(outline);
        if (sought) {
            // An outline not found keeps any points it already has; only an empty outline takes
            // the empty proposal.
            if (found.Found() || m_canvas->Points()[static_cast<std::size_t>(o)].empty())
                m_canvas->Propose(outline, found.points, found.fit);
        }
        // Checks every outline's entry in m_found, sought or not.
        anyFound = anyFound || found.Found();
        if (sought && !found.Found())
            status << QString::fromStdString(
                FormatResourceString(IDS_MEASURE_NOT_FOUND, OutlineName(outline).toStdString()));
    }
    if (anyFound)
        status.prepend(ResourceText(IDS_MEASURE_FOUND));
    // "Found" heads the list when anything was found, followed by one line per sought outline that
    // was not.
    m_status->setText(status.join('\n'));
    m_detect->setEnabled(true);
    // Cleared last, so Finding() stays true until the result is shown.
    m_finding = false;
}

bool ReelMeasureDialog::AnyEdited() const
{
    for (int o = 0; o < REEL_OUTLINE_COUNT; ++o) {
        if (m_canvas->Edited(static_cast<ReelOutline>(o)))
            return true;
    }
    return false;
}

// Outlines the user edited stay unless the user lets the search replace them.
void ReelMeasureDialog::OnDetectClicked()
{
    bool replaceEdited = false;
    // The user is asked only when something was edited: Yes replaces edited outlines, No keeps
    // them, Cancel starts no search.
    if (AnyEdited()) {
        const Prompts::Answer answer = m_prompts.MessageBox(
            ResourceText(IDP_MEASURE_REPLACE_EDITED), Prompts::Buttons::YesNoCancel);
        if (answer == Prompts::Answer::Cancel)
            return;
        replaceEdited = answer == Prompts::Answer::Yes;
    }
    FindOutlines(replaceEdited);
}

void ReelMeasureDialog::reject()
{
    // Any answer but Yes keeps the dialog open with its points.
    if (AnyEdited() && m_prompts.MessageBox(ResourceText(IDP_MEASURE_DISCARD_POINTS),
                                            Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return;
    QDialog::reject();
}

QRadioButton *ReelMeasureDialog::OutlineButton(ReelOutline outline) const
{
    return m_outlineButtons[static_cast<std::size_t>(outline)];
}

QString ReelMeasureDialog::ResultText() const
{
    return m_result->text();
}

void ReelMeasureDialog::ShowMeasurement()
{
    const ReelPoints &points = m_canvas->Points();
    const ReelFits &fits = m_canvas->Fits();
    for (std::size_t o = 0; o < points.size(); ++o) {
        const OutlineFit &fit = fits[o];
        // The state label reads as points only until a fit exists, then as an ellipse or a circle,
        // with the count of points.
        const int form = !fit.outline           ? IDS_OUTLINE_POINTS
                         : fit.outline->ellipse ? IDS_OUTLINE_ELLIPSE
                                                : IDS_OUTLINE_CIRCLE;
        m_outlineStates[o]->setText(ResourceText(form).arg(points[o].size()));
    }
    // The sizes come from the fits, scaled by the flange diameter and corrected for the photo's
    // camera.
    m_reel = MeasureReel(points, fits, m_param[PARAM_MAX_DIAMETER], m_photo.Camera());
    // MeasureLayers runs before ShowResult because it sets m_measuringLayers, which ShowResult
    // uses to enable OK.
    MeasureLayers();
    ShowResult();
}

void ReelMeasureDialog::ShowResult()
{
    // Cleared first, so a failure or a refused count leaves no counts.
    m_counts.clear();
    // Taken before the branch, because the OK button below needs it in both cases.
    const std::optional<double> thickness = ChipThickness();
    if (const auto *failure = std::get_if<MeasureFailure>(&m_reel)) {
        m_measurement.reset();
        m_result->setText(ProblemText(*failure));
    } else {
        m_measurement = std::get<ReelMeasurement>(m_reel);
        // The count 数える gives once the values are written into the form; values it would
        // refuse are refused here too.
        ReelRecordTable::Params measured = MeasuredColumns(m_param, *m_measurement);
        if (thickness)
            measured[PARAM_CHIP_THICKNESS] = *thickness;
        const ReelEstimate estimate = EstimateChipCount(measured);
        // The counts across the side's range are worked out only when the estimate describes a
        // reel.
        if (estimate.DescribesReel())
            m_counts =
                CountsOverSide(measured, m_measurement->sideLowMm, m_measurement->sideHighMm);
        // Two or more counts show the first and the last; otherwise the single estimate is shown,
        // or why the reel was refused.
        const QString count =
            !estimate.DescribesReel() ? ReelFaultMessage(estimate)
            : m_counts.size() >= 2
                ? ResourceText(IDS_MEASURE_TWO_COUNTS).arg(m_counts.front()).arg(m_counts.back())
                : QString::fromStdString(FormatChipEstimate(estimate.estimate));
        QString text =
            QStringLiteral("%1: %2\n%3: %4\n%5: %6\n")
                .arg(Label(IDC_REEL_MIN), Millimetres(m_measurement->hubMm), Label(IDC_SIDE_THICK),
                     Millimetres(m_measurement->sideMm), ResourceText(IDS_ROLL_DIAMETER),
                     Millimetres(m_measurement->rollMm));
        if (thickness)
            text += QStringLiteral("%1: %2\n").arg(Label(IDC_CHIP_THICK), Millimetres(*thickness));
        text += QStringLiteral("%1: %2").arg(Label(IDC_RESULT), count);
        // The share is printed as a percentage without its sign, to one decimal: -0.034 reads
        // "3.4".
        if (m_measurement->DepthDominates())
            text += '\n' + ResourceText(IDS_MEASURE_CAMERA_CLOSE)
                               .arg(100 * std::abs(m_measurement->DepthShare()), 0, 'f', 1);
        m_result->setText(text);
        if (!estimate.DescribesReel())
            m_measurement.reset();
    }
    // The layers' period chosen is written only once it is that of the outlines shown.
    m_buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(m_measurement.has_value() && !(thickness && m_measuringLayers));
}

void ReelMeasureDialog::MeasureLayers()
{
    const auto *measured = std::get_if<ReelMeasurement>(&m_reel);
    if (!measured) {
        m_layers.reset();
        ShowLayers();
        return;
    }
    // Only one measurer runs at a time; the outdated flag makes its finished handler start again.
    if (m_measuringLayers) {
        m_layersOutdated = true;
        return;
    }
    if (m_layerMeasurer)
        m_layerMeasurer->deleteLater();
    m_measuringLayers = true;
    m_layersOutdated = false;
    // Shows the measuring line, while the earlier m_layers stays for Period().
    ShowLayers();
    // The measurement is captured by value, so the thread never reads m_reel, which the dialog's
    // thread keeps changing.
    m_layerMeasurer = QThread::create([this, measurement = *measured] {
        m_measuredLayers = MeasureLayerPeriod(m_photo.grey, measurement);
    });
    m_layerMeasurer->setParent(this);
    connect(m_layerMeasurer, &QThread::finished, this, [this] {
        m_measuringLayers = false;
        // Results for outlines that have changed since, or no longer measure, are thrown away; the
        // rerun then measures again or clears.
        if (m_layersOutdated || !std::holds_alternative<ReelMeasurement>(m_reel)) {
            MeasureLayers();
            return;
        }
        // Copied only here on the dialog's thread, after the worker has finished writing.
        m_layers = m_measuredLayers;
        ShowLayers();
        ShowResult();
    });
    m_layerMeasurer->start(QThread::LowPriority);
}

// Until the outlines changed are measured, the period of those before stays in the count shown:
// it moves by next to nothing as a point is dragged.
void ReelMeasureDialog::ShowLayers()
{
    const LayerPeriod *period = Period();
    QStringList lines;
    // While measuring, only that line is shown, although a disagreement with the earlier period
    // can still follow.
    if (m_measuringLayers)
        lines << ResourceText(IDS_MEASURE_LAYERS_MEASURING);
    else if (period) {
        lines << ResourceText(IDS_MEASURE_LAYERS)
                     .arg(Fixed(period->layerMm, 2))
                     .arg(
                         std::lround(period->LayersOver(std::get<ReelMeasurement>(m_reel).sideMm)));
    } else if (m_layers)
        lines << RefusalText(std::get<LayerRefused>(*m_layers));
    // Compared with the thickness in the form, and only when one was typed, meaning it is above 0.
    const double typed = m_param[PARAM_CHIP_THICKNESS];
    if (period && typed > 0 && period->Disagrees(typed))
        lines << ResourceText(IDS_MEASURE_LAYERS_DISAGREE)
                     .arg(Fixed(typed, 2), Fixed(period->layerMm, 2));
    m_layerLine->setText(lines.join('\n'));
    m_layerLine->setVisible(!lines.isEmpty());
    // A refusal never becomes a thickness.
    if (!period)
        m_useLayers->setChecked(false);
    m_useLayers->setEnabled(period != nullptr);
}

QString ReelMeasureDialog::LayersText() const
{
    return m_layerLine->text();
}

bool ReelMeasureDialog::MeasuringLayers() const
{
    return m_measuringLayers;
}

const LayerPeriod *ReelMeasureDialog::Period() const
{
    return m_layers ? std::get_if<LayerPeriod>(&*m_layers) : nullptr;
}

std::optional<double> ReelMeasureDialog::ChipThickness() const
{
    const LayerPeriod *period = Period();
    if (!period || !m_useLayers->isChecked())
        return std::nullopt;
    // Rounded to two decimals as the form holds it, so what OK writes matches what the result
    // showed.
    return RoundAsTheFormHolds(period->layerMm, 2);
}

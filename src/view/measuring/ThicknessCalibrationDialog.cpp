/*
 * Builds the thickness calibration dialog and recomputes its result whenever the label count, a
 * measurement edit or the full-reel box changes. Calibrate reads the count and the non-thickness
 * edits into a parameter set and asks CalibrateChipThickness for the thickness whose count comes
 * nearest the label's. Only a result within tolerance is kept in m_found, and only a kept result
 * enables Write. A count read from the record's photo arrives through LabelReader's Finished
 * signal and SetLabelCount; from then on Write also needs the full-reel box checked.
 */
#include "ThicknessCalibrationDialog.h"

#include "FormResource.h"
#include "LabelReader.h"
#include "MeasurementText.h"
#include "NumberFormat.h"
#include "RecordColumns.h"
#include "ReelFaultMessage.h"
#include "ReelLabel.h"
#include "ResourceStrings.h"
#include "ResourceText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

// m_currentThickness is the form's thickness text as MeasurementOrNaN parses it. It is passed to
// the calibration and is the reference for the far-from-current warning.
ThicknessCalibrationDialog::ThicknessCalibrationDialog(
    const std::array<QString, PARAM_COUNT> &formTexts, const QString &photoPath, QWidget *parent)
    : QDialog(parent), m_labelCount(new QLineEdit(this)), m_result(new QLabel(this)),
      m_warning(new QLabel(this)),
      m_labelIsFull(new QLabel(ResourceText(IDS_CALIBRATE_LABEL_IS_FULL), this)),
      m_fullReel(new QCheckBox(ResourceText(IDS_CALIBRATE_REEL_IS_FULL), this)),
      m_write(new QPushButton(ResourceText(IDS_CALIBRATE_WRITE), this)),
      m_fromLabel(new QPushButton(ResourceText(IDS_CALIBRATE_FROM_LABEL), this)),
      m_reader(new LabelReader(this)),
      m_currentThickness(MeasurementOrNaN(formTexts[PARAM_CHIP_THICKNESS].toStdString()))
{
    setWindowTitle(ResourceText(IDS_CALIBRATE_TITLE));
    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(ResourceText(IDS_CALIBRATE_HINT), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto *form = new QFormLayout;
    // Only whole counts from 1 up can be typed. An empty field still passes, and Calibrate treats
    // it as no count.
    m_labelCount->setValidator(new QIntValidator(1, INT_MAX, m_labelCount));
    auto *count = new QHBoxLayout;
    count->addWidget(m_labelCount);
    count->addWidget(m_fromLabel);
    form->addRow(ResourceText(IDS_CALIBRATE_LABEL_COUNT), count);
    // The label's quantity read off the record's photo; a photo without one changes nothing
    // and says so.
    m_fromLabel->setEnabled(!photoPath.isEmpty());
    // When Read accepts the photo, the button stays disabled until Finished re-enables it.
    connect(m_fromLabel, &QPushButton::clicked, this, [this, photoPath] {
        if (m_reader->Read(photoPath))
            m_fromLabel->setEnabled(false);
    });
    connect(m_reader, &LabelReader::Finished, this,
            [this](const std::vector<LabelCode> &codes, LabelReader::Outcome outcome) {
                m_fromLabel->setEnabled(true);
                if (outcome == LabelReader::Outcome::Failed) {
                    m_result->setText(ResourceText(IDS_LABEL_READ_FAILED));
                    return;
                }
                // The first code in which ReadReelLabel finds a quantity wins, and later codes are
                // ignored. A read that ends without any such code says so in the result line.
                for (const LabelCode &code : codes) {
                    if (const auto quantity = ReadReelLabel(code.text).quantity) {
                        SetLabelCount(*quantity);
                        return;
                    }
                }
                m_result->setText(ResourceText(IDS_LABEL_NONE));
            });
    // The thickness gets no edit, so its slot in m_edits stays null and Calibrate skips it. Each
    // edit is filled before it is connected, so building the form triggers no calculation.
    for (int column = 0; column < PARAM_COUNT; ++column) {
        if (column == PARAM_CHIP_THICKNESS)
            continue;
        auto *edit = new QLineEdit(formTexts[static_cast<std::size_t>(column)].trimmed(), this);
        const std::string_view label = EditName(MeasurementColumn(column).edit);
        form->addRow(QString::fromUtf8(label.data(), qsizetype(label.size())), edit);
        edit->setAccessibleName(QString::fromUtf8(label.data(), qsizetype(label.size())));
        m_edits[static_cast<std::size_t>(column)] = edit;
        connect(edit, &QLineEdit::textChanged, this, &ThicknessCalibrationDialog::Calibrate);
    }
    m_labelCount->setAccessibleName(ResourceText(IDS_CALIBRATE_LABEL_COUNT));
    layout->addLayout(form);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_result);
    m_warning->setWordWrap(true);
    layout->addWidget(m_warning);
    m_labelIsFull->setWordWrap(true);
    layout->addWidget(m_labelIsFull);
    layout->addWidget(m_fullReel);
    // The full-reel question is shown only once SetLabelCount has run.
    m_labelIsFull->hide();
    m_fullReel->hide();
    connect(m_fullReel, &QCheckBox::toggled, this, &ThicknessCalibrationDialog::Calibrate);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->addButton(m_write, QDialogButtonBox::AcceptRole);
    m_write->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This is connected last and followed by one direct Calibrate. With an empty count, that call
    // clears the result and leaves Write disabled.
    connect(m_labelCount, &QLineEdit::textChanged, this, &ThicknessCalibrationDialog::Calibrate);
    m_labelCount->setFocus();
    Calibrate();
}

void ThicknessCalibrationDialog::SetLabelCount(int count)
{
    // The flag is set before setText so that the Calibrate which textChanged triggers already
    // requires the full-reel box. The explicit Calibrate covers a count equal to the one already
    // shown, where no textChanged is emitted. The flag stays set for the rest of the dialog's
    // life.
    m_countFromLabel = true;
    m_labelIsFull->show();
    m_fullReel->show();
    m_labelCount->setText(QString::number(count));
    Calibrate();
}

QString ThicknessCalibrationDialog::WarningText() const
{
    return m_warning->text();
}

QString ThicknessCalibrationDialog::ResultText() const
{
    return m_result->text();
}

void ThicknessCalibrationDialog::Calibrate()
{
    bool given = false;
    const int label = m_labelCount->text().toInt(&given);
    m_warning->clear();
    // toInt fails on empty or non-numeric text. In that case, as for a count below 1, the result
    // and warning are cleared and Write is disabled.
    if (!given || label < 1) {
        m_found.reset();
        m_result->clear();
        m_write->setEnabled(false);
        return;
    }
    ReelRecordTable::Params param{};
    // Null slots, here only the thickness, keep the value that value-initialising param gave them;
    // the form's thickness goes to the calibration separately.
    for (int column = 0; column < PARAM_COUNT; ++column) {
        if (const QLineEdit *edit = m_edits[static_cast<std::size_t>(column)])
            param[static_cast<std::size_t>(column)] = MeasurementOrNaN(edit->text().toStdString());
    }
    const CalibrationResult result = CalibrateChipThickness(param, label, m_currentThickness);
    // The result is cleared before branching, so only the within-tolerance branch leaves one.
    m_found.reset();
    // With no nearest thickness at all, the result line shows ReelFaultMessage's text for the
    // calibration.
    if (!result.nearest) {
        m_result->setText(ReelFaultMessage(result.reelFault));
    } else if (!result.withinTolerance) {
        m_result->setText(
            ResourceText(IDS_CALIBRATE_NOT_FOUND)
                .arg(QString::fromStdString(FormatFixed(result.nearest->thickness, 2, 0)))
                .arg(result.nearest->count));
    } else {
        // Example: with label 1000, a found count of 1012 gives a difference of 12, shown as +12;
        // 990 gives -10 from QString::number, and a match gives 0. With a current thickness of
        // 0.50, a found 0.70 differs by 0.20, which is more than 0.15, so the warning appears. A
        // current thickness that is 0 or below, or NaN, fails the first test and gives no warning.
        m_found = result.nearest;
        const long long difference = static_cast<long long>(m_found->count) - label;
        m_result->setText(ResourceText(IDS_CALIBRATE_RESULT)
                              .arg(QString::fromStdString(FormatFixed(m_found->thickness, 2, 0)))
                              .arg(m_found->count)
                              .arg(difference > 0 ? QStringLiteral("+%1").arg(difference)
                                                  : QString::number(difference)));
        // Far from the thickness the record has, the reel is most likely not full.
        if (m_currentThickness > 0 &&
            std::abs(m_found->thickness - m_currentThickness) > 0.3 * m_currentThickness)
            m_warning->setText(
                ResourceText(IDS_CALIBRATE_FAR_FROM_CURRENT)
                    .arg(QString::fromStdString(FormatFixed(m_found->thickness, 2, 0)),
                         QString::fromStdString(FormatFixed(m_currentThickness, 2, 0))));
    }
    // Write needs a kept result, and for a count read off a label it also needs the full-reel box
    // checked.
    m_write->setEnabled(m_found.has_value() && (!m_countFromLabel || m_fullReel->isChecked()));
}

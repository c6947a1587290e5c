#include "LabelReadDialog.h"

#include "LabelCodeText.h"
#include "ReelLabel.h"
#include "ResourceStrings.h"
#include "ResourceText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int kRowHeadings[] = {IDS_LABEL_PART, IDS_LABEL_QUANTITY, IDS_LABEL_LOT, IDS_LABEL_DATE,
                            IDS_LABEL_ORIGIN};

// The rows' values in kRowHeadings' order.
std::vector<std::optional<std::string>> RowValues(const ReelLabel &label)
{
    return {label.partNumber,
            label.quantity ? std::optional(std::to_string(*label.quantity)) : std::nullopt,
            label.lot, label.dateCode, label.country};
}

// A code in the choice: its format and the start of its content, separators shown.
QString Summary(const LabelCode &code)
{
    const QString text = QString::fromStdString(LabelTextShown(LabelBytesAsUtf8(code.text)));
    return QString::fromStdString(code.format) + QStringLiteral(": ") +
           (text.size() > 40 ? text.left(40) + QStringLiteral("…") : text);
}

} // namespace

LabelReadDialog::LabelReadDialog(const QString &photoPath, QWidget *parent)
    : LabelReadDialog(photoPath, QString(), parent)
{}

LabelReadDialog::LabelReadDialog(const QString &photoPath, const QString &helper, QWidget *parent)
    : QDialog(parent), m_reader(new LabelReader(this)), m_status(new QLabel(this)),
      m_codeChoice(new QComboBox(this)),
      m_toName(new QPushButton(ResourceText(IDS_LABEL_TO_NAME), this)),
      m_toCalibration(new QPushButton(ResourceText(IDS_LABEL_TO_CALIBRATION), this))
{
    setWindowTitle(ResourceText(IDS_LABEL_TITLE));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(ResourceText(IDS_LABEL_CODE), m_codeChoice);
    for (const int heading : kRowHeadings) {
        auto *field = new QLineEdit(this);
        field->setReadOnly(true);
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 32);
        form->addRow(ResourceText(heading), field);
        m_fields.push_back(field);
    }
    layout->addLayout(form);
    m_status->setWordWrap(true);
    m_status->setText(ResourceText(IDS_LABEL_READING));
    layout->addWidget(m_status);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_toName, QDialogButtonBox::ActionRole);
    buttons->addButton(m_toCalibration, QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    m_codeChoice->setEnabled(false);
    m_toName->setEnabled(false);
    m_toCalibration->setEnabled(false);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_codeChoice, &QComboBox::currentIndexChanged, this, &LabelReadDialog::ShowCode);
    connect(m_toName, &QPushButton::clicked, this, [this] {
        emit NameChosen(m_fields[0]->text());
        accept();
    });
    connect(m_toCalibration, &QPushButton::clicked, this, [this] {
        emit CalibrationChosen(*m_count);
        accept();
    });
    connect(m_reader, &LabelReader::Finished, this, &LabelReadDialog::ShowCodes);
    if (!helper.isEmpty())
        m_reader->SetProgram(helper);
    m_reader->Read(photoPath);
}

QString LabelReadDialog::StatusText() const
{
    return m_status->text();
}

QString LabelReadDialog::FieldText(int row) const
{
    return m_fields[static_cast<std::size_t>(row)]->text();
}

void LabelReadDialog::ShowCodes(const std::vector<LabelCode> &codes, LabelReader::Outcome outcome)
{
    m_reading = false;
    m_codes = codes;
    if (outcome == LabelReader::Outcome::Failed) {
        m_status->setText(ResourceText(IDS_LABEL_READ_FAILED));
        return;
    }
    if (codes.empty()) {
        m_status->setText(ResourceText(IDS_LABEL_NONE));
        return;
    }
    m_status->clear();
    for (const LabelCode &code : m_codes)
        m_codeChoice->addItem(Summary(code));
    m_codeChoice->setEnabled(m_codes.size() > 1);
    ShowCode(0);
}

void LabelReadDialog::ShowCode(int index)
{
    if (index < 0 || index >= static_cast<int>(m_codes.size()))
        return;
    const ReelLabel label = ReadReelLabel(m_codes[static_cast<std::size_t>(index)].text);
    const auto values = RowValues(label);
    for (std::size_t row = 0; row < m_fields.size(); ++row) {
        m_fields[row]->setText(values[row] ? QString::fromStdString(LabelBytesAsUtf8(*values[row]))
                                           : QString());
        m_fields[row]->setCursorPosition(0);
    }
    m_count = label.quantity;
    m_toName->setEnabled(!m_fields[0]->text().isEmpty());
    m_toCalibration->setEnabled(m_count.has_value());
}

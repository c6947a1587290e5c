/*
 * Builds a form of read-only fields for a reel label, fills it from the codes LabelReader finds in
 * a photo and from texts typed into the scan field, and hands the part number and quantity to the
 * caller through signals. Every code is kept in m_codes in the same order as the entries of the
 * code choice, and choosing an entry parses that code with ReadReelLabel and fills the fields. The
 * name and calibration buttons stay disabled until a shown code has a part number or a quantity.
 */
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The headings in row order; RowValues must give its values in this same order, and row 0, the
// part number, is the one the name button and PartNumberRead use.
const int kRowHeadings[] = {IDS_LABEL_PART,
                            IDS_LABEL_QUANTITY,
                            IDS_LABEL_LOT,
                            IDS_LABEL_DATE,
                            IDS_LABEL_ORIGIN,
                            IDS_LABEL_MAKER,
                            IDS_LABEL_DISTRIBUTOR_NUMBER,
                            IDS_LABEL_CUSTOMER_REFERENCE,
                            IDS_LABEL_ORDER};

// The rows' values in kRowHeadings' order.
std::vector<std::optional<std::string>> RowValues(const ReelLabel &label)
{
    // The quantity is the only number among the values and is turned into decimal text; a field
    // the label lacks stays empty.
    return {label.partNumber,
            label.quantity ? std::optional(std::to_string(*label.quantity)) : std::nullopt,
            label.lot,
            label.dateCode,
            label.country,
            label.maker,
            label.distributorNumber,
            label.customerReference,
            label.order};
}

// The layout as the dialog names it.
QString LayoutShown(LabelLayout layout)
{
    switch (layout) {
    case LabelLayout::Iso15434:
        return QStringLiteral("ISO/IEC 15434");
    case LabelLayout::Lcsc:
        return QStringLiteral("LCSC");
    case LabelLayout::Tme:
        return QStringLiteral("TME");
    case LabelLayout::TmeOld:
        return QStringLiteral("TME（旧形式）");
    case LabelLayout::Panasonic:
        return QStringLiteral("Panasonic");
    case LabelLayout::CrFields:
        return QStringLiteral("データ識別子（行ごと）");
    case LabelLayout::DataIdentifier:
        return QStringLiteral("データ識別子");
    case LabelLayout::Unknown:
        break;
    }
    // Unknown layouts, and any value outside the cases, show the resource text.
    return ResourceText(IDS_LABEL_LAYOUT_UNKNOWN);
}

// A code in the choice: its format and the start of its content, separators shown.
QString Summary(const LabelCode &code)
{
    const QString text = QString::fromStdString(LabelTextShown(LabelBytesAsUtf8(code.text)));
    // Texts longer than 40 characters are cut to their first 40 followed by an ellipsis, so a code
    // of 100 characters shows 40 of them.
    return QString::fromStdString(code.format) + QStringLiteral(": ") +
           (text.size() > 40 ? text.left(40) + QStringLiteral("…") : text);
}

} // namespace

LabelReadDialog::LabelReadDialog(const QString &photoPath, QWidget *parent)
    : LabelReadDialog(photoPath, QString(), parent)
{}

LabelReadDialog::LabelReadDialog(const QString &photoPath, const QString &helper, QWidget *parent)
    : QDialog(parent), m_reader(new LabelReader(this)), m_status(new QLabel(this)),
      m_codeChoice(new QComboBox(this)), m_layout(new QLabel(this)),
      m_text(new QPlainTextEdit(this)), m_scan(new QLineEdit(this)),
      m_toName(new QPushButton(ResourceText(IDS_LABEL_TO_NAME), this)),
      m_toCalibration(new QPushButton(ResourceText(IDS_LABEL_TO_CALIBRATION), this))
{
    setWindowTitle(ResourceText(IDS_LABEL_TITLE));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(ResourceText(IDS_LABEL_SCAN), m_scan);
    form->addRow(ResourceText(IDS_LABEL_CODE), m_codeChoice);
    form->addRow(ResourceText(IDS_LABEL_LAYOUT), m_layout);
    for (const int heading : kRowHeadings) {
        auto *field = new QLineEdit(this);
        field->setReadOnly(true);
        // The fields never shrink below about 32 average characters.
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 32);
        form->addRow(ResourceText(heading), field);
        m_fields.push_back(field);
    }
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Four lines high whatever the code's length; longer text scrolls inside.
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 4);
    form->addRow(ResourceText(IDS_LABEL_TEXT), m_text);
    layout->addLayout(form);
    m_status->setWordWrap(true);
    // Room for the longest message from the start: the dialog does not grow when it comes.
    m_status->setMinimumHeight(m_status->fontMetrics().lineSpacing() * 2);
    m_status->setText(ResourceText(photoPath.isEmpty() ? IDS_LABEL_NO_PHOTO : IDS_LABEL_READING));
    layout->addWidget(m_status);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_toName, QDialogButtonBox::ActionRole);
    buttons->addButton(m_toCalibration, QDialogButtonBox::ActionRole);
    // A scanner's Enter reads its scan; it must not press a button of the dialog.
    for (QAbstractButton *button : buttons->buttons()) {
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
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
        // The calibration button is enabled only while m_count holds a value, so a quantity has
        // been shown before this runs.
        emit CalibrationChosen(*m_count);
        accept();
    });
    connect(m_scan, &QLineEdit::returnPressed, this, &LabelReadDialog::TakeScan);
    connect(m_reader, &LabelReader::Finished, this, &LabelReadDialog::ShowCodes);
    // Without a photo no reading starts: the dialog is not reading and a scanner's text goes to
    // the focused scan field.
    if (photoPath.isEmpty()) {
        m_reading = false;
        m_scan->setFocus();
        return;
    }
    // An empty helper path leaves the reader's program as it is.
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

QString LabelReadDialog::LayoutText() const
{
    return m_layout->text();
}

QString LabelReadDialog::CodeText() const
{
    return m_text->toPlainText();
}

void LabelReadDialog::ShowCodes(const std::vector<LabelCode> &codes, LabelReader::Outcome outcome)
{
    m_reading = false;
    // A failed or empty read replaces the status only while no code is shown yet; a scan taken
    // meanwhile stays on screen.
    if (outcome == LabelReader::Outcome::Failed || codes.empty()) {
        if (m_codes.empty()) {
            m_status->setText(ResourceText(
                outcome == LabelReader::Outcome::Failed ? IDS_LABEL_READ_FAILED : IDS_LABEL_NONE));
            m_scan->setFocus();
        }
        return;
    }
    m_status->clear();
    for (const LabelCode &code : codes) {
        m_codes.push_back(code);
        m_codeChoice->addItem(Summary(code));
    }
    // The choice is enabled only with two codes or more.
    m_codeChoice->setEnabled(m_codes.size() > 1);
    // Only when the read codes are all the codes, with no scan before them, is the first one shown
    // here; otherwise the scan stays shown.
    if (m_codes.size() == codes.size())
        ShowCode(0);
}

void LabelReadDialog::TakeScan()
{
    const std::string text = m_scan->text().toStdString();
    if (text.empty())
        return;
    // The scan goes in front of the read codes, in m_codes and in the choice alike, so their
    // indexes keep matching; its format is the scanned-resource text.
    m_codes.insert(m_codes.begin(), LabelCode{ResourceText(IDS_LABEL_SCANNED).toStdString(), text});
    m_codeChoice->insertItem(0, Summary(m_codes.front()));
    m_codeChoice->setEnabled(m_codes.size() > 1);
    m_status->clear();
    m_scan->clear();
    // When the scan is already the current entry it is shown here; otherwise making it current
    // shows it through the currentIndexChanged connection.
    if (m_codeChoice->currentIndex() == 0)
        ShowCode(0);
    else
        m_codeChoice->setCurrentIndex(0);
}

void LabelReadDialog::ShowCode(int index)
{
    // Indexes out of range, such as -1 from an empty choice, are ignored.
    if (index < 0 || index >= static_cast<int>(m_codes.size()))
        return;
    const ReelLabel label = ReadReelLabel(m_codes[static_cast<std::size_t>(index)].text);
    m_layout->setText(LayoutShown(label.layout));
    m_text->setPlainText(QString::fromStdString(LabelTextShown(LabelBytesAsUtf8(label.text))));
    const auto values = RowValues(label);
    for (std::size_t row = 0; row < m_fields.size(); ++row) {
        m_fields[row]->setText(values[row] ? QString::fromStdString(LabelBytesAsUtf8(*values[row]))
                                           : QString());
        m_fields[row]->setCursorPosition(0);
    }
    // The count kept here is what CalibrationChosen sends; a code without a quantity clears it.
    m_count = label.quantity;
    // PartNumberRead is emitted every time a code with a part number is shown, including when it
    // is chosen again.
    if (!m_fields[0]->text().isEmpty())
        emit PartNumberRead(m_fields[0]->text());
    m_toName->setEnabled(!m_fields[0]->text().isEmpty());
    m_toCalibration->setEnabled(m_count.has_value());
}

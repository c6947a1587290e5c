/*
 * Builds the label dialog: a list of the media in LABEL_MEDIA followed by one custom entry, two
 * millimetre boxes that only the custom entry unlocks, and, when rows are given, a table of
 * records whose third column holds an editable part number. The constructor restores the size
 * saved by the last accepted dialog, and ShowMedium keeps the boxes in step with the chosen entry.
 * Size reads the two boxes and PartNumbers reads the third column, so both reflect whatever the
 * user left there. Only accept writes the size back to the settings; the part numbers are never
 * stored.
 */
#include "LabelSizeDialog.h"

#include "ReelLabelPages.h"
#include "ResourceStrings.h"
#include "ResourceText.h"
#include "SettingsStore.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr char kSettingsKey[] = "Settings/LabelSize";

// Written with QString::arg's default number format, so a size of 50 by 30.5 becomes "50x30.5";
// the constructor splits this text on the 'x' to read it back.
QString SizeText(QSizeF size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

enum PartColumn { kRecordColumn, kNameColumn, kPartColumn };

// The part number's editor takes printable ASCII only, and hands each change to the table at
// once, so that OK clicked while it is open still takes what was typed.
class PartNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        auto *editor =
            qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
        if (!editor)
            return nullptr;
        // The pattern allows characters 0x20 to 0x7e in any number, including none, so an empty
        // part number is accepted.
        editor->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[\\x20-\\x7e]*")), editor));
        // textEdited fires only for the user's typing, not for text set by code, so the model
        // changes once per keystroke.
        connect(editor, &QLineEdit::textEdited, this, [this, editor] {
            emit const_cast<PartNumberDelegate *>(this)->commitData(editor);
        });
        return editor;
    }
};

} // namespace

LabelSizeDialog::LabelSizeDialog(QWidget *parent, const std::vector<LabelPartRow> &rows)
    : QDialog(parent), m_media(new QComboBox(this)), m_width(new QDoubleSpinBox(this)),
      m_height(new QDoubleSpinBox(this)), m_parts(new QStandardItemModel(0, 3, this)),
      m_partTable(new QTableView(this))
{
    setWindowTitle(ResourceText(IDS_LABEL_SIZE_TITLE));
    // The media come first in the same order as LABEL_MEDIA, so a combo index below
    // LABEL_MEDIA.size() is also an index into LABEL_MEDIA.
    for (const QSizeF &medium : LABEL_MEDIA)
        m_media->addItem(QStringLiteral("%1 × %2 mm").arg(medium.width()).arg(medium.height()));
    // Added last, so this entry's index equals LABEL_MEDIA.size(), which is the test ShowMedium
    // uses.
    m_media->addItem(ResourceText(IDS_LABEL_SIZE_CUSTOM));
    for (QDoubleSpinBox *box : {m_width, m_height}) {
        // setValue clamps to this range, so a remembered side outside it shows as the nearest
        // limit.
        box->setRange(MIN_LABEL_SIDE_MM, MAX_LABEL_SIDE_MM);
        box->setDecimals(1);
        box->setSuffix(QStringLiteral(" mm"));
    }
    auto *form = new QFormLayout;
    form->addRow(ResourceText(IDS_LABEL_SIZE_MEDIUM), m_media);
    form->addRow(ResourceText(IDS_LABEL_SIZE_WIDTH), m_width);
    form->addRow(ResourceText(IDS_LABEL_SIZE_HEIGHT), m_height);
    m_parts->setHorizontalHeaderLabels({ResourceText(IDS_LABEL_RECORD),
                                        ResourceText(IDS_LABEL_NAME),
                                        ResourceText(IDS_LABEL_PART)});
    for (const LabelPartRow &row : rows) {
        // The record number is stored from 0 and shown from 1: record 4 appears as 5.
        auto *number = new QStandardItem(QString::number(row.record + 1));
        auto *name = new QStandardItem(row.name);
        for (QStandardItem *item : {number, name})
            item->setEditable(false);
        m_parts->appendRow(
            {number, name, new QStandardItem(QString::fromStdString(row.partNumber))});
    }
    m_partTable->setModel(m_parts);
    m_partTable->setItemDelegateForColumn(kPartColumn, new PartNumberDelegate(m_partTable));
    m_partTable->verticalHeader()->hide();
    m_partTable->horizontalHeader()->setSectionResizeMode(kRecordColumn,
                                                          QHeaderView::ResizeToContents);
    m_partTable->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    // The width fits about 24 average characters of the dialog's font.
    m_partTable->setColumnWidth(kPartColumn, fontMetrics().averageCharWidth() * 24);
    m_partTable->setWordWrap(false);
    m_partTable->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    m_partTable->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Places the cursor on the first row's part number so typing edits it immediately; with no
    // rows the index is invalid and nothing is selected.
    m_partTable->setCurrentIndex(m_parts->index(0, kPartColumn));
    auto *partsTitle = new QLabel(ResourceText(IDS_LABEL_PART_NUMBERS), this);
    partsTitle->setBuddy(m_partTable);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // With no rows, the title and table are hidden, leaving only the size controls and the
    // buttons.
    if (!rows.empty()) {
        layout->addWidget(partsTitle);
        layout->addWidget(m_partTable);
    } else {
        partsTitle->hide();
        m_partTable->hide();
    }
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected before the remembered index is set, so that choice also passes through ShowMedium.
    connect(m_media, &QComboBox::currentIndexChanged, this, &LabelSizeDialog::ShowMedium);
    // The dialog is at least twice as wide as its title text.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) * 2);

    // The size chosen last time: a medium of the list, or the custom size.
    const QString remembered = OpenAppSettings()->value(kSettingsKey).toString();
    // Any text that does not split into exactly two pieces falls back to the first medium; a piece
    // that is not a number reads as 0.
    const QStringList sides = remembered.split('x');
    QSizeF size = LABEL_MEDIA.front();
    if (sides.size() == 2)
        size = QSizeF(sides[0].toDouble(), sides[1].toDouble());
    // Defaults to the custom entry, so a remembered size that matches no medium exactly is
    // reopened as custom with its own width and height.
    int index = static_cast<int>(LABEL_MEDIA.size());
    for (std::size_t i = 0; i < LABEL_MEDIA.size(); ++i) {
        if (LABEL_MEDIA[i] == size)
            index = static_cast<int>(i);
    }
    // The boxes are filled before the index is set, so a custom size keeps its values when
    // ShowMedium enables the boxes.
    m_width->setValue(size.width());
    m_height->setValue(size.height());
    m_media->setCurrentIndex(index);
    // A new combo box already sits at index 0, and setting 0 again emits no change signal, so
    // ShowMedium is called directly to lock and fill the boxes for the first medium.
    ShowMedium(index);
}

void LabelSizeDialog::ShowMedium(int index)
{
    // Any index past the media list is the custom entry: its boxes become editable and keep their
    // values. A medium disables the boxes and shows that medium's sides.
    const bool custom = index >= static_cast<int>(LABEL_MEDIA.size());
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    if (!custom) {
        m_width->setValue(LABEL_MEDIA[static_cast<std::size_t>(index)].width());
        m_height->setValue(LABEL_MEDIA[static_cast<std::size_t>(index)].height());
    }
}

std::vector<std::string> LabelSizeDialog::PartNumbers() const
{
    std::vector<std::string> parts;
    for (int row = 0; row < m_parts->rowCount(); ++row)
        parts.push_back(m_parts->item(row, kPartColumn)->text().toStdString());
    return parts;
}

QSizeF LabelSizeDialog::Size() const
{
    return {m_width->value(), m_height->value()};
}

void LabelSizeDialog::accept()
{
    // The size is saved only on OK; Cancel leaves the remembered size unchanged.
    OpenAppSettings()->setValue(kSettingsKey, SizeText(Size()));
    QDialog::accept();
}

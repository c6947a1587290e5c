#include "LabelSizeDialog.h"

#include "ReelLabelPages.h"
#include "ResourceStrings.h"
#include "ResourceText.h"
#include "SettingsStore.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {

constexpr char kSettingsKey[] = "Settings/LabelSize";

QString SizeText(QSizeF size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

LabelSizeDialog::LabelSizeDialog(QWidget *parent)
    : QDialog(parent), m_media(new QComboBox(this)), m_width(new QDoubleSpinBox(this)),
      m_height(new QDoubleSpinBox(this))
{
    setWindowTitle(ResourceText(IDS_LABEL_SIZE_TITLE));
    for (const QSizeF &medium : LABEL_MEDIA)
        m_media->addItem(QStringLiteral("%1 × %2 mm").arg(medium.width()).arg(medium.height()));
    m_media->addItem(ResourceText(IDS_LABEL_SIZE_CUSTOM));
    for (QDoubleSpinBox *box : {m_width, m_height}) {
        box->setRange(MIN_LABEL_SIDE_MM, MAX_LABEL_SIDE_MM);
        box->setDecimals(1);
        box->setSuffix(QStringLiteral(" mm"));
    }
    auto *form = new QFormLayout;
    form->addRow(ResourceText(IDS_LABEL_SIZE_MEDIUM), m_media);
    form->addRow(ResourceText(IDS_LABEL_SIZE_WIDTH), m_width);
    form->addRow(ResourceText(IDS_LABEL_SIZE_HEIGHT), m_height);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_media, &QComboBox::currentIndexChanged, this, &LabelSizeDialog::ShowMedium);
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) * 2);

    // The size chosen last time: a medium of the list, or the custom size.
    const QString remembered = OpenAppSettings()->value(kSettingsKey).toString();
    const QStringList sides = remembered.split('x');
    QSizeF size = LABEL_MEDIA.front();
    if (sides.size() == 2)
        size = QSizeF(sides[0].toDouble(), sides[1].toDouble());
    int index = static_cast<int>(LABEL_MEDIA.size());
    for (std::size_t i = 0; i < LABEL_MEDIA.size(); ++i) {
        if (LABEL_MEDIA[i] == size)
            index = static_cast<int>(i);
    }
    m_width->setValue(size.width());
    m_height->setValue(size.height());
    m_media->setCurrentIndex(index);
    ShowMedium(index);
}

void LabelSizeDialog::ShowMedium(int index)
{
    const bool custom = index >= static_cast<int>(LABEL_MEDIA.size());
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    if (!custom) {
        m_width->setValue(LABEL_MEDIA[static_cast<std::size_t>(index)].width());
        m_height->setValue(LABEL_MEDIA[static_cast<std::size_t>(index)].height());
    }
}

QSizeF LabelSizeDialog::Size() const
{
    return {m_width->value(), m_height->value()};
}

void LabelSizeDialog::accept()
{
    OpenAppSettings()->setValue(kSettingsKey, SizeText(Size()));
    QDialog::accept();
}

/*
 * Builds the About box from dialog units of a 9-point dialog font, so the icon, version text and
 * OK button keep their layout whatever the font measures; OK is the default button and accepts the
 * dialog.
 */
#include "CAboutDlg.h"

#include "DialogUnits.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("バージョン情報 Korlavo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(DialogFont(9));
    // The units are measured from the font set just above, so setFont must come before this line.
    const DialogUnits units(font());

    auto *icon = new QLabel(this);
    icon->setObjectName("icon");
    icon->setPixmap(QIcon(":/images/korlavo32.xpm").pixmap(32, 32));
    icon->setGeometry(units.ToPixels(14, 14, 21, 20));

    auto *version = new QLabel(QStringLiteral("Korlavo, Version 1.0"), this);
    version->setObjectName("version");
    version->setTextFormat(Qt::PlainText);
    version->setGeometry(units.ToPixels(42, 14, 114, 8));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    ok->setGeometry(units.ToPixels(113, 41, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The size is fixed, also in dialog units, so the box cannot be resized.
    setFixedSize(units.ToPixelsX(170), units.ToPixelsY(62));
}

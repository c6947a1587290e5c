#include "HelpWindow.h"

#include "ResourceStrings.h"

#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setWindowTitle(QString::fromUtf8(ResourceString(IDS_HELP_TITLE)));
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/help.html")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Never larger than the screen can show with its decoration.
    resize(QSize(800, 600).boundedTo(screen()->availableGeometry().size() * 0.9));
}

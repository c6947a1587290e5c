#include "HelpWindow.h"

#include "ResourceStrings.h"

#include <QEvent>
#include <QImageReader>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The name the page gives the drawing, and the file it is read from.
const QUrl kDrawingName(QStringLiteral("qrc:/help/reel.svg"));
const QString kDrawingFile = QStringLiteral(":/help/reel.svg");

} // namespace

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setWindowTitle(QString::fromUtf8(ResourceString(IDS_HELP_TITLE)));
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/help.html")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->viewport()->installEventFilter(this);
    // Never larger than the screen can show with its decoration.
    resize(QSize(800, 600).boundedTo(screen()->availableGeometry().size() * 0.9));
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_browser->viewport() && event->type() == QEvent::Resize)
        FitDrawing();
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::FitDrawing()
{
    QImageReader reader(kDrawingFile);
    const QSize natural = reader.size();
    // The page's margins and a vertical scroll bar take their share of the viewport.
    const int margins = 2 * int(m_browser->document()->documentMargin()) + 4 +
                        m_browser->verticalScrollBar()->sizeHint().width();
    const int width = std::clamp(m_browser->viewport()->width() - margins, 100, natural.width());
    if (width == m_drawingWidth)
        return;
    m_drawingWidth = width;
    const qreal ratio = devicePixelRatioF();
    const QSize size =
        natural.scaled(width, natural.height() * width / natural.width(), Qt::KeepAspectRatio);
    reader.setScaledSize(size * ratio);
    QImage drawing = reader.read();
    drawing.setDevicePixelRatio(ratio);
    m_browser->document()->addResource(QTextDocument::ImageResource, kDrawingName, drawing);
    m_browser->document()->markContentsDirty(0, m_browser->document()->characterCount());
}

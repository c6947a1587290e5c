/*
 * Paints from a stored image only while that image matches the widget's size; callers draw into
 * Surface(), which is remade blank whenever the size has changed.
 */
#include "PictureFrame.h"

#include "ResourceStrings.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

PictureFrame::PictureFrame(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette outline = palette();
    outline.setColor(QPalette::WindowText, Qt::black);
    setPalette(outline);
}

QImage &PictureFrame::Surface()
{
    // A size change drops the old drawing: the new image is filled with the window colour and
    // given the same one-pixel black outline the frame draws.
    if (m_surface.size() != size()) {
        m_surface = QImage(size(), QImage::Format_RGB32);
        m_surface.fill(palette().color(QPalette::Window));
        QPainter painter(&m_surface);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    return m_surface;
}

void PictureFrame::paintEvent(QPaintEvent *event)
{
    // Until Surface has made an image of the current size, the frame paints itself as a plain
    // outlined QFrame.
    if (m_surface.size() != size()) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

void PictureFrame::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit MeasureRequested();
}

void PictureFrame::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    connect(menu.addAction(QString::fromUtf8(ResourceString(IDS_MEASURE_PHOTO_ITEM))),
            &QAction::triggered, this, &PictureFrame::MeasureRequested);
    menu.exec(event->globalPos());
}

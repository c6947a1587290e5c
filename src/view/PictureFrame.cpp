/*
 * A box with a one-pixel black outline that shows an image the caller draws into: Surface returns
 * that image at the widget's size, and paintEvent copies it onto the widget.
 */
#include "PictureFrame.h"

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
    // A size change recreates, fills and outlines the image, discarding earlier drawing, so the
    // caller must draw again.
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
    // A stale image after a resize would not fit, so the plain frame is painted until Surface is
    // called.
    if (m_surface.size() != size()) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

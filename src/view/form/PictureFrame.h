#pragma once

// The picture frame of the form: a black outline until the preview draws into it. It keeps
// its last drawing and paints it again whenever the window system asks, so a window coming
// back from under another one shows its picture. A double click or its context menu asks for
// the photo to be measured; the arrow buttons lie above it and keep their own clicks.

#include <QFrame>
#include <QImage>

class PictureFrame : public QFrame {
    Q_OBJECT
public:
    explicit PictureFrame(QWidget *parent = nullptr);

    // The frame's last drawing, the size of its client area; what the frame shows until the
    // first drawing when nothing has been drawn yet or the frame was resized.
    QImage &Surface();

signals:
    void MeasureRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QImage m_surface;
};

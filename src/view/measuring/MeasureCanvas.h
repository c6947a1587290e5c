#pragma once

// The photo in the measuring dialog with the points placed on it and the outlines they fit.
// A click puts a point on the chosen outline (moved onto the rim beside it while snapping is
// on), a point dragged moves, a right click on a point removes it; the wheel zooms about the
// cursor and a drag off the points pans. The photo is fitted whole until zoomed or panned.

#include "ReelMeasurement.h"

#include <QImage>
#include <QWidget>

#include <optional>

class MeasureCanvas : public QWidget {
    Q_OBJECT
public:
    MeasureCanvas(const QImage &photo, const GreyImage &grey, QWidget *parent = nullptr);

    const ReelPoints &Points() const { return m_points; }
    void SetActiveOutline(ReelOutline outline);
    void SetSnapping(bool on) { m_snap = on; }

    // Between the photo's pixels and the widget's.
    QPointF ToWidget(Point photo) const;
    Point ToPhoto(QPointF widget) const;

signals:
    void PointsChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct PointRef {
        std::size_t outline;
        std::size_t index;
    };
    std::optional<PointRef> PointAt(QPointF widget) const;
    bool InsidePhoto(Point p) const;
    Point Snapped(Point click) const;
    void FitPhoto();
    void PaintOutline(QPainter &painter, std::size_t outline) const;

    QImage m_photo;
    QImage m_shrunk; // drawn while the photo is shown at less than its size
    const GreyImage &m_grey;
    ReelPoints m_points;
    std::size_t m_active = 0;
    bool m_snap = true;
    double m_scale = 1;
    QPointF m_origin; // where the photo's corner lies in the widget
    bool m_fitted = true;
    std::optional<PointRef> m_dragged;
    std::optional<QPointF> m_pressedAt;
    bool m_panning = false;
};

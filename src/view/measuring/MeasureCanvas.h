#pragma once

// The photo in the measuring dialog with the points placed on it and the outlines they fit.
// A click puts a point on the chosen outline (moved onto the rim beside it while snapping is
// on), a point dragged moves, a right click on a point removes it; the wheel zooms about the
// cursor and a drag off the points pans. The photo is fitted whole until zoomed or panned.
// Without the mouse: Tab selects the next point, the arrow keys move it by a photo pixel (with
// Shift ten), Delete removes it. A point far from the outline its neighbours fit is marked.

#include "ReelMeasurement.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <optional>

class MeasureCanvas : public QWidget {
    Q_OBJECT
public:
    MeasureCanvas(const QImage &photo, const GreyImage &grey, QWidget *parent = nullptr);

    const ReelPoints &Points() const { return m_points; }
    const ReelFits &Fits() const { return m_fits; }
    void SetActiveOutline(ReelOutline outline);
    void SetSnapping(bool on) { m_snap = on; }
    // Points proposed for `outline` with what they fit, in place of those it had; the outline
    // counts as not edited.
    void Propose(ReelOutline outline, const std::vector<Point> &points, const OutlineFit &fit);
    // Removes the points of `outline`, as the user's edit.
    void ClearOutline(ReelOutline outline);
    // Whether the user placed, moved or removed a point of `outline`.
    bool Edited(ReelOutline outline) const { return m_edited[static_cast<std::size_t>(outline)]; }
    // Fits the photo whole into the canvas again.
    void FitWhole();
    // Whether `point` of `outline` lies far from the outline its points fit.
    bool FarFromOutline(ReelOutline outline, std::size_t point) const;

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
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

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
    void Refit(std::size_t outline);
    void Changed(std::size_t outline);

    QImage m_photo;
    QImage m_shrunk; // drawn while the photo is shown at less than its size
    const GreyImage &m_grey;
    ReelPoints m_points;
    ReelFits m_fits;
    std::size_t m_active = 0;
    bool m_snap = true;
    double m_scale = 1;
    QPointF m_origin; // where the photo's corner lies in the widget
    bool m_fitted = true;
    std::array<bool, REEL_OUTLINE_COUNT> m_edited{};
    std::optional<PointRef> m_selected; // the point the keys move
    std::optional<PointRef> m_dragged;
    std::optional<QPointF> m_pressedAt;
    bool m_panning = false;
};

/*
 * Shows a photo that can be zoomed and panned, on which the user places, drags, nudges and deletes
 * points of several reel outlines, each fitted to an ellipse drawn over the photo. m_points,
 * m_fits and m_edited hold one entry per outline; a user change goes through Changed, which refits
 * that outline, marks it edited, repaints and emits PointsChanged, while Propose sets points and
 * fit from outside and leaves the outline unedited. m_scale and m_origin map photo to widget
 * coordinates for drawing and picking. m_selected and m_dragged name a point by outline and index,
 * so every erase resets or rebuilds them.
 */
#include "MeasureCanvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kShrunkSide = 2048; // a copy this large draws quickly at any fitted size
constexpr double kPickRadius = 8; // widget pixels around a point that take its clicks
constexpr double kZoomStep = 1.25;
// A hand is this many screen pixels off or more; on a photo shown small that is more photo
// pixels than the snap would search by default.
constexpr double kClickSpread = 12;
// A point farther than this from its outline, in photo pixels or as a share of the outline's
// size, is marked.
constexpr double kFarPixels = 2;
constexpr double kFarShare = 0.01;
// For an outline with a semi-major axis of 500 photo pixels the limit is max(2, 5) = 5 pixels;
// below a 200-pixel semi-major axis the 2-pixel floor rules.
bool IsFar(const Outline &outline, Point point)
{
    return DistanceToOutline(outline, point) > std::max(kFarPixels, kFarShare * outline.semiMajor);
}

const QColor kColours[REEL_OUTLINE_COUNT] = {QColor(0, 120, 255), QColor(255, 90, 0),
                                             QColor(0, 190, 60)};

} // namespace

MeasureCanvas::MeasureCanvas(const QImage &photo, const GreyImage &grey, QWidget *parent)
    : QWidget(parent), m_photo(photo), m_grey(grey)
{
    // Only photos whose longer side exceeds 2048 get the reduced copy; smaller ones are always
    // drawn from the photo itself.
    if (std::max(photo.width(), photo.height()) > kShrunkSide)
        m_shrunk =
            photo.scaled(kShrunkSide, kShrunkSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setMinimumSize(320, 240);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MeasureCanvas::SetActiveOutline(ReelOutline outline)
{
    m_active = static_cast<std::size_t>(outline);
    update();
}

void MeasureCanvas::Propose(ReelOutline outline, const std::vector<Point> &points,
                            const OutlineFit &fit)
{
    const auto o = static_cast<std::size_t>(outline);
    m_points[o] = points;
    m_fits[o] = fit;
    m_edited[o] = false;
    // The selection is dropped when it lies on the replaced outline, since its index may no longer
    // exist.
    if (m_selected && m_selected->outline == o)
        m_selected.reset();
    update();
    emit PointsChanged();
}

void MeasureCanvas::ClearOutline(ReelOutline outline)
{
    const auto o = static_cast<std::size_t>(outline);
    m_points[o].clear();
    if (m_selected && m_selected->outline == o)
        m_selected.reset();
    Changed(o);
}

void MeasureCanvas::Refit(std::size_t outline)
{
    m_fits[outline] = FitOutline(m_points[outline]);
}

void MeasureCanvas::Changed(std::size_t outline)
{
    Refit(outline);
    m_edited[outline] = true;
    update();
    emit PointsChanged();
}

void MeasureCanvas::FitWhole()
{
    m_fitted = true;
    FitPhoto();
    update();
}

bool MeasureCanvas::FarFromOutline(ReelOutline outline, std::size_t point) const
{
    const auto o = static_cast<std::size_t>(outline);
    const OutlineFit &fit = m_fits[o];
    return fit.outline && IsFar(*fit.outline, m_points[o][point]);
}

// With m_scale 0.5 and m_origin (10, 20), photo point (0, 0) maps to (10.25, 20.25); ToPhoto
// undoes this exactly.
QPointF MeasureCanvas::ToWidget(Point photo) const
{
    // Pixel centres lie at whole photo coordinates.
    return m_origin + QPointF(photo.x + 0.5, photo.y + 0.5) * m_scale;
}

Point MeasureCanvas::ToPhoto(QPointF widget) const
{
    const QPointF p = (widget - m_origin) / m_scale;
    return {p.x() - 0.5, p.y() - 0.5};
}

bool MeasureCanvas::InsidePhoto(Point p) const
{
    // The photo area runs half a pixel beyond the outer pixel centres, out to the photo's edges.
    return p.x >= -0.5 && p.y >= -0.5 && p.x <= m_photo.width() - 0.5 &&
           p.y <= m_photo.height() - 0.5;
}

Point MeasureCanvas::Snapped(Point click) const
{
    // The search radius grows when the photo is shown small: at m_scale 0.2 the 12 screen pixels
    // become 60 photo pixels, unless the default is larger.
    const double distance = std::max(DEFAULT_SNAP_DISTANCE, kClickSpread / m_scale);
    return m_snap ? SnapReelPoint(m_grey, m_points, m_fits, click, distance) : click;
}

void MeasureCanvas::FitPhoto()
{
    if (m_photo.isNull())
        return;
    // The whole photo fits and is centred: a 4000 by 3000 photo in an 800 by 800 widget gets
    // m_scale min(0.2, 0.267) = 0.2 and m_origin (0, 100).
    m_scale = std::min(width() / double(m_photo.width()), height() / double(m_photo.height()));
    m_origin = QPointF((width() - m_photo.width() * m_scale) / 2,
                       (height() - m_photo.height() * m_scale) / 2);
}

void MeasureCanvas::resizeEvent(QResizeEvent *)
{
    // The photo is refitted on resizing only while no zoom or pan has happened since FitWhole.
    if (m_fitted)
        FitPhoto();
}

std::optional<MeasureCanvas::PointRef> MeasureCanvas::PointAt(QPointF widget) const
{
    std::optional<PointRef> nearest;
    // Only points closer than kPickRadius widget pixels can be hit; among them the nearest wins.
    double nearestDistance = kPickRadius;
    for (std::size_t o = 0; o < m_points.size(); ++o) {
        for (std::size_t i = 0; i < m_points[o].size(); ++i) {
            const QPointF d = ToWidget(m_points[o][i]) - widget;
            const double distance = std::hypot(d.x(), d.y());
            // The chosen outline's points come first where points lie on one another.
            if (distance < nearestDistance || (distance == nearestDistance && o == m_active)) {
                nearest = PointRef{o, i};
                nearestDistance = distance;
            }
        }
    }
    return nearest;
}

void MeasureCanvas::mousePressEvent(QMouseEvent *event)
{
    const auto hit = PointAt(event->position());
    // A right click on a point deletes it; elsewhere it does nothing.
    if (event->button() == Qt::RightButton) {
        if (hit) {
            auto &points = m_points[hit->outline];
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(hit->index));
            m_selected.reset();
            Changed(hit->outline);
        }
        return;
    }
    if (event->button() == Qt::LeftButton && hit) {
        m_dragged = hit;
        m_selected = hit;
        return;
    }
    // A press off any point is remembered: the middle button pans at once, the left one only after
    // moving the drag distance, and otherwise adds a point on release.
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) {
        m_pressedAt = event->position();
        m_panning = event->button() == Qt::MiddleButton;
    }
}

void MeasureCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragged) {
        const Point p = ToPhoto(event->position());
        if (InsidePhoto(p)) {
            // While dragging, the point follows the cursor unsnapped and the fit is redone at each
            // move; a move outside the photo leaves it where it was.
            m_points[m_dragged->outline][m_dragged->index] = p;
            Changed(m_dragged->outline);
        }
        return;
    }
    if (!m_pressedAt)
        return;
    const QPointF moved = event->position() - *m_pressedAt;
    if (!m_panning && moved.manhattanLength() < QApplication::startDragDistance())
        return;
    m_panning = true;
    // Panning leaves fitted mode, so a later resize keeps the user's view.
    m_fitted = false;
    m_origin += moved;
    m_pressedAt = event->position();
    update();
}

void MeasureCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragged) {
        // Snapped where it was let go, against the centre of the other points.
        auto &points = m_points[m_dragged->outline];
        const Point dropped = points[m_dragged->index];
        // The point is taken out and the outline refitted without it before snapping, so its own
        // position does not pull the snap; it goes back at the same index so the order of the
        // points stays.
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(m_dragged->index));
        Refit(m_dragged->outline);
        const Point snapped = Snapped(dropped);
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(m_dragged->index), snapped);
        const std::size_t outline = m_dragged->outline;
        m_dragged.reset();
        Changed(outline);
        return;
    }
    // Only a left press that never turned into a pan adds a point.
    const bool click = m_pressedAt && !m_panning && event->button() == Qt::LeftButton;
    m_pressedAt.reset();
    m_panning = false;
    if (!click)
        return;
    const Point p = ToPhoto(event->position());
    if (!InsidePhoto(p))
        return;
    m_points[m_active].push_back(Snapped(p));
    m_selected = PointRef{m_active, m_points[m_active].size() - 1};
    Changed(m_active);
}

// Tab and Shift+Tab go from point to point while there are points, instead of leaving.
bool MeasureCanvas::focusNextPrevChild(bool next)
{
    std::vector<PointRef> all;
    for (std::size_t o = 0; o < m_points.size(); ++o)
        for (std::size_t i = 0; i < m_points[o].size(); ++i)
            all.push_back({o, i});
    if (all.empty())
        return QWidget::focusNextPrevChild(next);
    // Points are walked in outline order; with no selection, next starts at the first point and
    // previous at the last, and with one the step wraps, so next from the last of three points
    // goes to index 0.
    std::size_t at = all.size() - 1;
    for (std::size_t k = 0; k < all.size() && m_selected; ++k) {
        if (all[k].outline == m_selected->outline && all[k].index == m_selected->index)
            at = k;
    }
    if (!m_selected)
        at = next ? all.size() - 1 : 0;
    m_selected = all[(at + (next ? 1 : all.size() - 1)) % all.size()];
    update();
    return true;
}

void MeasureCanvas::keyPressEvent(QKeyEvent *event)
{
    if (!m_selected) {
        QWidget::keyPressEvent(event);
        return;
    }
    auto &points = m_points[m_selected->outline];
    if (event->key() == Qt::Key_Delete) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(m_selected->index));
        const std::size_t outline = m_selected->outline;
        m_selected.reset();
        Changed(outline);
        return;
    }
    // Arrows move the selected point by one photo pixel, ten with Shift; a move that would leave
    // the photo is ignored.
    const double step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    Point moved = points[m_selected->index];
    switch (event->key()) {
    case Qt::Key_Left:
        moved.x -= step;
        break;
    case Qt::Key_Right:
        moved.x += step;
        break;
    case Qt::Key_Up:
        moved.y -= step;
        break;
    case Qt::Key_Down:
        moved.y += step;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (InsidePhoto(moved)) {
        points[m_selected->index] = moved;
        Changed(m_selected->outline);
    }
}

void MeasureCanvas::wheelEvent(QWheelEvent *event)
{
    // One step is 120 units of angle delta, a usual wheel notch; each step multiplies the scale by
    // 1.25, kept between 0.01 and 32.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    const QPointF at = event->position();
    const Point fixed = ToPhoto(at);
    m_scale = std::clamp(m_scale * std::pow(kZoomStep, steps), 0.01, 32.0);
    // The origin shifts so that the photo point under the cursor stays under it.
    m_origin += at - ToWidget(fixed);
    m_fitted = false;
    update();
}

void MeasureCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
    const QRectF target(m_origin, QSizeF(m_photo.size()) * m_scale);
    // The reduced copy is drawn whenever the photo would show no wider than it: a 6000-pixel-wide
    // photo at m_scale 0.3 shows 1800 pixels wide, within 2048, so the copy is used.
    const bool shrunk = !m_shrunk.isNull() && m_scale * m_photo.width() <= m_shrunk.width();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_scale < 1);
    painter.drawImage(target, shrunk ? m_shrunk : m_photo);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t o = 0; o < m_points.size(); ++o)
        PaintOutline(painter, o);
}

void MeasureCanvas::PaintOutline(QPainter &painter, std::size_t outline) const
{
    const QColor colour = kColours[outline];
    const OutlineFit &fit = m_fits[outline];
    if (fit.outline) {
        const Outline &o = *fit.outline;
        painter.save();
        painter.translate(ToWidget(o.centre));
        // The fit's angle is in radians and QPainter rotates in degrees.
        painter.rotate(o.angle * 180 / std::numbers::pi);
        painter.setPen(QPen(colour, outline == m_active ? 2 : 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(), o.semiMajor * m_scale, o.semiMinor * m_scale);
        painter.restore();
    }
    // The active outline's points and ellipse are drawn larger, points far from the fit get a red
    // ring, and the selected point a dashed square.
    const double radius = outline == m_active ? 5 : 4;
    for (std::size_t i = 0; i < m_points[outline].size(); ++i) {
        const QPointF at = ToWidget(m_points[outline][i]);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(colour);
        painter.drawEllipse(at, radius, radius);
        painter.setBrush(Qt::NoBrush);
        if (fit.outline && IsFar(*fit.outline, m_points[outline][i])) {
            painter.setPen(QPen(Qt::red, 2));
            painter.drawEllipse(at, radius + 4, radius + 4);
        }
        if (m_selected && m_selected->outline == outline && m_selected->index == i) {
            painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
            painter.drawRect(QRectF(at - QPointF(radius + 3, radius + 3),
                                    QSizeF(2 * radius + 6, 2 * radius + 6)));
        }
    }
}

#include "MeasureCanvas.h"

#include <QApplication>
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
// A hand is about this many screen pixels off; on a photo shown small that is more photo
// pixels than the snap would search by default.
constexpr double kClickSpread = 3;
const QColor kColours[REEL_OUTLINE_COUNT] = {QColor(0, 120, 255), QColor(255, 90, 0),
                                             QColor(0, 190, 60)};

} // namespace

MeasureCanvas::MeasureCanvas(const QImage &photo, const GreyImage &grey, QWidget *parent)
    : QWidget(parent), m_photo(photo), m_grey(grey)
{
    if (std::max(photo.width(), photo.height()) > kShrunkSide)
        m_shrunk =
            photo.scaled(kShrunkSide, kShrunkSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setMinimumSize(320, 240);
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MeasureCanvas::SetActiveOutline(ReelOutline outline)
{
    m_active = static_cast<std::size_t>(outline);
    update();
}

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
    return p.x >= -0.5 && p.y >= -0.5 && p.x <= m_photo.width() - 0.5 &&
           p.y <= m_photo.height() - 0.5;
}

Point MeasureCanvas::Snapped(Point click) const
{
    const double distance = std::max(DEFAULT_SNAP_DISTANCE, kClickSpread / m_scale);
    return m_snap ? SnapReelPoint(m_grey, m_points, click, distance) : click;
}

void MeasureCanvas::FitPhoto()
{
    if (m_photo.isNull())
        return;
    m_scale = std::min(width() / double(m_photo.width()), height() / double(m_photo.height()));
    m_origin = QPointF((width() - m_photo.width() * m_scale) / 2,
                       (height() - m_photo.height() * m_scale) / 2);
}

void MeasureCanvas::resizeEvent(QResizeEvent *)
{
    if (m_fitted)
        FitPhoto();
}

std::optional<MeasureCanvas::PointRef> MeasureCanvas::PointAt(QPointF widget) const
{
    std::optional<PointRef> nearest;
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
    if (event->button() == Qt::RightButton) {
        if (hit) {
            auto &points = m_points[hit->outline];
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(hit->index));
            update();
            emit PointsChanged();
        }
        return;
    }
    if (event->button() == Qt::LeftButton && hit) {
        m_dragged = hit;
        return;
    }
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
            m_points[m_dragged->outline][m_dragged->index] = p;
            update();
            emit PointsChanged();
        }
        return;
    }
    if (!m_pressedAt)
        return;
    const QPointF moved = event->position() - *m_pressedAt;
    if (!m_panning && moved.manhattanLength() < QApplication::startDragDistance())
        return;
    m_panning = true;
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
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(m_dragged->index));
        const Point snapped = Snapped(dropped);
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(m_dragged->index), snapped);
        m_dragged.reset();
        update();
        emit PointsChanged();
        return;
    }
    const bool click = m_pressedAt && !m_panning && event->button() == Qt::LeftButton;
    m_pressedAt.reset();
    m_panning = false;
    if (!click)
        return;
    const Point p = ToPhoto(event->position());
    if (!InsidePhoto(p))
        return;
    m_points[m_active].push_back(Snapped(p));
    update();
    emit PointsChanged();
}

void MeasureCanvas::wheelEvent(QWheelEvent *event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    const QPointF at = event->position();
    const Point fixed = ToPhoto(at);
    m_scale = std::clamp(m_scale * std::pow(kZoomStep, steps), 0.01, 32.0);
    m_origin += at - ToWidget(fixed);
    m_fitted = false;
    update();
}

void MeasureCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 64, 64));
    const QRectF target(m_origin, QSizeF(m_photo.size()) * m_scale);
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
    if (const OutlineFit fit = FitOutline(m_points[outline]); fit.outline) {
        const Outline &o = *fit.outline;
        painter.save();
        painter.translate(ToWidget(o.centre));
        painter.rotate(o.angle * 180 / std::numbers::pi);
        painter.setPen(QPen(colour, outline == m_active ? 2 : 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(), o.semiMajor * m_scale, o.semiMinor * m_scale);
        painter.restore();
    }
    const double radius = outline == m_active ? 5 : 4;
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(colour);
    for (const Point &p : m_points[outline])
        painter.drawEllipse(ToWidget(p), radius, radius);
}

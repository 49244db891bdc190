#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <VelmoraKit/platform/graphics/Painting.h>

#include <QBoxLayout>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <array>

namespace vmk {

namespace {

constexpr int arrowDepth = 10;
constexpr int borderWidth = 1;
constexpr double cornerRadius = 7;

// Strong enough to part the balloon from a window of the same colour, where no shadow does.
Color rimColor()
{
    return Color::dynamic(Color::rgb8(140, 154, 165), Color::rgb8(117, 130, 140));
}

QMargins arrowStrip(RectEdge edge)
{
    return QMargins(edge == RectEdge::MaxX, edge == RectEdge::MinY, edge == RectEdge::MinX, edge == RectEdge::MaxY)
           * arrowDepth;
}

// Under the content it paints the balloon once more, where the balloon's colour is opaque: then a change inside
// the content repaints neither the balloon nor the translucent window beneath it.
class BalloonViewport : public QWidget {
public:
    explicit BalloonViewport(PopoverBalloon* balloon, std::function<void(QPainter&)> paintBalloon)
        : QWidget(balloon)
        , m_paintBalloon(std::move(paintBalloon))
    {
    }

    void setOpaque(bool opaque)
    {
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!testAttribute(Qt::WA_OpaquePaintEvent))
            return;
        QPainter painter(this);
        painter.setClipRect(event->rect());
        painter.translate(-pos());
        m_paintBalloon(painter);
    }

private:
    const std::function<void(QPainter&)> m_paintBalloon;
};

// The viewport's mask cuts the content's corners in whole points, which shows as steps. This lays the balloon's
// rim once more over those corners, drawn smoothly, so that the content ends on the rounding itself.
class BalloonCorners : public QWidget {
public:
    explicit BalloonCorners(PopoverBalloon* balloon, std::function<void(QPainter&)> paintCorners)
        : QWidget(balloon)
        , m_paintCorners(std::move(paintCorners))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_paintCorners(painter);
    }

private:
    const std::function<void(QPainter&)> m_paintCorners;
};

// The squares at the corners of `area` that a rounding of that radius takes something from.
std::array<QRect, 4> cornerSquareList(const QRect& area, int radius)
{
    const QSize side(radius, radius);
    return {QRect(area.topLeft(), side), QRect(QPoint(area.right() + 1 - radius, area.top()), side),
            QRect(QPoint(area.left(), area.bottom() + 1 - radius), side),
            QRect(QPoint(area.right() + 1 - radius, area.bottom() + 1 - radius), side)};
}

QRegion cornerSquares(const QRect& area, int radius)
{
    QRegion squares;
    for (const QRect& square : cornerSquareList(area, radius))
        squares += square;
    return squares;
}

// Every pixel that the rounding touches, so that the steps lie outside it, under the rim that is drawn over them.
// A pixel touches a corner's arc when its nearest point to the arc's centre lies within the radius.
QRegion roundedMask(const QRect& area, double radius)
{
    radius = std::min({radius, area.width() / 2.0, area.height() / 2.0});
    const int side = int(std::ceil(radius));
    QRegion mask = QRegion(area) - cornerSquares(area, side);
    for (const QRect& square : cornerSquareList(area, side)) {
        const QPointF centre(square.left() == area.left() ? area.left() + radius : area.right() + 1 - radius,
                             square.top() == area.top() ? area.top() + radius : area.bottom() + 1 - radius);
        for (int y = square.top(); y <= square.bottom(); ++y) {
            const double dy = std::clamp(centre.y(), double(y), y + 1.0) - centre.y();
            int runStart = -1;
            for (int x = square.left(); x <= square.right() + 1; ++x) {
                const double dx = std::clamp(centre.x(), double(x), x + 1.0) - centre.x();
                const bool touches = x <= square.right() && dx * dx + dy * dy < radius * radius;
                if (touches && runStart < 0) {
                    runStart = x;
                } else if (!touches && runStart >= 0) {
                    mask += QRect(runStart, y, x - runStart, 1);
                    runStart = -1;
                }
            }
        }
    }
    return mask;
}

} // namespace

PopoverBalloon::PopoverBalloon(QWidget* parent)
    : QWidget(parent)
    , m_viewport(new BalloonViewport(this, [this](QPainter& painter) { paintBalloon(painter); }))
    , m_corners(new BalloonCorners(this, [this](QPainter& painter) { paintCorners(painter); }))
{
    static_cast<BalloonViewport*>(m_viewport)->setOpaque(isOpaque(fillColor()));
}

PopoverBalloon* PopoverBalloon::around(QWidget* content, RectEdge edge, QWidget* parent)
{
    auto* balloon = new PopoverBalloon(parent);
    balloon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    balloon->setArrow(edge);
    if (!content->sizeHint().isValid())
        content->setFixedSize(content->size());
    auto* layout = new QVBoxLayout(balloon->viewport());
    layout->setContentsMargins({});
    layout->addWidget(content);
    content->show();
    return balloon;
}

QSize PopoverBalloon::sizeForContent(const QSize& contentSize, RectEdge edge)
{
    return contentSize.expandedTo({0, 0}).grownBy(arrowStrip(edge) + borderWidth);
}

void PopoverBalloon::setArrow(RectEdge edge, std::optional<double> position)
{
    m_edge = edge;
    m_arrowPosition = position;
    layOut();
    update();
}

void PopoverBalloon::setArrowShown(bool shown)
{
    m_isArrowShown = shown;
    update();
}

void PopoverBalloon::setBackgroundColor(const std::optional<Color>& color)
{
    m_backgroundColor = color;
    static_cast<BalloonViewport*>(m_viewport)->setOpaque(isOpaque(fillColor()));
    update();
}

QSize PopoverBalloon::sizeHint() const
{
    return sizeForContent(m_viewport->sizeHint(), m_edge);
}

QRect PopoverBalloon::body() const
{
    return rect() - arrowStrip(m_edge);
}

QPainterPath PopoverBalloon::outline() const
{
    return outline(0);
}

QPainterPath PopoverBalloon::outline(double distance) const
{
    // Drawn with the arrow below, then turned to its side.
    const QSizeF size = isSideways(m_edge) ? this->size().transposed() : this->size();
    const QRectF box = inset(QRectF(0, 0, size.width(), size.height() - arrowDepth), distance);
    const double radius = std::max(0.0, std::min({cornerRadius - distance, box.width() / 2, box.height() / 2}));
    const double half = std::min<double>(arrowDepth, box.width() / 2 - radius);
    const double tip = std::max(box.left() + radius + half,
                                std::min(m_arrowPosition.value_or(size.width() / 2), box.right() - radius - half));

    QPainterPath path = balloonPath(box, radius, tip, m_isArrowShown ? QSizeF(2 * half, half) : QSizeF());
    if (m_edge == RectEdge::MinY || m_edge == RectEdge::MaxX)
        path = QTransform(1, 0, 0, -1, 0, size.height()).map(path);
    return isSideways(m_edge) ? QTransform(0, 1, 1, 0, 0, 0).map(path) : path;
}

void PopoverBalloon::layOut()
{
    m_viewport->setGeometry(body() - (QMargins() + borderWidth));
    m_viewport->setMask(roundedMask(m_viewport->rect(), cornerRadius));
    m_corners->setGeometry(rect());
    m_corners->setMask(cornerSquares(m_viewport->geometry(), int(std::ceil(cornerRadius))));
    m_corners->raise();
}

bool PopoverBalloon::event(QEvent* event)
{
    if (event->type() == QEvent::Resize)
        layOut();
    else if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

void PopoverBalloon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBalloon(painter);
}

// A floating surface of the palette, which stands apart from the window that it lies over.
Color PopoverBalloon::fillColor() const
{
    return m_backgroundColor.value_or(floatingSurfaceColor());
}

void PopoverBalloon::paintBalloon(QPainter& painter) const
{
    const QPainterPath path = outline(borderWidth / 2.0);
    fill(painter, path, fillColor());
    stroke(painter, path, rimColor(), borderWidth);
}

// The corners' own mask keeps this to the four corner squares.
void PopoverBalloon::paintCorners(QPainter& painter) const
{
    const QPainterPath path = outline(borderWidth / 2.0);
    fill(painter, path - roundedRectPath(m_viewport->geometry(), cornerRadius), fillColor());
    stroke(painter, path, rimColor(), borderWidth);
}

} // namespace vmk

#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <VelmoraKit/platform/graphics/Painting.h>

#include <QBoxLayout>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vmk {

namespace {

constexpr int arrowDepth = 10;
constexpr int borderWidth = 1;
constexpr double cornerRadius = 7;

Color rimColor()
{
    return Color::dynamic(Color::rgb8(186, 197, 205), Color::rgb8(80, 91, 100));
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
QRegion cornerSquares(const QRect& area, int radius)
{
    const QSize side(radius, radius);
    QRegion squares;
    for (const QPoint corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()}) {
        const QPoint origin(corner.x() == area.left() ? area.left() : area.right() + 1 - radius,
                            corner.y() == area.top() ? area.top() : area.bottom() + 1 - radius);
        squares += QRect(origin, side);
    }
    return squares;
}

// Every point that the rounding touches, so that the steps lie outside it, under the rim that is drawn over them.
QRegion roundedMask(const QRect& area, double radius)
{
    const int side = int(std::ceil(radius));
    const QRegion corners = cornerSquares(area, side);
    QRegion mask = QRegion(area) - corners;
    const QPainterPath rounded = roundedRectPath(area, radius);
    for (const QRect& square : corners) {
        for (int y = square.top(); y <= square.bottom(); ++y) {
            for (int x = square.left(); x <= square.right(); ++x) {
                if (rounded.intersects(QRectF(x, y, 1, 1)))
                    mask += QRect(x, y, 1, 1);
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
    static_cast<BalloonViewport*>(m_viewport)->setOpaque(isOpaque(windowBackgroundColor()));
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

void PopoverBalloon::setBackgroundColor(const std::optional<Color>& color)
{
    m_backgroundColor = color;
    static_cast<BalloonViewport*>(m_viewport)->setOpaque(isOpaque(color.value_or(windowBackgroundColor())));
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

    QPainterPath path = balloonPath(box, radius, tip, {2 * half, half});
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

void PopoverBalloon::paintBalloon(QPainter& painter) const
{
    const QPainterPath path = outline(borderWidth / 2.0);
    fill(painter, path, m_backgroundColor.value_or(windowBackgroundColor()));
    stroke(painter, path, rimColor(), borderWidth);
}

void PopoverBalloon::paintCorners(QPainter& painter) const
{
    painter.setClipRegion(cornerSquares(m_viewport->geometry(), int(std::ceil(cornerRadius))));
    const QPainterPath path = outline(borderWidth / 2.0);
    fill(painter, path - roundedRectPath(m_viewport->geometry(), cornerRadius),
         m_backgroundColor.value_or(windowBackgroundColor()));
    stroke(painter, path, rimColor(), borderWidth);
}

} // namespace vmk

/*
 * Draws a rounded body with a triangular arrow and supplies the measures by which the balloon is
 * sized and its content placed. The arrow takes a strip on one side: the size grows by its depth,
 * and the content frame shrinks by as much. Painting uses the same outline that callers can ask
 * for. That outline depends on the edge, the origin and the widget's place on the screen, so all
 * three have to be set first.
 */
#include <VelmoraKit/controls/popovers/VMCPopoverBackgroundView.h>

#include <VelmoraKit/platform/graphics/Painting.h>

#include <cmath>

namespace vmk {

namespace {

constexpr double margin = 1;

// Zero, negative numbers and NaN give 0, and 5000 gives 4096.
double saneLength(double length)
{
    constexpr double longest = 4096;
    return length > 0 ? std::min(length, longest) : 0;
}

} // namespace

VMCPopoverBackgroundView::VMCPopoverBackgroundView(QWidget* parent)
    : QWidget(parent)
{
}

void VMCPopoverBackgroundView::setPopoverEdge(RectEdge edge)
{
    m_popoverEdge = edge;
    update();
}

void VMCPopoverBackgroundView::setPopoverOrigin(const QRectF& rect)
{
    m_popoverOrigin = rect;
    update();
}

void VMCPopoverBackgroundView::setArrowWidth(float width)
{
    // Kept as given; only the size that is drawn gets limited.
    m_arrowWidth = width;
    setArrowSize({m_arrowWidth, m_arrowHeight});
}

void VMCPopoverBackgroundView::setArrowHeight(float height)
{
    m_arrowHeight = height;
    setArrowSize({m_arrowWidth, m_arrowHeight});
}

void VMCPopoverBackgroundView::setArrowSize(const QSizeF& size)
{
    m_arrowSize = {saneLength(size.width()), saneLength(size.height())};
    update();
}

void VMCPopoverBackgroundView::setCornerRadius(float radius)
{
    m_cornerRadius = float(saneLength(radius));
    update();
}

void VMCPopoverBackgroundView::setFillColor(const Color& color)
{
    m_fillColor = color;
    update();
}

void VMCPopoverBackgroundView::setArrowColor(const Color& color)
{
    m_arrowColor = color;
    update();
}

QSizeF VMCPopoverBackgroundView::sizeForBackgroundViewWithContentSize(const QSizeF& contentSize,
                                                                      RectEdge popoverEdge) const
{
    // Content of 200 by 100 with an arrow 12 deep needs 202 by 114 when the arrow is above or
    // below, and 214 by 102 when it is at the side.
    const QSizeF strip(0, m_arrowSize.height());
    return contentSize + QSizeF(2 * margin, 2 * margin) + (isSideways(popoverEdge) ? strip.transposed() : strip);
}

QRectF VMCPopoverBackgroundView::contentViewFrameForBackgroundFrame(const QRectF& frame, RectEdge popoverEdge) const
{
    // The strip comes off the side opposite the popover's edge. For MaxX, a frame of 214 by 102 at
    // the origin leaves 200 by 100 at (13, 1), which undoes the size computed above.
    const auto strip = [&](RectEdge edge) { return popoverEdge == edge ? m_arrowSize.height() : 0; };
    return inset(frame, margin)
        .adjusted(strip(RectEdge::MaxX), strip(RectEdge::MaxY), -strip(RectEdge::MinX), -strip(RectEdge::MinY));
}

QRectF VMCPopoverBackgroundView::body(const QRectF& frame) const
{
    // Goes by the edge that was set, so setPopoverEdge() must precede a request for that edge's
    // outline.
    return contentViewFrameForBackgroundFrame(frame, m_popoverEdge).toAlignedRect();
}

// With y upward, a QRectF's top() is its lower side and its bottom() the upper one.
QPolygonF VMCPopoverBackgroundView::arrow(RectEdge popoverEdge, const QRectF& frame) const
{
    if (!m_pointsAtOrigin)
        return {};
    const QRectF box = body(frame);
    const QRectF anchor = flipped(QRectF(mapFromGlobal(m_popoverOrigin.topLeft()), m_popoverOrigin.size()), height());
    const RectEdge side = arrowEdgeForPopoverEdge(popoverEdge);
    const bool sideways = isSideways(side);
    const double base = m_arrowSize.width();

    const double high = sideways ? box.bottom() : box.right();
    // The arrow aims at the middle of the stretch that body and anchor share: a body from 1 to 201
    // and an anchor from 51 to 111 give 81, and a base of 24 then runs from 69 to 93.
    const double middle = std::floor((sideways ? std::max(anchor.top(), box.top()) + std::min(anchor.bottom(), high)
                                               : std::max(anchor.left(), box.left()) + std::min(anchor.right(), high))
                                     / 2);
    double from = std::floor(middle - base / 2);
    double to = std::floor(middle + base / 2);
    const bool tooLow = from < m_cornerRadius;
    // On a side too short for the arrow, it keeps to the right or to the bottom.
    if (to > high - m_cornerRadius && !(sideways && tooLow)) {
        // Keeps the foot off the round corner: with a high of 201 and a radius of 3, a foot from
        // 179 to 203 moves to 174 to 198.
        to = high - m_cornerRadius;
        from = to - base;
    } else if (tooLow) {
        from = m_cornerRadius;
        to = from + base;
    }

    const bool outward = side == RectEdge::MaxX || side == RectEdge::MaxY;
    const QPointF corner = outward ? box.bottomRight() : box.topLeft();
    const double foot = sideways ? corner.x() : corner.y();
    const double tip = std::floor(foot + (outward ? 1 : -1) * m_arrowSize.height());
    const auto point = [&](double along, double out) { return sideways ? QPointF(out, along) : QPointF(along, out); };
    return QPolygonF({point(from, foot), point(std::floor((from + to) / 2), tip), point(to, foot)});
}

QPainterPath VMCPopoverBackgroundView::newPopoverPathForEdge(RectEdge popoverEdge, const QRectF& frame) const
{
    QPainterPath path = roundedRectPath(body(frame), m_cornerRadius);
    // Without an arrow the polygon is empty and the body alone remains.
    path.addPolygon(arrow(popoverEdge, frame));
    path.closeSubpath();
    return path;
}

QRectF VMCPopoverBackgroundView::popoverArrow() const
{
    return arrow(m_popoverEdge, rect()).boundingRect();
}

void VMCPopoverBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    flip(painter, height());
    const QPainterPath outline = newPopoverPathForEdge(m_popoverEdge, rect());
    fill(painter, outline, m_fillColor);
    if (m_arrowColor != m_fillColor) {
        // The whole outline is filled again within the arrow's bounds, so the arrow keeps its
        // exact shape.
        painter.setClipRect(popoverArrow());
        fill(painter, outline, m_arrowColor);
    }
}

} // namespace vmk

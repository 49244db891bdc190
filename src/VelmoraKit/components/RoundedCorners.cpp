/*
 * Rounds the corners of widgets, with or without borders, by means of a graphics effect. The
 * public functions at the end pick a shape and install a ClipEffect on the view. At each drawing
 * the effect takes the rendered widget as a pixmap, erases what lies outside the shape, and then
 * draws the borders if the shape has them.
 */
#include <VelmoraKit/components/RoundedCorners.h>

#include <VelmoraKit/components/Shapes.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QGraphicsEffect>
#include <QWidget>

#include <cmath>

namespace vmk {

namespace {

// The outline `distance` outside the edge of the content.
QPainterPath outline(const QRectF& rect, double cornerRadius, double distance)
{
    const CornerStyle style = std::isinf(cornerRadius) ? CornerStyle::Circular : CornerStyle::Continuous;
    // The radius grows with the distance, which keeps the curves concentric: a radius of 8 becomes
    // 9 at distance 1 and 7 at distance -1. An infinite radius stays infinite.
    return roundedRectPath(inset(rect, -distance), cornerRadius + distance, style);
}

class ClipEffect : public QGraphicsEffect {
public:
    using Shape = std::variant<VMKRoundedRectangle, BorderedRoundedRectangle>;

    // The view owns the effect and deletes its former one, so the last call wins: rounding the
    // left and then the right corners leaves only the right ones rounded.
    static void apply(QWidget* view, Shape shape) { view->setGraphicsEffect(new ClipEffect(view, std::move(shape))); }

    QRectF boundingRectFor(const QRectF& rect) const override
    {
        // Only the outer border reaches beyond the view. A width of 1.5 adds 2 on each side;
        // without this room it would be cut off.
        return borders() && borders()->width > 0 ? inset(rect, -std::ceil(borders()->width)) : rect;
    }

protected:
    void draw(QPainter* painter) override
    {
        const QRectF frame = m_view->rect();
        QPoint offset;
        QPixmap content = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
        if (content.isNull())
            return;
        {
            // A clip path would not be antialiased, so what lies outside the shape is erased instead.
            QPainterPath outside = rectPath(inset(frame, -1));
            // The shape inside the larger rectangle acts as a hole, so the fill covers only what
            // surrounds it.
            outside.addPath(std::visit([&](const auto& shape) { return shape.path(frame); }, m_shape));
            QPainter eraser(&content);
            // The pixmap begins at `offset`, while the path is in the view's coordinates.
            eraser.translate(-offset);
            // Only the opacity of the fill counts in this mode; half-covered pixels at the edge
            // are half erased, which smooths it.
            eraser.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            fill(eraser, outside, Color::black());
        }
        painter->drawPixmap(offset, content);
        // Comes after the erasing, which would otherwise remove the outer border.
        if (borders())
            borders()->drawBorders(*painter, frame, effectiveAppearance(m_view));
    }

private:
    ClipEffect(QWidget* view, Shape shape)
        : m_view(view)
        , m_shape(std::move(shape))
    {
    }

    const BorderedRoundedRectangle* borders() const { return std::get_if<BorderedRoundedRectangle>(&m_shape); }

    // Not owned; the view owns this effect and so outlives it.
    QWidget* const m_view;
    const Shape m_shape;
};

} // namespace

QPainterPath BorderedRoundedRectangle::path(const QRectF& rect) const
{
    return outline(rect, cornerRadius, 0);
}

void BorderedRoundedRectangle::drawBorders(QPainter& painter, const QRectF& rect, Appearance appearance) const
{
    // Also turns away NaN. A pen of width 0 would still draw a hairline in Qt.
    if (!(width > 0))
        return;
    const Color* color = std::get_if<Color>(&outerBorder);
    // A colour is resolved for the appearance; a gradient is used as it is.
    const QBrush brush = color ? color->toBrush(appearance) : QBrush(std::get<QGradient>(outerBorder));
    const PainterState state(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, hence half the width: a border of 4 runs along distance 2
    // and covers 0 to 4 outside the edge. The inner one mirrors it inside.
    painter.strokePath(outline(rect, cornerRadius, width / 2),
                       QPen(brush, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    if (innerBorderColor)
        stroke(painter, outline(rect, cornerRadius, -width / 2), innerBorderColor->resolved(appearance), width);
}

void leftRoundedCorners(QWidget* view, double radius)
{
    ClipEffect::apply(view, VMKRoundedRectangle({VMKRectCorner::topLeft, VMKRectCorner::bottomLeft}, radius));
}

void rightRoundedCorners(QWidget* view, double radius)
{
    ClipEffect::apply(view, VMKRoundedRectangle({VMKRectCorner::topRight, VMKRectCorner::bottomRight}, radius));
}

void borderedRoundedRectangle(QWidget* view, const BorderedRoundedRectangle::ShapeStyle& outerBorder,
                              const std::optional<Color>& innerBorderColor, double cornerRadius, double width)
{
    ClipEffect::apply(view, BorderedRoundedRectangle{outerBorder, innerBorderColor, cornerRadius, width});
}

} // namespace vmk

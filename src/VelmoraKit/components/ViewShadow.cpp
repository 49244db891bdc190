/*
 * Draws a shadow around a widget by means of a graphics effect. Without a shape, the widget's
 * rendered pixels cast the shadow; with one, the path casts it and the pixels need not be fetched.
 * Either way the shadow is painted first and the content after it.
 */
#include <VelmoraKit/components/ViewShadow.h>

#include <VelmoraKit/platform/graphics/Painting.h>

#include <QGraphicsEffect>
#include <QWidget>

namespace vmk {

namespace {

using Shape = std::function<QPainterPath(const QRectF&)>;

class ShadowEffect : public QGraphicsEffect {
public:
    ShadowEffect(QWidget* view, const Shadow& shadow, Shape shape)
        : m_view(view)
        , m_shadow(withDownwardOffset(shadow))
        , m_shape(std::move(shape))
    {
    }

    QRectF boundingRectFor(const QRectF& rect) const override
    {
        constexpr double largestReach = 400;
        const auto reach = [&](double offset) {
            // Without a shape, a blur radius of 4 and an offset of 3 reach 3 + 2 * 4 = 11 on both
            // sides. The limit keeps a huge blur from growing the effect's area without end.
            const double distance =
                m_shape ? 2 * m_shadow.shadowBlurRadius : std::abs(offset) + 2 * m_shadow.shadowBlurRadius;
            return distance > 0 ? std::ceil(std::min(distance, largestReach)) : 0;
        };
        return inset(rect, -reach(m_shadow.shadowOffset.width()), -reach(m_shadow.shadowOffset.height()));
    }

protected:
    void draw(QPainter* painter) override
    {
        Shadow shadow = m_shadow;
        // The colour is resolved at each drawing, so it follows the appearance that the view has
        // then.
        shadow.shadowColor = shadow.shadowColor.value_or(Color()).resolved(effectiveAppearance(m_view));
        if (m_shape) {
            drawOutside(*painter, m_shape(m_view->rect()), shadow);
            drawSource(painter);
            return;
        }
        QPoint offset;
        const QPixmap content = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
        drawShadow(*painter, content.toImage(), offset, shadow);
        painter->drawPixmap(offset, content);
    }

private:
    void drawOutside(QPainter& painter, const QPainterPath& shape, const Shadow& shadow) const
    {
        // Under the odd-even rule, the default of QPainterPath, the shape is a hole in the larger
        // rectangle, so the clip lets through only what lies around it.
        QPainterPath outside = rectPath(boundingRectFor(m_view->rect()));
        outside.addPath(shape);
        const PainterState state(painter);
        painter.setClipPath(outside, Qt::IntersectClip);
        drawShadow(painter, shape, shadow);
    }

    QWidget* const m_view;
    const Shadow m_shadow;
    const Shape m_shape;
};

} // namespace

void shadow(QWidget* view, const std::optional<Shadow>& cast)
{
    shadow(view, cast, {});
}

void shadow(QWidget* view, const std::optional<Shadow>& cast, Shape shape)
{
    // The widget owns its effect: setting another, or null, deletes the one before.
    view->setGraphicsEffect(cast ? new ShadowEffect(view, *cast, std::move(shape)) : nullptr);
}

Shadow withDownwardOffset(Shadow shadow)
{
    shadow.shadowOffset.rheight() *= -1;
    return shadow;
}

} // namespace vmk

/*
 * Builds a balloon-shaped callout around a given widget. The content sits in a padded box, the box
 * in a callout that paints the balloon behind it, and nested layouts pass size changes of the
 * content outwards.
 */
#include <VelmoraKit/components/ArrowPopover.h>

#include <VelmoraKit/platform/graphics/Painting.h>
#include <VelmoraKit/platform/graphics/Shadow.h>

#include <QBoxLayout>
#include <QWidget>

namespace vmk {

namespace {

struct RectangleWithBottomArrow {
    double cornerRadius;
    double triangleHeight;
    double triangleWidth;

    QPainterPath path(const QRectF& rect) const
    {
        // The body gives up triangleHeight at the bottom: in a rectangle 100 high with an arrow of
        // 10, it ends at 90.
        return balloonPath(rect.adjusted(0, 0, 0, -triangleHeight), cornerRadius, rect.center().x(),
                           {triangleWidth, triangleHeight});
    }
};

class Callout : public QWidget {
public:
    Callout(const RectangleWithBottomArrow& shape, const Color& backgroundColor, QWidget* parent)
        : QWidget(parent)
        , m_shape(shape)
        , m_backgroundColor(backgroundColor)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Shadow shadow{Color::dynamic(Color::gray(0, 0.4), Color::gray(0, 0.8)), 8, {0, -1}};
        QPainter painter(this);
        // contentsRect() leaves out the margin set below, so the shadow has room within the
        // widget, beyond which painting is clipped.
        fill(painter, m_shape.path(contentsRect()), m_backgroundColor, shadow);
    }

private:
    const RectangleWithBottomArrow m_shape;
    const Color m_backgroundColor;
};

} // namespace

QWidget* vmkRectangleWithArrowPopover(QWidget* content, const Color& backgroundColor, double cornerRadius,
                                      double padding, std::optional<double> height, std::optional<double> width,
                                      double triangleHeight, double triangleWidth, QWidget* parent)
{
    auto* padded = new QWidget;
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(QMargins() + wholePoints(padding));
    paddedLayout->addWidget(content, 0, Qt::AlignCenter);
    // The fixed size includes the padding: a width of 200 with a padding of 10 leaves 180 for the
    // content.
    if (height)
        padded->setFixedHeight(wholePoints(*height));
    if (width)
        padded->setFixedWidth(wholePoints(*width));

    auto* callout = new Callout({cornerRadius, triangleHeight, triangleWidth}, backgroundColor, parent);
    callout->setContentsMargins(QMargins() + arrowPopoverShadowMargin);
    auto* stack = new QVBoxLayout(callout);
    // With a padding of 10 and an arrow of 8 the band is 14 high: 6 of balloon, then the arrow.
    stack->setContentsMargins(0, 0, 0, wholePoints(padding + triangleHeight / 2));
    // Keeps the callout at its layout's size hint, so the caller can move it but not resize it.
    stack->setSizeConstraint(QLayout::SetFixedSize);
    stack->addWidget(padded);
    return callout;
}

} // namespace vmk

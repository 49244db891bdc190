/*
 * Paints a colour well in one of its six styles and reports the size each style wants.
 * paintEvent() picks the renderer, gives it either the inset working rectangle or the full bounds,
 * and then lays the invalid-colour cross and the focus ring over the result. The renderers share
 * paint() and castShadow(), and the squares and the popup chip also fillWithValue(); these settle
 * the checkerboard, the fading when disabled, the gradient and the shadow. Each renderer casts its
 * shadow first, so that the shape itself covers the middle of it.
 */
#include <VelmoraKit/picker/VMKColorWell.h>

#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QPainterPathStroker>

namespace vmk {

namespace {

constexpr int checkerboardWidth = 4;
constexpr double disabledAlpha = 0.5;
constexpr double halfFrame = strokedSquareLineWidth / 2;

} // namespace

Color VMKColorWell::colorWellInnerStrokeColor() const
{
    return palette::text_strong();
}

Color VMKColorWell::arrowColor() const
{
    return palette::text_strong();
}

Color VMKColorWell::colorWellBackgroundColor() const
{
    return palette::button_secondary_fill_base_stop();
}

Color VMKColorWell::colorWellOutlineColor() const
{
    return palette::border_weak();
}

QSize VMKColorWell::sizeHint() const
{
    switch (m_drawingStyle) {
    case VMKColorWellDrawingStyleT: return {66, 66};
    case VMKColorWellDrawingStylePopup: return {62, 28};
    default: return {42, 42};
    }
}

void VMKColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF working = prepareToRender(rect());
    switch (m_drawingStyle) {
    case VMKColorWellDrawingStyleRing: renderRing(painter, working); break;
    case VMKColorWellDrawingStyleT: renderT(painter); break;
    case VMKColorWellDrawingStyleCircle: renderCircle(painter, working); break;
    case VMKColorWellDrawingStyleFilledSquare: renderFilledSquare(painter, working); break;
    case VMKColorWellDrawingStyleStrokedSquare: renderStrokedSquare(painter, working); break;
    case VMKColorWellDrawingStylePopup: drawColorWellPopupInRect(painter, rect()); break;
    default: break;
    }
    // The cross and the focus ring use the full bounds and come after the style, so that no fill
    // hides them.
    if (!colorIsValid())
        renderInvalidColorIndicatorInRect(painter, rect());
    drawFocusRing(painter, this, rect(), 4);
}

QRectF VMKColorWell::prepareToRender(const QRectF& bounds) const
{
    // A sixth comes off each side, which leaves two thirds of each dimension: 42 by 42 becomes 28
    // by 28 at (7, 7). The margin leaves room for the shadow and the outlines.
    return inset(bounds, bounds.width() / 6, bounds.height() / 6);
}

Shadow VMKColorWell::buildShadow() const
{
    return {Color::gray(0, 0.8), 4, {0, -2.2}};
}

Color VMKColorWell::paint() const
{
    const Color color = validatedColor();
    // A fully clear colour would paint nothing, so a checkerboard stands in for it. This is tested
    // before the fading below, since a disabled clear well is told apart by its darker pattern and
    // not by alpha.
    if (color.alpha() == 0)
        return isEnabled() ? themedCheckerboardPatternWithWidth(checkerboardWidth)
                           : darkCheckerboardPatternWithWidth(checkerboardWidth);
    return isEnabled() ? color : color.withAlpha(disabledAlpha);
}

void VMKColorWell::castShadow(QPainter& painter, const QPainterPath& shape) const
{
    if (m_hasShadow)
        drawShadow(painter, shape, buildShadow());
}

void VMKColorWell::addStrokeToPath(QPainter& painter, const QPainterPath& path, float lineWidth) const
{
    stroke(painter, path, palette::text_strong(), lineWidth);
}

// The gradient over a checkerboard; where there is none to show, the paint.
void VMKColorWell::fillWithValue(QPainter& painter, const QPainterPath& shape) const
{
    // A solid gradient counts as plain when the well is disabled or its colour is clear, because
    // paint() already has the faded colour and the checkerboard for those cases. A marker takes
    // the paint whatever the gradient holds.
    const bool isPlain =
        !m_gradient || m_gradient->colors.isEmpty()
        || (m_gradient->style == VMKGradientStyle::solid && (!isEnabled() || validatedColor().alpha() == 0));
    if (m_marker || isPlain)
        return fill(painter, shape, paint());

    // The opacity must not reach what is painted next, such as the stroke round the popup's chip,
    // so it is changed within a saved painter state.
    const PainterState state(painter);
    painter.setOpacity(isEnabled() ? 1 : disabledAlpha);
    m_gradient->drawInPath(painter, shape, true);
}

void VMKColorWell::renderRing(QPainter& painter, const QRectF& rect) const
{
    constexpr float ringWidth = 8;
    // A pen paints to both sides of its path, so the path runs half a ring width inside the
    // rectangle. In a 28 by 28 rectangle the path is 20 across, and the ring reaches from 12 to
    // 28.
    const QPainterPath middle = ellipsePath(inset(rect, ringWidth / 2));
    QPainterPathStroker stroker;
    // One unit wider than the coloured ring drawn last, so half a unit of the outline stays
    // visible along both the outer and the inner edge. The shadow is cast from the same wider
    // shape.
    stroker.setWidth(ringWidth + 1);
    castShadow(painter, stroker.createStroke(middle));
    addStrokeToPath(painter, middle, ringWidth + 1);
    stroke(painter, middle, paint(), ringWidth);
}

void VMKColorWell::renderT(QPainter& painter) const
{
    QFont font("Times");
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(60);
    QPainterPath letter;
    // addText() takes the left end of the baseline. The point is measured from the bottom edge and
    // flipped, so in a well 66 high the baseline lies at y 54.
    letter.addText(flipped(QPointF(13, 12), height()), font, "T");
    castShadow(painter, letter);
    fill(painter, letter, paint());
}

void VMKColorWell::renderCircle(QPainter& painter, const QRectF& rect) const
{
    const QPainterPath circle = ellipsePath(rect);
    castShadow(painter, circle);
    // The stroke is centred on the circle's edge and the fill then covers its inner half, which
    // leaves an outline of 0.5 outside. Filling first would let the outline eat into the colour.
    addStrokeToPath(painter, circle, 1);
    fill(painter, circle, paint());
    if (m_hasGradient)
        gradientForColor(validatedColor()).drawInPath(painter, circle);
}

// Serves both square styles, which differ only in the path they pass. With m_hasGradient the
// shading made from the colour takes the place of the value; otherwise fillWithValue() may show
// the well's own gradient.
void VMKColorWell::renderSquare(QPainter& painter, const QPainterPath& shape) const
{
    castShadow(painter, shape);
    addStrokeToPath(painter, shape, 1.5);
    if (m_hasGradient)
        gradientForColor(validatedColor()).drawInPath(painter, shape);
    else
        fillWithValue(painter, shape);
}

void VMKColorWell::renderFilledSquare(QPainter& painter, const QRectF& rect) const
{
    // A negative inset enlarges the rectangle, so the filled square has the same outer edge as the
    // stroked one.
    renderSquare(painter, rectPath(inset(rect, -halfFrame)));
}

void VMKColorWell::renderStrokedSquare(QPainter& painter, const QRectF& rect) const
{
    QPainterPath frame = rectPath(inset(rect, -halfFrame));
    // The second rectangle cuts a hole, since a QPainterPath fills by the odd-even rule unless
    // told otherwise. What is left is a frame centred on the edge of the working rectangle, and
    // the outline follows both of its borders.
    frame.addRect(inset(rect, halfFrame));
    renderSquare(painter, frame);
}

void VMKColorWell::drawColorWellPopupInRect(QPainter& painter, const QRectF& bounds) const
{
    // At the size hint of 62 by 28 the button is 56 by 22 at (3, 3), the chip 36 by 16 at (6, 6),
    // and the arrow gets the 17 by 22 that remain from x 42 to the button's right edge.
    const QRectF button = inset(bounds, 3);
    const QRectF chip = alignFrameToNearestPixel(prepareToRenderColor(button));
    renderControlBackgroundInRect(painter, button);
    renderColorInRect(painter, chip);
    renderArrowInRect(painter, alignFrameToNearestPixel({QPointF(chip.right(), button.top()), button.bottomRight()}));
}

void VMKColorWell::renderControlBackgroundInRect(QPainter& painter, const QRectF& rect) const
{
    fill(painter, roundedRectPath(rect, 3), colorWellBackgroundColor(), theme().defaultButtonShadow());
}

QRectF VMKColorWell::prepareToRenderColor(const QRectF& rect) const
{
    // A quarter of the button's width is kept for the arrow, on top of the margin of 3 on each
    // side.
    return rect.adjusted(3, 3, -3 - rect.width() / 4, -3);
}

void VMKColorWell::renderColorInRect(QPainter& painter, const QRectF& rect) const
{
    // Widens the aligned chip by half a unit at the left, top and bottom and by 2.5 towards the
    // arrow. A chip at (6, 6) of 36 by 16 gives a path from 5.5 to 44.5 across and 5.5 to 22.5
    // down, with its edges on half pixels.
    const QPainterPath chip = roundedRectPath(rect.adjusted(-0.5, -0.5, 2.5, 0.5), 1);
    castShadow(painter, chip);
    fillWithValue(painter, chip);
    stroke(painter, chip, colorWellInnerStrokeColor());
}

void VMKColorWell::renderArrowInRect(QPainter& painter, const QRectF& rect) const
{
    // For the 17 by 22 rectangle at (42, 3) the centre (50.5, 14) moves to (51.5, 13.75), so the
    // triangle spans 48.5 to 54.5 across and 11.5 to 16 down.
    const QRectF box = centered({6, 4.5}, rect.center() + QPointF(1, -0.25));
    QPainterPath arrow;
    arrow.addPolygon(QPolygonF({box.topLeft(), box.topRight(), QPointF(box.center().x(), box.bottom())}));
    fill(painter, arrow, arrowColor());
}

void VMKColorWell::renderInvalidColorIndicatorInRect(QPainter& painter, const QRectF& bounds) const
{
    stroke(painter, crossPath(inset(bounds, 2)), Color::gray(2.0 / 3), 2);
}

QRectF VMKColorWell::alignFrameToNearestPixel(const QRectF& frame)
{
    // Position and size are rounded separately, not the right and bottom edges: x 0.5 with width
    // 10.5 becomes 1 and 11, so the frame ends at 12.
    const auto align = [](double value) { return std::trunc(value + 0.5); };
    return {align(frame.x()), align(frame.y()), align(frame.width()), align(frame.height())};
}

} // namespace vmk

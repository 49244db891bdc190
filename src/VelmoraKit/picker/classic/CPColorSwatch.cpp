/*
 * Draws one colour as a rounded button and tells a delegate its index when it is pressed or is to
 * be deleted. Mouse presses and the button's clicked signal meet in report(), which stays silent
 * without a colour or a delegate. paintEvent() leaves the choice of fill to drawColorWithRect(),
 * which a subclass can replace.
 */
#include <VelmoraKit/picker/classic/CPColorSwatch.h>

#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/picker/parts/ColorShading.h>
#include <VelmoraKit/picker/parts/DeleteMenu_p.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QMouseEvent>

namespace vmk {

namespace {

constexpr double cornerRadius = 2;

} // namespace

CPColorSwatch::CPColorSwatch(QWidget* parent)
    : QAbstractButton(parent)
    , m_swatchColor(randomColor())
{
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, &CPColorSwatch::report);
}

void CPColorSwatch::setSwatchColor(const std::optional<Color>& color)
{
    m_swatchColor = color;
    if (color) {
        setToolTip(colorToolTip(*color));
        // Both, so that a reader hears of the change of each.
        setAccessibleName(toolTip());
        setAccessibleDescription(toolTip());
    }
    update();
}

void CPColorSwatch::setHasGradient(bool on)
{
    m_hasGradient = on;
    update();
}

void CPColorSwatch::setDrawAsTransparent(bool on)
{
    m_drawAsTransparent = on;
    update();
}

void CPColorSwatch::report()
{
    if (m_swatchColor && m_delegate)
        m_delegate->colorSwatchSelected(m_swatchIndex);
}

void CPColorSwatch::deleteItem()
{
    if (m_delegate)
        m_delegate->colorSwatchDeleted(m_swatchIndex);
}

// The base class is not called, so a mouse press causes no clicked signal and the index is
// reported once. The signal still serves the keyboard and click().
void CPColorSwatch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        report();
}

void CPColorSwatch::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_delegate && m_delegate->canDeleteColorSwatches())
        showDeleteMenu(this, event->globalPos(), [this] { deleteItem(); });
}

void CPColorSwatch::paintEvent(QPaintEvent*)
{
    if (!m_swatchColor)
        return;
    QPainter painter(this);
    // The face of an 18-pixel swatch runs from 0.5 to 17.5, so a one-pixel line along its edge
    // covers whole pixels.
    const QRectF face = inset(rect(), 0.5);
    drawColorWithRect(painter, face);
    stroke(painter, roundedRectPath(face, cornerRadius), palette::border_weak());
    drawFocusRing(painter, this, rect(), cornerRadius);
}

void CPColorSwatch::drawColorWithRect(QPainter& painter, const QRectF& rect) const
{
    const QPainterPath face = roundedRectPath(rect, cornerRadius);
    const Color color = m_swatchColor.value_or(Color());
    // Shading comes first, so a swatch with a gradient ignores the transparent mark. The
    // checkerboard also stands in for a colour with alpha 0, while one with alpha 0.5 is filled as
    // it is.
    if (m_hasGradient)
        gradientForColor(color).drawInPath(painter, face);
    else
        fill(painter, face, m_drawAsTransparent || color.alpha() == 0 ? themedCheckerboardPatternWithWidth(4) : color);
}

} // namespace vmk

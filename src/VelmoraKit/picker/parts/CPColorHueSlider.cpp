/*
 * Maps a value from 0 to 1 onto a QSlider's whole positions, and paints it as a bar with a round
 * knob. The slider hands its rectangle, orientation and value to its cell, which does the
 * measuring and painting. Painting and mouse tracking share knobRect(), so a knob that is dragged
 * stays under the pointer. Mouse and assistive technology go through setValue() and emit
 * valueChanged(), while setDoubleValue() mutes it.
 */
#include <VelmoraKit/picker/parts/CPColorHueSlider.h>

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/fields/AccessibleSlider_p.h>
#include <VelmoraKit/picker/parts/CPUtilities.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <VelmoraKit/platform/core/Strings.h>

#include <QMouseEvent>

namespace vmk {

namespace {

// Fine enough for every colour of 8 bits to keep its hue.
constexpr int positions = 10000;
constexpr double knobShadowDrop = 2;
constexpr double verticalBarInset = 2;

double positiveOr(double value, double fallback)
{
    return value > 0 ? value : fallback;
}

} // namespace

QSize CPColorHueSliderCell::sizeHint(Qt::Orientation orientation) const
{
    // Room for the shadow on both sides keeps the knob centred: 11 + 2 * 2 = 15 across by default.
    const double across = effectiveKnobSize() + 2 * knobShadowDrop;
    const double along = positiveOr(length, 126);
    return (orientation == Qt::Vertical ? QSizeF(across, along + 2 * verticalBarInset) : QSizeF(along, across))
        .toSize();
}

QRectF CPColorHueSliderCell::barRect(const QRectF& bounds, Qt::Orientation orientation) const
{
    const double across = positiveOr(thickness, 4);
    if (orientation == Qt::Horizontal)
        return centered({bounds.width(), across}, bounds.center());
    return {bounds.center().x() - (across + 1) / 2, bounds.y() + verticalBarInset, across + 1, positiveOr(length, 126)};
}

QRectF CPColorHueSliderCell::knobRect(const QRectF& bounds, Qt::Orientation orientation, double value) const
{
    // The knob stays wholly inside: 11 wide in 126, its left edge runs from 0 to 115. As y grows
    // downward, a vertical knob takes 1 - value to start at the bottom.
    const double side = effectiveKnobSize();
    QRectF knob = centered({side, side}, bounds.center());
    if (orientation == Qt::Horizontal)
        knob.moveLeft(bounds.x() + value * (bounds.width() - side));
    else
        knob.moveTop(bounds.y() + (1 - value) * (bounds.height() - side));
    return knob;
}

namespace {

QRectF knobEdge(const QRectF& rect, bool isBare)
{
    return inset(rect, isBare ? 0 : 0.5);
}

// The ring's middle line, which the fill takes inside it.
QPainterPath knobFace(const QRectF& rect, bool isBare)
{
    // For a bare knob of 11 this line has a diameter of 7. The ring's stroke of 4 covers from 11
    // down to 3, and the fill, painted later, hides its inner half, so a ring 2 wide shows.
    return ellipsePath(inset(knobEdge(rect, isBare), 2));
}

void drawKnobRing(QPainter& painter, const QRectF& rect, const Color& ringColor, bool isBare, Appearance appearance)
{
    if (!isBare)
        stroke(painter, ellipsePath(knobEdge(rect, isBare)), Color::gray(0.5), 0.5);
    stroke(painter, knobFace(rect, isBare), ringColor.resolved(appearance), 4);
}

// The ring stays the same while the knob moves and takes on each hue, so it is rendered once; stroking it anew at
// each step would cost more than all the rest of the knob.
Image knobRing(double side, const Color& ringColor, bool isBare)
{
    // One entry serves all sliders. Those with different rings replace each other's, which costs
    // time but still draws the right ring.
    static struct {
        double side = 0;
        Color color;
        bool isBare = false;
        Image image;
    } last;
    // Whatever drawKnobRing() depends on must be compared here, or a stale ring is drawn. The
    // appearance is handed in at drawing instead.
    if (!last.image || last.side != side || last.isBare != isBare || !(last.color == ringColor)) {
        last = {side, ringColor, isBare,
                Image({side, side}, [=](QPainter& painter, const QRectF& rect, Appearance appearance) {
                    drawKnobRing(painter, rect, ringColor, isBare, appearance);
                })};
    }
    return last.image;
}

} // namespace

Color CPColorHueSliderCell::ringColor() const
{
    return isBareKnob() ? Color::white() : knobColor.value_or(Color::black());
}

bool CPColorHueSliderCell::isBareKnob() const
{
    return theme().themeKey() == "Reelmark";
}

Image CPColorHueSliderCell::knobImage(double value) const
{
    const bool isBare = isBareKnob();
    const Color ring = ringColor();
    const Color fillColor = knobFillColor.value_or(Color::hsb(value, 1, 1));
    const QSizeF size(effectiveKnobSize(), effectiveKnobSize());
    return {size, [=](QPainter& painter, const QRectF& rect, Appearance appearance) {
                drawKnobRing(painter, rect, ring, isBare, appearance);
                fill(painter, knobFace(rect, isBare), fillColor.resolved(appearance));
            }};
}

void CPColorHueSliderCell::drawBarInside(QPainter& painter, const QRectF& bounds, Qt::Orientation orientation) const
{
    const char* spectrum = orientation == Qt::Vertical ? "hue.slider.back" : "hue.slider.horizontal";
    (barImage ? barImage : CPUtilities::imageFromBundle(spectrum)).draw(painter, barRect(bounds, orientation));
}

void CPColorHueSliderCell::drawKnob(QPainter& painter, const QRectF& rect, double value) const
{
    fill(painter, ellipsePath(inset(rect, 1).translated(0, knobShadowDrop)), Color::gray(0, 0.1));
    const bool isBare = isBareKnob();
    knobRing(effectiveKnobSize(), ringColor(), isBare).draw(painter, rect);
    fill(painter, knobFace(rect, isBare), knobFillColor.value_or(Color::hsb(value, 1, 1)));
}

namespace {

// Reads the slider in the unit that the user sees, where Qt's own would read its positions.
QAccessibleInterface* makeAccessible(const QString&, QObject* object)
{
    auto* slider = qobject_cast<CPColorHueSlider*>(object);
    if (!slider)
        return nullptr;
    // Position 3333 is 119.988 degrees and reads as 120; setting 180 gives 180 / 360 * 10000 =
    // 5000.
    return accessibleSlider(
        slider,
        {.value = [slider] { return double(qRound64(slider->doubleValue() * slider->spokenTop())); },
         .minimum = [] { return 0.0; },
         .maximum = [slider] { return slider->spokenTop(); },
         .text = [slider] { return slider->spokenValue(); },
         .set = [slider](double value) { slider->setValue(qRound(value / slider->spokenTop() * slider->maximum())); }});
}

} // namespace

CPColorHueSlider::CPColorHueSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
    //: How assistive technology reads a hue slider's value
    , m_spokenFormat(VMKit::tr("%lld°"))
{
    QAccessible::installFactory(makeAccessible);
    setRange(0, positions);
    // One percent, or 3.6 degrees of hue, for an arrow key, and ten percent for a page.
    setSingleStep(positions / 100);
    setPageStep(positions / 10);
    // isBareKnob() asks for the theme at each painting, so a repaint is enough.
    observeTheme(this, [this] { update(); });
}

void CPColorHueSlider::setSpokenScale(double top, const QString& format)
{
    // The accessible setter divides by it, so it must stay above 0.
    m_spokenTop = top > 0 ? top : 1;
    m_spokenFormat = format;
}

QString CPColorHueSlider::spokenValue() const
{
    return formatted(m_spokenFormat, qRound64(doubleValue() * m_spokenTop));
}

void CPColorHueSlider::setCell(const CPColorHueSliderCell& cell)
{
    // Taken before m_cell changes, since sizeHint() reads it. A cell that differs only in colour
    // then asks for no new layout.
    const QSize oldHint = sizeHint();
    m_cell = cell;
    if (sizeHint() != oldHint)
        updateGeometry();
    update();
}

int CPColorHueSlider::position(double value) const
{
    // NaN and what is below 0 give 0. The upper bound comes before the rounding, so a huge value
    // can't overflow an int.
    return value > 0 ? qRound(std::min(value, 1.0) * maximum()) : 0;
}

void CPColorHueSlider::setDoubleValue(double value)
{
    // Blocks signals until the return. QSlider's repaint doesn't depend on a signal, so the knob
    // still moves.
    const QSignalBlocker quiet(this);
    setValue(position(value));
}

void CPColorHueSlider::track(QMouseEvent* event)
{
    // A move event has no button() of its own, so the held buttons are asked.
    if (!(event->buttons() & Qt::LeftButton))
        return event->ignore();
    // Projects the pointer onto the path of the knob's centre, which serves both orientations. In
    // a width of 126 the path starts at 5.5 and is 115 long, so a pointer at 63 gives 57.5 / 115 =
    // 0.5.
    const QPointF start = m_cell.knobRect(rect(), orientation(), 0).center();
    const QPointF travel = m_cell.knobRect(rect(), orientation(), 1).center() - start;
    // The path has no length where the slider is just as long as its knob, and there would be
    // nothing to divide by.
    if (!travel.isNull())
        setValue(
            position(QPointF::dotProduct(event->position() - start, travel) / QPointF::dotProduct(travel, travel)));
}

void CPColorHueSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF knob = m_cell.knobRect(rect(), orientation(), doubleValue());
    m_cell.drawBarInside(painter, rect(), orientation());
    m_cell.drawKnob(painter, knob, doubleValue());
    drawFocusRing(painter, this, knob, knob.width() / 2);
}

} // namespace vmk

/*
 * Draws a ring whose coloured arc is the unused share of a value. Changes of the value go through
 * setCurrentValue(), whether they come from a caller, from the controller's progress against its
 * total, or from a binding. paintEvent() works out the geometry and colour from the stored fields
 * on each repaint.
 */
#include <VelmoraKit/controls/views/VMCCircularProgressView.h>

#include <VelmoraKit/platform/graphics/Painting.h>

#include <cmath>

namespace vmk {

namespace {

constexpr double warningAbove = 0.66;
constexpr double expiredAbove = 0.9;
constexpr double ringMargin = 2.5;
// With round ends, this leaves a dot of a ring that has run out.
constexpr double shortestSweep = 0.001;

} // namespace

VMCCircularProgressView::VMCCircularProgressView(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VMCCircularProgressView::setCurrentValue(double value)
{
    // Stores first and compares after, so setting the same value again neither repaints nor
    // signals. The value is kept as given; only paintEvent() limits it to the range from 0 to 1.
    if (std::exchange(m_currentValue, value) == value)
        return;
    update();
    Q_EMIT currentValueChanged(value);
}

void VMCCircularProgressView::setProgressColor(const std::optional<Color>& color)
{
    m_progressColor = color;
    update();
}

void VMCCircularProgressView::setWarningColor(const std::optional<Color>& color)
{
    m_warningColor = color;
    update();
}

void VMCCircularProgressView::setExpiredColor(const std::optional<Color>& color)
{
    m_expiredColor = color;
    update();
}

void VMCCircularProgressView::setShowBackground(bool show)
{
    m_showBackground = show;
    update();
}

void VMCCircularProgressView::setProgressBarWidthPercentage(double fraction)
{
    m_progressBarWidthPercentage = fraction;
    update();
}

Color VMCCircularProgressView::colorFor(double value) const
{
    // Each limit belongs to the lower band: 0.66 still has the progress colour and 0.9 the warning
    // colour. What is not a number fails both tests and gets the expired colour, in line with
    // being drawn as all used.
    if (value <= warningAbove)
        return m_progressColor.value_or(Color::genericRGB8(56, 220, 77));
    if (value <= expiredAbove)
        return m_warningColor.value_or(Color::genericRGB8(254, 217, 78));
    return m_expiredColor.value_or(Color::genericRGB8(212, 98, 94));
}

void VMCCircularProgressView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_showBackground)
        fill(painter, ellipsePath(rect()), Color::white());

    const double used = std::isnan(m_currentValue) ? 1 : std::clamp(m_currentValue, 0.0, 1.0);
    const double lineWidth = width() * m_progressBarWidthPercentage;
    // A stroke lies half on each side of its path, hence half the line width. At 48 pixels and
    // 0.05 the line is 2.4 wide and the inset 1.2 + 2.5 = 3.7.
    const QRectF ring = inset(rect(), lineWidth / 2 + ringMargin);
    if (!(lineWidth > 0) || !ring.isValid())
        return;
    const Color color = fetchColor();
    // An unused ring is a closed oval, with no track and no line ends at the top.
    if (used == 0)
        return stroke(painter, ellipsePath(ring), color, lineWidth);
    const Color track = m_showBackground ? Color::gray(0.7, 1, ColorSpace::GenericGray) : Color::gray(0, 0.8);
    stroke(painter, ellipsePath(ring), track, lineWidth);

    // What is left ends at the top. It lies on the track's own oval, so the two agree at any size.
    QPainterPath arc;
    arc.arcMoveTo(ring, 90);
    // Qt counts angles anticlockwise from three o'clock, so 90 is the top. With 0.25 used, the arc
    // sweeps 270 degrees and leaves the quarter from twelve to three open; the gap grows
    // clockwise.
    arc.arcTo(ring, 90, std::max(360 * (1 - used), shortestSweep));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(
        arc, QPen(color.toBrush(this), lineWidth, Qt::SolidLine, m_showBackground ? Qt::FlatCap : Qt::RoundCap));

    if (!m_showBackground && used >= expiredAbove)
        fill(painter, ellipsePath(inset(ring, lineWidth / 2)), colorFor(1).withAlpha(0.15));
}

void VMCCircularProgressViewController::setProgress(double progress)
{
    // A total of 0 counts as all used, which avoids the division. With the default total of 30, a
    // progress of 12 gives 0.4.
    if (std::exchange(m_progress, progress) != progress)
        setCurrentValue(m_total != 0 ? progress / m_total : 1);
}

CircularProgressViewRepresentable::CircularProgressViewRepresentable(const Binding<double>& currentValue,
                                                                     bool showBackground, const Color& warningColor,
                                                                     const Color& expiredColor,
                                                                     const Color& progressColor, QWidget* parent)
    : VMCCircularProgressView(parent)
{
    setCurrentValue(currentValue.get());
    setShowBackground(showBackground);
    setWarningColor(warningColor);
    setExpiredColor(expiredColor);
    setProgressColor(progressColor);
    currentValue.subscribe(this, [this](double value) { setCurrentValue(value); });
}

} // namespace vmk

/*
 * Draws a row of evenly spread dots with one highlighted. The setters store a value and schedule a
 * repaint, and those that change the preferred size also call updateGeometry(), so that a layout
 * asks sizeHint() again. Painting takes the place of each dot from dotRect(), which works from the
 * widget's current size.
 */
#include <VelmoraKit/controls/views/VMKDotControl.h>

#include <VelmoraKit/platform/graphics/Painting.h>

namespace vmk {

VMKDotControl::VMKDotControl(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void VMKDotControl::setSelectedDot(int index)
{
    // The member holds the new index before the signal goes out, and setting the same index again
    // emits nothing, which ends loops between bound properties.
    if (std::exchange(m_selectedDot, index) == index)
        return;
    update();
    Q_EMIT selectedDotChanged(index);
}

void VMKDotControl::setDotEnabledColor(const Color& color)
{
    m_dotEnabledColor = color;
    update();
}

void VMKDotControl::setDotDisabledColor(const Color& color)
{
    m_dotDisabledColor = color;
    update();
}

void VMKDotControl::setNumberOfDots(int count)
{
    m_numberOfDots = count;
    updateGeometry();
    update();
}

void VMKDotControl::setDotSize(double diameter)
{
    m_dotSize = diameter;
    updateGeometry();
    update();
}

void VMKDotControl::setSidePadding(double padding)
{
    m_sidePadding = padding;
    updateGeometry();
    update();
}

QRectF VMKDotControl::dotRect(int index) const
{
    // The distance between the left edges of the first and last dots. Width 100, padding 5 and
    // five dots of size 10 give 80, so a pitch of 20 and left edges at 5, 25, 45, 65 and 85. A
    // single dot gets pitch 0, which avoids dividing by zero.
    const double span = width() - 2 * m_sidePadding - m_dotSize;
    const double pitch = m_numberOfDots > 1 ? span / (m_numberOfDots - 1) : 0;
    return {m_sidePadding + index * pitch, (height() - m_dotSize) / 2, m_dotSize, m_dotSize};
}

QSize VMKDotControl::sizeHint() const
{
    // Three dots of size 10 take (2 * 3 - 1) * 10 = 50, plus the padding. The maximum keeps an
    // empty row from becoming negative.
    const double row = std::max(0.0, 2.0 * m_numberOfDots - 1) * m_dotSize;
    return {wholePoints(row + 2 * m_sidePadding), wholePoints(m_dotSize)};
}

void VMKDotControl::paintEvent(QPaintEvent*)
{
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(m_dotSize > 0) || !std::isfinite(m_dotSize + m_sidePadding))
        return;

    // Dots that lie closer than a pixel look the same with most of them left out, but never the selected one,
    // which goes last so that no neighbour covers it.
    const int stride = std::max(1, m_numberOfDots / (2 * width() + 1));
    QPainter painter(this);
    // A 64-bit index cannot overflow when the stride is added near the largest int. With 1000 dots
    // on 100 pixels the stride is 1000 / 201 = 4.
    for (qint64 index = 0; index < m_numberOfDots; index += stride) {
        if (index != m_selectedDot)
            fill(painter, ellipsePath(dotRect(int(index))), m_dotDisabledColor);
    }
    if (m_selectedDot >= 0 && m_selectedDot < m_numberOfDots)
        fill(painter, ellipsePath(dotRect(m_selectedDot)), m_dotEnabledColor);
}

} // namespace vmk

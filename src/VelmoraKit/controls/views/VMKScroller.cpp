/*
 * Switches a scroll bar between the application's style and a themed look of its own as the theme
 * changes. themeDidChange() installs or removes a private style that leaves out the arrow buttons.
 * While the theme has both scroll-bar colours, paintEvent() draws the slot and then the knob, at
 * rectangles asked of the style in force. Otherwise QScrollBar paints itself.
 */
#include <VelmoraKit/controls/views/VMKScroller.h>

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QCommonStyle>
#include <QStyleOptionSlider>

namespace vmk {

namespace {

constexpr int thickness = 15;
constexpr int shortestKnob = 26;
constexpr double knobInset = 2;

// The measures of a scroll bar without arrow buttons.
class ButtonlessStyle : public QCommonStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ScrollBarExtent: return thickness;
        case PM_ScrollBarSliderMin: return shortestKnob;
        // With -1 the knob does not snap back when the pointer strays far from the bar during a
        // drag.
        case PM_MaximumDragDistance: return -1;
        default: return QCommonStyle::pixelMetric(metric, option, widget);
        }
    }

    // Lays out a longer bar, whose buttons fall outside the widget.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar)
            return QCommonStyle::subControlRect(control, option, part, widget);

        // QCommonStyle reserves one button of the bar's thickness at each end. A vertical bar 200
        // high is therefore laid out as 230, which puts the groove at 15 to 215, and moving the
        // result back by 15 makes it 0 to 200, the whole widget.
        const QPoint button = bar->orientation == Qt::Horizontal ? QPoint(thickness, 0) : QPoint(0, thickness);
        QStyleOptionSlider longer = *bar;
        longer.rect.setBottomRight(bar->rect.bottomRight() + 2 * button);
        return QCommonStyle::subControlRect(control, &longer, part, widget).translated(-button);
    }
};

} // namespace

VMKScroller::VMKScroller(QWidget* parent)
    : VMKScroller(Qt::Vertical, parent)
{
}

VMKScroller::VMKScroller(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
    , m_themedStyle(new ButtonlessStyle)
{
    // setStyle() does not take ownership, so the scroller has to own the style itself.
    m_themedStyle->setParent(this);
    if (useCustomScrollbar())
        setAppearance(this, Appearance::Light);
    observeTheme(this, [this] { themeDidChange(); });
    // Takes on the theme already in force. Running it again under the same theme leaves the style
    // alone.
    themeDidChange();
}

bool VMKScroller::useCustomScrollbar()
{
    return theme().scrollbarColor() && theme().scrollbarHoverColor();
}

QRectF VMKScroller::knobRect() const
{
    const QStyleOptionSlider option = styleOption();
    const QRectF knob = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    // Only the sides across the bar are inset, so the knob keeps the length and position along the
    // bar that the style worked out.
    return isHorizontal() ? inset(knob, 0, knobInset) : inset(knob, knobInset, 0);
}

QRectF VMKScroller::knobSlotRect() const
{
    const QStyleOptionSlider option = styleOption();
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
}

bool VMKScroller::mouseIsOverScroller() const
{
    // The position alone would also match while another window covers the scroller; underMouse()
    // rules that out.
    return underMouse() && knobSlotRect().contains(mapFromGlobal(QCursor::pos()));
}

void VMKScroller::paintEvent(QPaintEvent* event)
{
    if (!useCustomScrollbar())
        return QScrollBar::paintEvent(event);

    QPainter painter(this);
    drawKnobSlot(painter);
    // With nothing to scroll, only the slot is drawn.
    if (maximum() > minimum())
        drawKnob(painter);
}

void VMKScroller::drawKnobSlot(QPainter& painter) const
{
    fill(painter, knobSlotRect(), theme().darkPanelColor());
}

void VMKScroller::drawKnob(QPainter& painter) const
{
    const QRectF knob = knobRect();
    const auto color = mouseIsOverScroller() ? theme().scrollbarHoverColor() : theme().scrollbarColor();
    // A radius of half the knob's thickness makes the ends semicircles. paintEvent() gets here
    // only when both colours are set; the fallback covers a call from elsewhere.
    fill(painter, roundedRectPath(knob, (isHorizontal() ? knob.height() : knob.width()) / 2), color.value_or(Color()));
}

void VMKScroller::themeDidChange()
{
    // Under a style sheet, style() does not tell which style was set.
    if (std::exchange(m_isThemed, useCustomScrollbar()) != useCustomScrollbar())
        setStyle(m_isThemed ? m_themedStyle : nullptr);
    if (m_isThemed) {
        // Makes Qt repaint when the pointer enters or leaves, without which the hover colour would
        // not follow the pointer.
        setAttribute(Qt::WA_Hover);
        setAttribute(Qt::WA_OpaquePaintEvent, false); // the slot's colour may be translucent
    }
    update();
}

QStyleOptionSlider VMKScroller::styleOption() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return option;
}

} // namespace vmk

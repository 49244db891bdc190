/*
 * Fills itself with one colour and passes that colour to the popover balloon around it, both when
 * the colour is set and when the view is shown, since it may have entered a balloon in between.
 */
#include <VelmoraKit/downloads/list/ColoredPopoverBackgroundView.h>

#include <VelmoraKit/platform/graphics/Painting.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

namespace vmk {

void ColoredPopoverBackgroundView::setBackgroundColor(const Color& color)
{
    m_backgroundColor = color;
    colorBalloon();
    update();
}

void ColoredPopoverBackgroundView::showEvent(QShowEvent*)
{
    colorBalloon();
}

void ColoredPopoverBackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fill(painter, rect(), m_backgroundColor);
}

void ColoredPopoverBackgroundView::colorBalloon()
{
    // A widget that is not a window has a parent, so the walk ends at the window at the latest.
    for (QWidget* widget = this; !widget->isWindow(); widget = widget->parentWidget()) {
        if (auto* balloon = qobject_cast<PopoverBalloon*>(widget->parentWidget()))
            return balloon->setBackgroundColor(m_backgroundColor);
    }
}

} // namespace vmk

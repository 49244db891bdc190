/*
 * Gives a scroll area a vertical bar that is nothing but a knob. The knob's rectangle is worked
 * out afresh from the bar's value, maximum and page step, and painting and dragging both rely on
 * it, so they agree on where the knob is.
 */
#include <VelmoraKit/picker/parts/SlimScrollArea_p.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QMouseEvent>
#include <QScrollBar>

namespace vmk {

namespace {

constexpr int shortestKnob = 24;

// Only a knob: a style's arrows and groove would not fit.
class SlimScrollBar : public QScrollBar {
public:
    QSize sizeHint() const override { return {8, shortestKnob}; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QRectF knob = knobRect();
        const double y = event->position().y();
        // A press on the knob keeps its distance from the knob's top, so the knob does not jump; a
        // press elsewhere brings the knob's middle to the pointer.
        m_grip = y >= knob.top() && y <= knob.bottom() ? y - knob.top() : knob.height() / 2;
        mouseMoveEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // The inverse of the position in knobRect(). With a height of 200, a page of 200 and a
        // maximum of 600, the knob is 50 long and travels 150, so a top at 75 means the value 300.
        const double travel = height() - knobRect().height();
        if (event->buttons() & Qt::LeftButton && travel > 0)
            setValue(qRound((event->position().y() - m_grip) / travel * maximum()));
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        fill(painter, roundedRectPath(inset(knobRect(), 2, 4), 2), palette::border_stronger());
    }

private:
    QRectF knobRect() const
    {
        const double length =
            std::max<double>(shortestKnob, double(height()) * pageStep() / std::max(1, maximum() + pageStep()));
        return {0, (height() - length) * value() / std::max(1, maximum()), double(width()), length};
    }

    double m_grip = 0;
};

} // namespace

SlimScrollArea::SlimScrollArea(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBar(new SlimScrollBar);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // What lies under the bar is only margin, so there is nothing to scroll to sideways.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { horizontalScrollBar()->setMaximum(0); });
    setWidget(content);
    // This has to follow setWidget(), which turns the content's background filling on.
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

} // namespace vmk

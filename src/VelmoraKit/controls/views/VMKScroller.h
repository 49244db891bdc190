#pragma once

#include <VelmoraKit/Export.h>

#include <QScrollBar>

class QStyleOptionSlider;

namespace vmk {

/// A scroll bar in the theme's colours: a round-ended knob in a plain slot. Under a theme that lacks either
/// scroll-bar colour it is the scroll bar of the application's style.
///
///     scrollArea->setVerticalScrollBar(new VMKScroller);
class VMK_EXPORT VMKScroller : public QScrollBar {
    Q_OBJECT

public:
    explicit VMKScroller(QWidget* parent = nullptr);
    explicit VMKScroller(Qt::Orientation orientation, QWidget* parent = nullptr);

    /// Whether the theme in force colours scroll bars.
    static bool useCustomScrollbar();
    /// A themed scroller always shows, also under a style whose scroll bars come and go.
    static bool isCompatibleWithOverlayScrollers() { return !useCustomScrollbar(); }

    /// By its shape; a square one is vertical.
    bool isHorizontal() const { return width() > height(); }
    QRectF knobRect() const;
    QRectF knobSlotRect() const;
    bool mouseIsOverScroller() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void drawKnobSlot(QPainter& painter) const;
    virtual void drawKnob(QPainter& painter) const;

private:
    void themeDidChange();
    QStyleOptionSlider styleOption() const;

    QStyle* m_themedStyle;
    bool m_isThemed = false;
};

} // namespace vmk

#pragma once

#include <VelmoraKit/platform/graphics/Color.h>
#include <VelmoraKit/platform/windows/Placement.h>

#include <QPainterPath>
#include <QWidget>

namespace vmk {

/// The rounded frame and the arrow that a Popover draws around its content. As a plain widget it shows
/// what a popover looks like without opening a window.
class VMK_EXPORT PopoverBalloon : public QWidget {
    Q_OBJECT

public:
    explicit PopoverBalloon(QWidget* parent = nullptr);

    /// A still balloon that owns `content` and keeps to its size hint, as if it sat on that edge of an anchor.
    static PopoverBalloon* around(QWidget* content, RectEdge edge = RectEdge::MinY, QWidget* parent = nullptr);
    static QSize sizeForContent(const QSize& contentSize, RectEdge edge);

    /// The parent for the content, which it clips to the rounded corners.
    QWidget* viewport() const { return m_viewport; }

    /// The arrow points at `position` along the balloon's side, as nearly as the corners allow; by default it is
    /// in the middle.
    void setArrow(RectEdge edge, std::optional<double> position = {});
    /// A balloon that has to lie over its anchor points at nothing: it keeps its size and loses its arrow.
    void setArrowShown(bool shown);
    bool isArrowShown() const { return m_isArrowShown; }
    /// Nothing gives the window colour of the appearance.
    void setBackgroundColor(const std::optional<Color>& color);

    QPainterPath outline() const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect body() const;
    QPainterPath outline(double distance) const;
    Color fillColor() const;
    void paintBalloon(QPainter& painter) const;
    void paintCorners(QPainter& painter) const;
    void layOut();

    QWidget* m_viewport;
    QWidget* m_corners;
    RectEdge m_edge = RectEdge::MinY;
    std::optional<double> m_arrowPosition;
    bool m_isArrowShown = true;
    std::optional<Color> m_backgroundColor;
};

} // namespace vmk

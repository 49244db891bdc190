#pragma once

#include <VelmoraKit/platform/graphics/Color.h>
#include <VelmoraKit/platform/windows/Placement.h>

#include <QPainterPath>
#include <QWidget>

namespace vmk {

/// The balloon of a VMCPopover: a rounded body with an arrow, and nothing around them.
/// Its frames and paths have y upward; popoverOrigin() alone is in Qt's screen coordinates.
class VMK_EXPORT VMCPopoverBackgroundView : public QWidget {
    Q_OBJECT

public:
    explicit VMCPopoverBackgroundView(QWidget* parent = nullptr);

    /// The side of the balloon that carries the arrow.
    static RectEdge arrowEdgeForPopoverEdge(RectEdge popoverEdge) { return opposite(popoverEdge); }
    virtual QSizeF sizeForBackgroundViewWithContentSize(const QSizeF& contentSize, RectEdge popoverEdge) const;
    virtual QRectF contentViewFrameForBackgroundFrame(const QRectF& frame, RectEdge popoverEdge) const;
    virtual QPainterPath newPopoverPathForEdge(RectEdge popoverEdge, const QRectF& frame) const;
    /// The bounds of the arrow as it is drawn now.
    QRectF popoverArrow() const;

    /// The side of the anchor on which the balloon sits.
    RectEdge popoverEdge() const { return m_popoverEdge; }
    void setPopoverEdge(RectEdge edge);
    /// The anchor, at which the arrow points.
    QRectF popoverOrigin() const { return m_popoverOrigin; }
    void setPopoverOrigin(const QRectF& rect);

    /// The arrow's base and depth. Setting either gives arrowSize(), which is what is drawn, both of them.
    float arrowWidth() const { return m_arrowWidth; }
    void setArrowWidth(float width);
    float arrowHeight() const { return m_arrowHeight; }
    void setArrowHeight(float height);
    QSizeF arrowSize() const { return m_arrowSize; }
    void setArrowSize(const QSizeF& size);
    float cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(float radius);

    Color fillColor() const { return m_fillColor; }
    void setFillColor(const Color& color);
    Color arrowColor() const { return m_arrowColor; }
    void setArrowColor(const Color& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class VMCPopover;

    QRectF body(const QRectF& frame) const;
    QPolygonF arrow(RectEdge popoverEdge, const QRectF& frame) const;

    RectEdge m_popoverEdge = RectEdge::MinX;
    QRectF m_popoverOrigin;
    float m_arrowWidth = 24;
    float m_arrowHeight = 12;
    QSizeF m_arrowSize{m_arrowWidth, m_arrowHeight};
    float m_cornerRadius = 3;
    Color m_fillColor = Color::white();
    Color m_arrowColor = Color::white();
    // A balloon that has to lie over its anchor points at nothing: it keeps its size and loses its arrow.
    bool m_pointsAtOrigin = true;
};

} // namespace vmk

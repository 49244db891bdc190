#pragma once

#include <VelmoraKit/platform/core/Weak.h>
#include <VelmoraKit/platform/graphics/Color.h>

#include <QImage>
#include <QWidget>

namespace vmk {

class VMK_EXPORT CPColorSelectionViewDelegate : public WeakTarget {
public:
    virtual void selectionPointChanged(const QPointF& point) = 0;
    /// See CPColorSelectionView::hueStep().
    virtual void adjustSliderFromScrollingEvent(const QWheelEvent&) {}
};

/// The square of one hue's saturations and brightnesses, with a cursor at the chosen one.
///
/// Its points have y upward: from (0, 0), black, to (width − 1, height − 1), the pure hue.
class VMK_EXPORT CPColorSelectionView : public QWidget {
    Q_OBJECT

public:
    explicit CPColorSelectionView(QWidget* parent = nullptr);

    /// How far a turn of the wheel moves the hue.
    static double hueStep(const QWheelEvent& event);

    void setDelegate(CPColorSelectionViewDelegate* delegate) { m_delegate = delegate; }

    bool bordered() const { return m_bordered; }
    void setBordered(bool bordered);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

    /// Shows the plane of the hue, from 0 to 1. The colour plays no part.
    void setBackgroundImageWithCurrentColor(const Color& color, double hue);

    QPointF selectionPoint() const { return m_selectionPoint; }
    void setSelectionPoint(const QPointF& point);
    /// Black leaves the cursor in its column.
    void setSelectionPointForCurrentColor(const Color& color);
    /// The opaque colour under the cursor.
    Color currentColorForHue(double hue) const;
    /// The nearest point of the square to a position in the widget.
    QPointF convertPointForSelection(const QPointF& position) const;

    QSize sizeHint() const override { return {230, 120}; }

protected:
    /// The arrows move the cursor a point, or ten with Shift, as a drag would.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class AccessibleColorSelection;

    QSizeF extent() const;
    void select(QMouseEvent* event);
    void moveSelection(const QPointF& point);

    Weak<CPColorSelectionViewDelegate> m_delegate;
    QPointF m_selectionPoint;
    double m_hue = 0;
    bool m_bordered = true;
    double m_cornerRadius = 0;
    // Whether the left button went down here: a drag or a release of a press elsewhere picks nothing.
    bool m_isTracking = false;
    // Whether the arrow last pressed moved the brightness, which assistive technology then reads as the value.
    bool m_readsBrightness = false;
    // The rounded shape's coverage, kept while the size and the radius stay.
    QImage m_coverage;
    double m_coverageRadius = 0;
};

} // namespace vmk

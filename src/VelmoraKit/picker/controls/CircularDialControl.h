#pragma once

#include <VelmoraKit/platform/core/Binding.h>

#include <QWidget>

namespace vmk {

/// A small dial for an angle in degrees: 0 points up, and it grows clockwise.
///
/// A click or a drag turns the knob to the pointer and writes an angle from 0 up to 360, unrounded. The arrow
/// keys and assistive technology step it by one degree. Its shadow falls on its parent.
class VMK_EXPORT CircularDialControl : public QWidget {
    Q_OBJECT

public:
    explicit CircularDialControl(Binding<double> angle, double circleSize = 30,
                                 const std::optional<QString>& accessibilityLabel = {}, QWidget* parent = nullptr);

    const Binding<double>& angleBinding() const { return m_angle; }
    double angle() const { return m_angle.get(); }
    void setAngle(double angle) { m_angle.set(angle); }
    /// Both go round at the top.
    void increment();
    void decrement();

    /// The diameter.
    double circleSize() const { return m_circleSize; }
    void setCircleSize(double size);

    QString accessibilityLabel() const { return accessibleName(); }
    void setAccessibilityLabel(const QString& label) { setAccessibleName(label); }

protected:
    void mousePressEvent(QMouseEvent* event) override { turnTo(event); }
    void mouseMoveEvent(QMouseEvent* event) override { turnTo(event); }
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void turnTo(QMouseEvent* event);

    Binding<double> m_angle;
    double m_circleSize = 0;
};

} // namespace vmk

#pragma once

#include <VelmoraKit/platform/graphics/Shadow.h>

#include <QAbstractButton>
#include <QVariantAnimation>

namespace vmk {

/// An on/off switch: click it, drag its knob, or use Space and the left and right arrow keys.
///
/// clicked() tells of each change by the user and toggled() of every change. Its colours do not follow the theme.
/// As with any Qt button, a handler of toggled() may destroy it only through deleteLater().
class VMK_EXPORT VMKSwitch : public QAbstractButton {
    Q_OBJECT

public:
    /// One rounded shape of the look, as it is once the knob has come to rest.
    struct Layer {
        QRectF frame;
        double cornerRadius = 0;
        std::optional<Color> backgroundColor;
        std::optional<Color> borderColor;
        std::optional<Shadow> shadow;
    };

    enum class Direction { On = 1, Off = 2 };

    explicit VMKSwitch(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }
    /// Turn it off and on as the user would.
    void moveLeft();
    void moveRight();

    /// Of the track while on; green by default.
    Color tintColor() const;
    void setTintColor(const std::optional<Color>& color);
    /// Of the track while off; a translucent black by default.
    std::optional<Color> offStateBackgroundColor() const { return m_offStateBackgroundColor; }
    void setOffStateBackgroundColor(const std::optional<Color>& color);
    /// Fills the track on both sides, which leaves the two colours above to its border.
    std::optional<Color> backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const std::optional<Color>& color);
    Color knobColor() const { return m_knobColor.value_or(Color::white()); }
    void setKnobColor(const std::optional<Color>& color);
    void disableShadows();

    /// The knob's diameter; 0 makes it fill the track.
    double knobHeight() const { return m_knobHeight; }
    void setKnobHeight(double height);
    /// Keeps the knob further from the track's ends.
    double knobPadding() const { return m_knobPadding; }
    void setKnobPadding(double padding);
    double knobHeightForSize(const QSizeF& size) const;
    QRectF rectForKnob() const;

    Layer backgroundLayer() const;
    Layer knobLayer() const;
    /// The knob's face.
    Layer knobInsideLayer() const;

    /// The knob's side: that of the pointer during a drag, else that of the value.
    Direction switchDirection() const;
    bool isActive() const { return m_gesture.has_value(); }
    bool hasDragged() const { return m_gesture && m_gesture->dragged; }
    bool isDraggingTowardsOn() const { return m_gesture && m_gesture->draggingTowardsOn; }
    /// Whether the knob has changed sides during this drag.
    bool hasSwitched() const { return m_gesture && m_gesture->switched; }
    bool isPointInsideView(const QPointF& point) const;

    QSize sizeHint() const override { return {40, 22}; }

protected:
    void changeEvent(QEvent* event) override;
    void checkStateSet() override { reloadLayer(); }
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Gesture {
        Direction initialSwitchDirection;
        bool dragged = false;
        bool draggingTowardsOn = false;
        bool switched = false;
    };

    void reloadLayer();
    /// A position runs from 0, off, to 1, on.
    double restingPosition() const { return switchDirection() == Direction::On; }
    QRectF knobRectAt(double position) const;
    Layer trackAt(double position) const;
    void paintLayers(QPainter& painter) const;

    std::optional<Color> m_tintColor;
    std::optional<Color> m_offStateBackgroundColor;
    std::optional<Color> m_backgroundColor;
    std::optional<Color> m_knobColor;
    double m_knobHeight = 0;
    double m_knobPadding = 0;
    bool m_hasShadows = true;
    std::optional<Gesture> m_gesture;
    QVariantAnimation* m_slide;
    double m_position = 0;
};

} // namespace vmk

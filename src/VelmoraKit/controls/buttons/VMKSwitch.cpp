/*
 * Runs an on/off switch whose checked state decides the value and whose knob slides to match it.
 * Keys and finished mouse gestures end in click(), and the toggled signal then has reloadLayer()
 * animate m_position from where the knob is to its resting place. Painting reads m_position, while
 * rectForKnob(), backgroundLayer() and knobLayer() describe the resting state, even in mid-slide.
 * During a drag, m_gesture overrides the checked state, so it has to be cleared before anything
 * asks for the settled position.
 */
#include <VelmoraKit/controls/buttons/VMKSwitch.h>

#include <VelmoraKit/controls/buttons/AccessibleButton_p.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Image.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QKeyEvent>

#include <cmath>

namespace vmk {

namespace {

// Knob size and knob gap derive from this too, so a thicker border also shrinks the knob.
constexpr double borderWidth = 1.5;
constexpr double disabledOpacity = 0.5;
constexpr int slideMilliseconds = 400;

// A control point with y above 1 lets the curve run past its end value before it returns.
QEasingCurve bezier(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, {1, 1});
    return curve;
}

} // namespace

VMKSwitch::VMKSwitch(QWidget* parent)
    : QAbstractButton(parent)
    , m_slide(new QVariantAnimation(this))
{
    installAccessibleButtons();
    setCheckable(true);
    // A mouse click does not take the focus; only tabbing does.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_slide->setDuration(slideMilliseconds);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& position) {
        // Setting the end points of a stopped animation can emit valueChanged too. Taking that
        // value would make the knob jump before the slide starts.
        if (m_slide->state() == QAbstractAnimation::Running)
            m_position = position.toDouble();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, &VMKSwitch::reloadLayer);
}

// Does nothing when already off, so a held key cannot flip the switch back and forth.
void VMKSwitch::moveLeft()
{
    if (isOn())
        click();
}

void VMKSwitch::moveRight()
{
    if (!isOn())
        click();
}

Color VMKSwitch::tintColor() const
{
    return m_tintColor.value_or(Color::rgb(0.27, 0.86, 0.36, 1, ColorSpace::GenericRGB));
}

void VMKSwitch::setTintColor(const std::optional<Color>& color)
{
    m_tintColor = color;
    update();
}

void VMKSwitch::setOffStateBackgroundColor(const std::optional<Color>& color)
{
    m_offStateBackgroundColor = color;
    update();
}

void VMKSwitch::setBackgroundColor(const std::optional<Color>& color)
{
    m_backgroundColor = color;
    update();
}

void VMKSwitch::setKnobColor(const std::optional<Color>& color)
{
    m_knobColor = color;
    update();
}

void VMKSwitch::disableShadows()
{
    m_hasShadows = false;
    update();
}

void VMKSwitch::setKnobHeight(double height)
{
    // Zero stands for "derive the height from the widget", so a value that is not finite falls
    // back to that.
    m_knobHeight = std::isfinite(height) ? height : 0;
    update();
}

void VMKSwitch::setKnobPadding(double padding)
{
    m_knobPadding = std::isfinite(padding) ? padding : 0;
    update();
}

double VMKSwitch::knobHeightForSize(const QSizeF& size) const
{
    return m_knobHeight != 0 ? m_knobHeight : size.height() - 2 * borderWidth;
}

QRectF VMKSwitch::rectForKnob() const
{
    return knobRectAt(restingPosition());
}

// Position 0 is the off end and 1 the on end. In a 40 by 20 switch with padding 1 and no set
// height, the diameter is 17 and the gap 2.5, so the left edge runs from 2.5 to 20.5. Values
// outside 0 to 1 extrapolate: an overshoot to 1.2 gives 24.1, and paintLayers() trims what sticks
// out.
QRectF VMKSwitch::knobRectAt(double position) const
{
    const double diameter = knobHeightForSize(size());
    const double gap = m_knobPadding + borderWidth;
    return {std::lerp(gap, width() - diameter - gap, position), (height() - diameter) / 2, diameter, diameter};
}

// Blends only strictly between the ends, so an overshoot keeps the plain end colour. With a
// background colour set, the fill stays constant and only the border shows the state.
VMKSwitch::Layer VMKSwitch::trackAt(double position) const
{
    const Color off = m_offStateBackgroundColor.value_or(Color::gray(0, 0.3));
    Color color = position <= 0 ? off : tintColor();
    if (position > 0 && position < 1)
        color =
            blendedColor(off.resolved(effectiveAppearance(this)), color.resolved(effectiveAppearance(this)), position);
    return {rect(), height() / 2.0, m_backgroundColor.value_or(color), color};
}

VMKSwitch::Layer VMKSwitch::backgroundLayer() const
{
    return trackAt(restingPosition());
}

VMKSwitch::Layer VMKSwitch::knobLayer() const
{
    const QRectF frame = rectForKnob();
    const Shadow shadow{Color::gray(0, 0.4), 4, {0, -1}};
    return {frame, frame.height() / 2, Color::white(), {}, m_hasShadows ? std::optional(shadow) : std::nullopt};
}

VMKSwitch::Layer VMKSwitch::knobInsideLayer() const
{
    Layer face = knobLayer();
    // Without a knob colour this layer has no fill, and paintLayers() then skips it together with
    // its shadow.
    face.backgroundColor = m_knobColor;
    if (m_hasShadows)
        face.shadow = Shadow{Color::gray(0, 0.35), 2};
    return face;
}

VMKSwitch::Direction VMKSwitch::switchDirection() const
{
    return (hasDragged() ? isDraggingTowardsOn() : isOn()) ? Direction::On : Direction::Off;
}

bool VMKSwitch::isPointInsideView(const QPointF& point) const
{
    return isPointInRect(point, rect());
}

void VMKSwitch::reloadLayer()
{
    const double target = restingPosition();
    const bool isSliding = m_slide->state() == QAbstractAnimation::Running;
    // While sliding, the target is compared with the slide's end, not with the knob's place.
    // Otherwise each mouse move would restart the slide from its slow beginning.
    if (target == (isSliding ? m_slide->endValue().toDouble() : m_position))
        return;
    m_slide->stop();
    if (!isVisible()) {
        m_position = target;
        return;
    }
    // Left to itself the knob overshoots and settles; under the pointer it just follows.
    m_slide->setEasingCurve(hasDragged() ? bezier({0.25, 0.1}, {0.25, 1}) : bezier({0.25, 1.5}, {0.5, 1}));
    // Starts from the painted place, so a slide reversed at 0.6 turns round there without a jump.
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(target);
    m_slide->start();
}

void VMKSwitch::changeEvent(QEvent* event)
{
    // No release reaches a switch that was disabled under the pointer.
    if (event->type() == QEvent::EnabledChange) {
        m_gesture.reset();
        reloadLayer();
    }
    QAbstractButton::changeEvent(event);
}

void VMKSwitch::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: return moveLeft();
    case Qt::Key_Right: return moveRight();
    // Unlike the arrows, Space toggles, so key repeat would flip the switch for as long as it is
    // held.
    case Qt::Key_Space: return event->isAutoRepeat() ? void() : click();
    default: event->ignore();
    }
}

void VMKSwitch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    // Cleared first because switchDirection() consults the gesture; the starting direction must
    // come from the checked state.
    m_gesture.reset();
    m_gesture = Gesture{switchDirection()};
}

void VMKSwitch::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_gesture)
        return event->ignore();
    m_gesture->dragged = true;
    m_gesture->draggingTowardsOn = event->position().x() >= width() / 2.0;
    // Stays set once the middle is crossed. Dragging from off to on and back therefore ends as a
    // drag that changes nothing, not as a click.
    m_gesture->switched |= switchDirection() != m_gesture->initialSwitchDirection;
    reloadLayer();
}

void VMKSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_gesture || event->button() != Qt::LeftButton)
        return event->ignore();
    // A drag that never crossed the middle counts as a click.
    const bool changes = hasSwitched() ? isDraggingTowardsOn() != isOn() : isPointInsideView(event->position());
    // The outcome is worked out above, while the gesture still exists. It must be gone before
    // click(), whose toggled signal reaches reloadLayer() at once.
    m_gesture.reset();
    if (changes)
        click();
    else
        reloadLayer();
}

void VMKSwitch::paintEvent(QPaintEvent*)
{
    if (rect().isEmpty())
        return;
    QPainter painter(this);
    if (isEnabled()) {
        paintLayers(painter);
        // Along the track, round at its ends.
        const Layer track = trackAt(m_position);
        return drawFocusRing(painter, this, track.frame, track.cornerRadius);
    }
    // Dimmed as a whole, or the track would show through the knob.
    const Image whole(size(), [this](QPainter& target, const QRectF&, Appearance) { paintLayers(target); });
    whole.draw(painter, rect(), disabledOpacity);
}

void VMKSwitch::paintLayers(QPainter& painter) const
{
    const Appearance appearance = effectiveAppearance(this);
    const Layer track = trackAt(m_position);
    const QPainterPath trackPath = roundedRectPath(track.frame, track.cornerRadius);
    fill(painter, trackPath, track.backgroundColor->resolved(appearance));
    // A stroke is centred on its path, so half a border width of inset keeps it within the widget.
    stroke(painter, roundedRectPath(inset(track.frame, borderWidth / 2), track.cornerRadius),
           track.borderColor->resolved(appearance), borderWidth);

    // Nothing can be drawn beyond the widget, so the overshoot presses the knob against the track's end,
    // and its shadow falls on the track only.
    const QRectF frame = knobRectAt(m_position) & inset(rect(), borderWidth / 3, 0);
    // White goes down first and the knob colour over it, so a translucent colour shows on white
    // and not on the track. Both layers take the sliding frame, not their own resting one.
    for (const Layer& layer : {knobLayer(), knobInsideLayer()}) {
        if (!layer.backgroundColor)
            continue;
        const QPainterPath path = roundedRectPath(frame, layer.cornerRadius);
        if (layer.shadow) {
            const PainterState state(painter);
            painter.setClipPath(trackPath);
            drawShadow(painter, path, *layer.shadow);
        }
        fill(painter, path, layer.backgroundColor->resolved(appearance));
    }
}

} // namespace vmk

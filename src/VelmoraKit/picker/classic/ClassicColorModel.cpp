/*
 * Holds the colour being edited, a solid one or one end of a gradient, and keeps the client and
 * the observers in step. The choose methods end in updateCurrentColor(), which stores the colour
 * through setCurrentColor() and then, unless the picker is out of sight, calls send(). Opening
 * runs the other way and takes its state from the client. Signals and client calls run outside
 * code that may destroy the model, hence the weak pointers.
 */
#include <VelmoraKit/picker/classic/ClassicColorModel_p.h>

#include <VelmoraKit/appearance/ColorAdditions.h>

namespace vmk {

ClassicColorModel::ClassicColorModel(QObject* parent)
    : QObject(parent)
    , m_solidColor(Color::rgb(0.5, 0, 0.5))
{
    setVmkGradient({{m_solidColor}});
}

Color ClassicColorModel::currentColor() const
{
    switch (m_mode) {
    case Mode::FirstColor: return m_gradient.colors.first();
    case Mode::LastColor: return lastColor();
    case Mode::Solid: break;
    }
    return m_solidColor;
}

void ClassicColorModel::setVmkGradient(const VMKGradient& gradient)
{
    m_gradient = gradient;
    // The angle field and slider can show no other, and the client gets a usable one back.
    if (!std::isfinite(m_gradient.angle))
        m_gradient.angle = 0;
    // At least two colours remain, on which currentColor() relies: an empty gradient becomes the
    // solid colour and black, a single red becomes red and black. The solid colour must therefore
    // be set before this runs.
    if (m_gradient.colors.isEmpty())
        m_gradient.colors.append(m_solidColor);
    if (m_gradient.colors.size() < 2)
        m_gradient.colors.append(Color::rgb(0, 0, 0));
}

void ClassicColorModel::setCurrentColor(const Color& color)
{
    // A clear colour given while an end is edited switches to solid mode. As the mode changes
    // first, the colour is stored in the first end even if the last was being edited.
    const bool leavesGradient = color.alpha() == 0 && m_mode != Mode::Solid;
    if (leavesGradient)
        m_mode = Mode::Solid;
    m_solidColor = convertToSRGBColorSpace(color);
    m_gradient.setColor(m_solidColor, m_mode == Mode::LastColor ? m_gradient.colors.size() - 1 : 0);
    Q_EMIT changed();
    if (leavesGradient)
        Q_EMIT modeChanged();
}

void ClassicColorModel::updateCurrentColor(const Color& color)
{
    if (!isEqualToColor(currentColor(), color))
        updateCurrentColor(color, false);
}

// Unlike the one-argument form this does not compare colours, so it also serves to send a new
// style or angle. With forcefully set, the client is told even while the picker is out of sight.
void ClassicColorModel::updateCurrentColor(const Color& color, bool forcefully)
{
    const QPointer self(this);
    setCurrentColor(color);
    if (self && (forcefully || !isOutOfSight()))
        send();
}

void ClassicColorModel::send()
{
    // A gradient mode turns a solid style into linear but keeps another one.
    if (m_mode == Mode::Solid)
        m_gradient.style = VMKGradientStyle::solid;
    else if (m_gradient.style == VMKGradientStyle::solid)
        m_gradient.style = VMKGradientStyle::linear;
    Q_EMIT changed();

    const QPointer self(this);
    // The client is offered the gradient first and gets the single colour if it answers false.
    // Either call may drop the client or the model, so both are checked again.
    const Color color = currentColor();
    if (client && !client->colorsSelected(VMKGradient(m_gradient)) && self && client)
        client->colorSelected(color);
    if (self && client && selectedSwatchIndex() >= 0)
        client->setSwatchColor(color, selectedSwatchIndex());
}

void ClassicColorModel::updateColorPickerMode(Mode mode)
{
    if (std::exchange(m_mode, mode) == mode)
        return;
    const QPointer self(this);
    Q_EMIT changed();
    // A clear end becomes white, because setting a clear colour would lead back to solid mode.
    if (mode != Mode::Solid && currentColor().alpha() == 0)
        updateCurrentColor(Color::white());
    if (self)
        Q_EMIT modeChanged();
}

void ClassicColorModel::open()
{
    const QPointer self(this);
    const Weak asked = client;
    if (!asked)
        return;
    const Color color = asked->startingColor();
    const std::optional<VMKGradient> gradient = asked ? asked->startingVMKGradient() : std::nullopt;
    if (asked)
        asked->setIsInInitialState(true);
    if (!self)
        return;

    // Nothing of the previous opening is left, not even its mode.
    const Mode oldMode = std::exchange(m_mode, Mode::Solid);
    m_solidColor = convertToSRGBColorSpace(color);
    setVmkGradient(gradient.value_or(VMKGradient()));
    Q_EMIT changed();
    // The mode was reset above without a signal, so observers hear of the final mode once: after
    // the last colour was edited, opening with a linear gradient passes quietly through solid and
    // announces the first colour.
    if (m_gradient.style != VMKGradientStyle::solid)
        updateColorPickerMode(Mode::FirstColor);
    else if (oldMode != Mode::Solid)
        Q_EMIT modeChanged();
}

bool ClassicColorModel::adoptGradientSupport()
{
    const QPointer self(this);
    const Weak asked = client;
    if (asked && asked->shouldSupportGradients())
        return true;
    if (!asked)
        return false;
    // A client without gradients gets solid mode with its own starting colour, stored through
    // setCurrentColor(), which does not send it back.
    const Color color = asked->startingColor();
    if (self)
        setCurrentColor(color);
    if (self)
        updateColorPickerMode(Mode::Solid);
    return false;
}

void ClassicColorModel::chooseSwatch(const Color& color)
{
    const QPointer self(this);
    if (m_mode == Mode::Solid && client)
        client->colorSwatchSelected();
    if (self)
        updateCurrentColor(color);
}

// The solid colour follows whichever end was edited last, so going back to solid takes it from the
// first: with a red first end and a blue last one just edited, the result is red. The closing call
// passes on the new style even if the colour is the same.
void ClassicColorModel::chooseGradient(bool gradient)
{
    if (gradient)
        m_gradient.style = VMKGradientStyle::linear;
    else
        m_solidColor = m_gradient.colors.first();

    const QPointer self(this);
    if (usageTracker)
        usageTracker->logSharingEventWithKey(gradient ? "Gradient Selected" : "Solid Selected", "Gradients");
    if (self)
        updateColorPickerMode(gradient ? Mode::FirstColor : Mode::Solid);
    if (self)
        updateCurrentColor(currentColor(), false);
}

void ClassicColorModel::chooseStyle(VMKGradientStyle style)
{
    m_gradient.style = style;
    updateCurrentColor(currentColor(), false);
}

void ClassicColorModel::chooseAngle(double angle)
{
    // An angle equal to the present one is dropped, so the client is not told again.
    if (std::exchange(m_gradient.angle, angle) != angle)
        updateCurrentColor(currentColor(), false);
}

} // namespace vmk

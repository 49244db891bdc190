#include <VelmoraKit/picker/VMKColorWell.h>

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/picker/VMKColorPicker.h>
#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/core/NotificationCenter.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/desktop/ColorSampler.h>

#include <QGuiApplication>
#include <QMouseEvent>

namespace vmk {

namespace {

VMKColorPicker& picker()
{
    return VMKColorPicker::sharedColorPicker();
}

} // namespace

VMKColorWell::VMKColorWell(QWidget* parent)
    : QAbstractButton(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    //: accessibility name of a color well, a button that shows a color and opens the color picker
    setAccessibleName(VMKit::tr("Color well"));
    // Space and assistive technology click; the mouse acts on its press.
    connect(this, &QAbstractButton::clicked, this, &VMKColorWell::togglePicker);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            ensureColorPickerIsHidden();
    });

    observeTheme(this, [this] { update(); });
    for (const QString& name : {kVMKColorPickerPopupWillShowNotification, kVMKColorPickerPopupDidCloseNotification})
        NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification&) { update(); });
}

void VMKColorWell::setColor(const Color& color)
{
    const bool differs = m_marker || m_color != color;
    m_color = color;
    m_marker.reset();
    // A solid gradient follows the colour, and tells of it in the tooltip.
    if (VMKGradient gradient = m_gradient.value_or(VMKGradient()); gradient.style == VMKGradientStyle::solid) {
        gradient.setColor(color, 0);
        setVmkGradient(gradient);
    } else {
        updateTooltip(hexadecimalValue(color));
    }
    update();
    if (differs)
        Q_EMIT colorChanged(color);
}

void VMKColorWell::setColor(BindingSelectionMarker marker)
{
    m_marker = marker;
    updateAccessibleDescription();
    update();
}

Color VMKColorWell::validatedColor() const
{
    if (m_marker)
        return *Color::gray(2.0 / 3).usingColorSpace(ColorSpace::GenericRGB);
    return m_gradient ? m_gradient->firstColor().value_or(m_color) : m_color;
}

void VMKColorWell::setVmkGradient(const VMKGradient& gradient)
{
    m_gradient = gradient;
    updateTooltip(gradient.colorTooltip());
    update();
}

void VMKColorWell::setDelegate(VMKColorWellDelegate* delegate)
{
    disconnect(m_delegateWatch);
    m_delegate = delegate;
    if (!delegate)
        return;
    // Nobody would hear of further edits.
    m_delegateWatch = delegate->whenDestroyed(this, [client = Weak<ColorPickerClientDelegate>(this)] {
        if (client && picker().client() == client)
            picker().hideColorPicker();
    });
}

void VMKColorWell::setDrawingStyle(VMKColorWellDrawingStyle style)
{
    m_drawingStyle = style;
    updateGeometry();
    update();
}

void VMKColorWell::setHasGradient(bool on)
{
    m_hasGradient = on;
    update();
}

void VMKColorWell::setHasShadow(bool on)
{
    m_hasShadow = on;
    update();
}

void VMKColorWell::setTooltipPrefix(const QString& prefix)
{
    m_tooltipPrefix = prefix;
    if (m_gradient)
        updateTooltip(m_tooltipValue);
}

void VMKColorWell::updateTooltip(const QString& value)
{
    m_tooltipValue = value;
    //: tooltip for a color - Color: hexcolor
    setToolTip(m_tooltipPrefix.isEmpty() ? formatted(VMKit::tr("Color: %@"), value)
                                         : plainToolTip(formatted("%@: %@", m_tooltipPrefix, value)));
    updateAccessibleDescription();
}

// The tooltip, and what the well shows beyond it: a checkerboard, a cross, or a colour that lets some through. Set,
// not taken from the tooltip, so that a reader hears of every change.
void VMKColorWell::updateAccessibleDescription()
{
    const bool showsGradient = m_gradient && m_gradient->style != VMKGradientStyle::solid;
    const double alpha = validatedColor().alpha();
    QString description = toolTip();
    if (m_marker)
        //: accessibility description of a color well that shows no valid color: its tooltip, then that
        description = formatted(VMKit::tr("%@, no valid color"), description);
    else if (!showsGradient && alpha <= 0)
        //: accessibility description of a color well that shows a clear color: its tooltip, then that
        description = formatted(VMKit::tr("%@, clear"), description);
    else if (!showsGradient && alpha < 1)
        //: accessibility description of a color well whose color lets some through: its tooltip, then the opacity
        description = formatted(VMKit::tr("%@, opacity %@"), description, QString("%1%").arg(qRound(alpha * 100)));
    setAccessibleDescription(description);
}

void VMKColorWell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        togglePicker();
    else
        event->ignore();
}

void VMKColorWell::togglePicker()
{
    if (picker().isColorPickerShowing())
        picker().hideColorPicker();
    else
        showColorPicker();
}

void VMKColorWell::showColorPicker()
{
    picker().setDisablePopoverCloseAnimation(m_disablePopoverCloseAnimation);
    picker().setHidesDuringEyedropper(m_hidesDuringEyedropper);
    picker().setUseAdvancedColorPicker(m_useAdvancedColorPicker);

    const QPointer self(this);
    m_colorSwatchWasSelected = false;
    m_isOpeningPicker = true;
    picker().showColorPickerRelativeToView(m_relativePositioningView ? m_relativePositioningView.data() : this,
                                           RectEdge::MinY, this, m_analyticsDelegate);
    if (!self)
        return;
    m_isOpeningPicker = false;
    if (m_delegate)
        m_delegate->colorWellOpened();
}

void VMKColorWell::ensureColorPickerIsHidden()
{
    // The desktop's own eye-dropper takes the focus, and its colour must still find the client.
    if (!ColorSampler::shared().isSampling())
        picker().hideColorPicker();
}

// A preset swatch closes the picker at once. Its colour, if it sends one, comes before the next turn of the event
// loop and closes it; a swatch that sends none (it is the colour already, or one that the well refuses) closes it
// there.
void VMKColorWell::colorSwatchSelected()
{
    m_colorSwatchWasSelected = true;
    defer(this, [this] {
        if (std::exchange(m_colorSwatchWasSelected, false) && picker().client() == this)
            picker().hideColorPicker();
    });
}

bool VMKColorWell::proposedColorWillCauseColorChange(const Color& color)
{
    if (m_marker == BindingSelectionMarker::MultipleValues)
        return !std::exchange(m_isInInitialState, false);
    return !isEqualToColor(m_color, color);
}

void VMKColorWell::colorSelected(const Color& proposed)
{
    // What the picker says while it opens is no choice of the user's, and must not replace a mixed selection.
    if ((!m_allowsTransparentOption && proposed.alpha() == 0) || (m_marker && m_isOpeningPicker))
        return;

    // A copy, for the picker that holds what `proposed` refers to may be gone once it is hidden below.
    const Color color = proposed; // NOLINT(performance-unnecessary-copy-initialization)
    const QPointer self(this);
    const bool changes = proposedColorWillCauseColorChange(color);
    if (std::exchange(m_colorSwatchWasSelected, false))
        picker().hideColorPicker();
    if (!self || !changes
        || (m_gradient && m_gradient->style != VMKGradientStyle::solid && m_gradient->colors.size() != 1))
        return;

    if (m_isInInitialState)
        NotificationCenter::defaultCenter().post(kVMKColorPickerPopupWillChangeColorNotification);
    if (self) {
        m_isInInitialState = false;
        setColor(color);
    }
    if (self && m_delegate)
        m_delegate->colorWasSelected(color);
}

bool VMKColorWell::colorsSelected(const VMKGradient& proposed)
{
    // A solid gradient is its first colour, whatever else it carries.
    const VMKGradient gradient = proposed;
    const VMKGradient visible{gradient.style == VMKGradientStyle::solid ? gradient.colors.mid(0, 1) : gradient.colors};
    if ((!m_allowsTransparentOption && visible.hasOpacity()) || (m_marker && m_isOpeningPicker))
        return true;

    const QPointer self(this);
    setVmkGradient(gradient);
    if (const auto first = gradient.firstColor())
        colorSelected(*first);
    if (self && m_delegate)
        m_delegate->gradientWasSelected(gradient);
    return true;
}

} // namespace vmk

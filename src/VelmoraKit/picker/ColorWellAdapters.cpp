/*
 * Two wells that mirror a Binding: a change of the bound value is shown in the well, and what the
 * user picks is written to the binding. Each well is its own delegate, so picks come back to it
 * through VMKColorWell's colorSelected() and colorsSelected(). Values from the binding go through
 * the setters, which tell no delegate, so showing a value does not write it again.
 */
#include <VelmoraKit/picker/ColorWellAdapters.h>

namespace vmk {

namespace {

void configure(VMKColorWell& well, VMKColorWellDrawingStyle drawingStyle, bool allowsTransparent, bool advanced)
{
    well.setDrawingStyle(drawingStyle);
    well.setAllowsTransparentOption(allowsTransparent);
    well.setUseAdvancedColorPicker(advanced);
    // A plain VMKColorWell starts with this on; here the picker stays open while the eye-dropper
    // samples.
    well.setHidesDuringEyedropper(false);
}

} // namespace

VMKColorWellAdapter::VMKColorWellAdapter(Binding<Color> color, VMKColorWellDrawingStyle drawingStyle,
                                         const QList<Color>& overrideColors, bool allowsTransparent, bool advanced,
                                         const QString& tooltipPrefix, QWidget* parent)
    : VMKColorWell(parent)
    , m_binding(std::move(color))
{
    configure(*this, drawingStyle, allowsTransparent, advanced);
    setDelegate(this);
    setCustomOverrideColors(overrideColors);
    // Set before the first colour, so that its tooltip is built with the prefix.
    setTooltipPrefix(tooltipPrefix);
    setColor(m_binding.get());
    m_binding.subscribe(this, [this](const Color& value) { setColor(value); });
}

void VMKColorWellAdapter::colorWasSelected(const Color& color)
{
    // The well has taken the colour by now; only the write is held back.
    if (!isOpeningPicker())
        m_binding.set(color);
}

VMKGradientColorWellAdapter::VMKGradientColorWellAdapter(Binding<VMKGradient> color,
                                                         VMKColorWellDrawingStyle drawingStyle, bool allowsTransparent,
                                                         bool advanced, QWidget* parent)
    : VMKColorWell(parent)
    , m_binding(std::move(color))
{
    configure(*this, drawingStyle, allowsTransparent, advanced);
    setDelegate(this);
    setSupportsGradients(true);
    display(m_binding.get());
    m_binding.subscribe(this, [this](const VMKGradient& value) { display(value); });
}

// The colour first, which a solid gradient would follow, then the gradient as it is.
void VMKGradientColorWellAdapter::display(const VMKGradient& gradient)
{
    // A gradient without colours leaves color() at its earlier value.
    if (const std::optional<Color> first = gradient.firstColor())
        setColor(*first);
    setVmkGradient(gradient);
}

void VMKGradientColorWellAdapter::colorWasSelected(const Color& color)
{
    // A picked solid gradient may arrive here first and then in gradientWasSelected(), so the
    // complete gradient is the last one written.
    if (!isOpeningPicker())
        m_binding.set({{color}});
}

void VMKGradientColorWellAdapter::gradientWasSelected(const VMKGradient& gradient)
{
    if (!isOpeningPicker())
        m_binding.set(gradient);
}

} // namespace vmk

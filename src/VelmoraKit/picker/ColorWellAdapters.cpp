#include <VelmoraKit/picker/ColorWellAdapters.h>

namespace vmk {

namespace {

void configure(VMKColorWell& well, VMKColorWellDrawingStyle drawingStyle, bool allowsTransparent, bool advanced)
{
    well.setDrawingStyle(drawingStyle);
    well.setAllowsTransparentOption(allowsTransparent);
    well.setUseAdvancedColorPicker(advanced);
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
    setTooltipPrefix(tooltipPrefix);
    setColor(m_binding.get());
    m_binding.subscribe(this, [this](const Color& value) { setColor(value); });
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
    setVmkGradient(m_binding.get());
    m_binding.subscribe(this, [this](const VMKGradient& value) { setVmkGradient(value); });
}

} // namespace vmk

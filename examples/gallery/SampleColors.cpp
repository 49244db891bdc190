/*
 * Supplies the sample values that gallery pages show and lays out a well beside its open form. The
 * colour, gradient and store are shared by reference or pointer, while each call for a well makes
 * a new one. A page typically makes a well, has a picker build its form for it, and hands both
 * over to be placed side by side.
 */
#include "SampleColors.h"

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/picker/ColorPickerStore.h>
#include <VelmoraKit/picker/VMKColorPicker.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <QBoxLayout>

using namespace vmk;
using enum VMKGradientStyle;

namespace gallery {

UserDefaults* savedColors()
{
    UserDefaults* defaults = &UserDefaults::standard();
    VMKColorPicker::sharedColorPicker().setDefaultsForSavedColors(defaults);
    // A store that already has the picker's preferences is returned as it is, so colours saved in
    // an earlier run are not replaced by the samples.
    if (defaults->contains(VMC_COLOR_PICKER_PREFERENCES_DICT))
        return defaults;

    const auto hex = colorFromHexInt;
    ColorPickerStore store(defaults);
    store.setSavedColors({hex(0x264653), hex(0x2A9D8F), hex(0xE9C46A), hex(0xF4A261), hex(0xE76F51).withAlpha(0.5)});
    store.setSavedGradients({
        {{hex(0xFF2D76), hex(0xF8AD00)}, linear, 45},
        {{hex(0x00B08F), hex(0x5F9DFC)}, linear, 180},
        {{hex(0xFFDA00), hex(0x622188)}, radial},
        {{hex(0x394A55), hex(0x394A55).withAlpha(0)}, linear, 270},
    });
    return defaults;
}

const Color& sampleColor()
{
    static const Color color = colorFromHexInt(0x2F8FE0);
    return color;
}

const VMKGradient& sampleGradient()
{
    static const VMKGradient gradient{{colorFromHexInt(0xFF2D76), colorFromHexInt(0xF8AD00)}, linear, 135};
    return gradient;
}

VMKColorWell* sampleWell(VMKColorWellDrawingStyle style, const VMKGradient& value)
{
    auto* well = new VMKColorWell;
    well->setDrawingStyle(style);
    well->setColor(value.colors.first());
    well->setVmkGradient(value);
    // Both switches follow the value: a solid opaque one gives a well without gradients or
    // transparency. A caller that wants other settings must change them afterwards.
    well->setSupportsGradients(value.style != solid);
    well->setAllowsTransparentOption(value.hasOpacity());
    return well;
}

QWidget* heldOpen(VMKColorWell* well, QWidget* form)
{
    // Where the arrow points, from the balloon's top: a little below its rounded corner.
    constexpr int arrowPosition = 22;
    PopoverBalloon* balloon = PopoverBalloon::around(form, RectEdge::MaxX);
    balloon->setArrow(RectEdge::MaxX, arrowPosition);
    balloon->setBackgroundColor(palette::surface_low());

    // The well's middle is level with the arrow.
    auto* wellColumn = new QVBoxLayout;
    // For a well 24 high this leaves 22 - 12 = 10 above it, so its middle is at 22, where the
    // arrow is.
    wellColumn->addSpacing(arrowPosition - well->sizeHint().height() / 2);
    wellColumn->addWidget(well);
    wellColumn->addStretch();

    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addLayout(wellColumn);
    // Top alignment keeps the balloon's top level with the column's, from which the arrow position
    // is counted.
    layout->addWidget(balloon, 0, Qt::AlignTop);
    return box;
}

} // namespace gallery

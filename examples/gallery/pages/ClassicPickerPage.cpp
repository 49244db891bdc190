#include "Page.h"
#include "SampleColors.h"

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/picker/classic/CPColorPickerViewController.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

using namespace vmk;
using namespace gallery;

namespace {

// The form that a well would open, held still below its well.
QWidget* openPicker(VMKColorWell* well)
{
    auto* form = new CPColorPickerViewController;
    form->setColorPickerDelegate(well);
    form->setColorPreferenceDefaults(savedColors());
    form->updateSwatches();
    form->willShowColorPicker();

    PopoverBalloon* balloon = PopoverBalloon::around(form);
    balloon->setBackgroundColor(palette::surface_low());
    return stacked({well, balloon});
}

void build(Page& page)
{
    const VMKGradient blue{{sampleColor()}};
    const auto changed = [](VMKColorWell* well, auto change) {
        change(*well);
        return well;
    };

    page.addSection("Wells");
    page.addRow({
        captioned("Ring", sampleWell(VMKColorWellDrawingStyleRing, blue)),
        captioned("Circle", sampleWell(VMKColorWellDrawingStyleCircle, blue)),
        captioned("Filled", sampleWell(VMKColorWellDrawingStyleFilledSquare, blue)),
        captioned("Stroked", sampleWell(VMKColorWellDrawingStyleStrokedSquare, blue)),
        captioned("Shaded", changed(sampleWell(VMKColorWellDrawingStyleCircle, blue),
                                    [](auto& well) { well.setHasGradient(true); })),
        captioned("Shadow", changed(sampleWell(VMKColorWellDrawingStyleCircle, blue),
                                    [](auto& well) { well.setHasShadow(true); })),
        captioned("Gradient", sampleWell(VMKColorWellDrawingStyleFilledSquare, sampleGradient())),
        captioned("Clear", sampleWell(VMKColorWellDrawingStyleFilledSquare, {{Color::clear()}})),
        captioned("Disabled", changed(sampleWell(VMKColorWellDrawingStyleFilledSquare, blue),
                                      [](auto& well) { well.setEnabled(false); })),
        captioned("Invalid", changed(sampleWell(VMKColorWellDrawingStyleStrokedSquare, blue),
                                     [](auto& well) { well.setColor(BindingSelectionMarker::MultipleValues); })),
        captioned("Pop-up", sampleWell(VMKColorWellDrawingStylePopup, blue)),
        captioned("T", sampleWell(VMKColorWellDrawingStyleT, blue)),
    });

    VMKColorWell* either = sampleWell(VMKColorWellDrawingStylePopup, {{Color::rgb8(0, 176, 143)}});
    either->setSupportsGradients(true);
    either->setAllowsTransparentOption(true);
    page.addSection("The picker");
    page.addRow({
        captioned("Solid colours only", openPicker(sampleWell(VMKColorWellDrawingStylePopup, blue))),
        captioned("With gradients and transparency", openPicker(either)),
        captioned("Editing a gradient", openPicker(sampleWell(VMKColorWellDrawingStylePopup, sampleGradient()))),
    });
}

const bool added =
    addPage({80, "classic-picker", "Classic picker", "Click a well to edit its colour or its gradient.", build});

} // namespace

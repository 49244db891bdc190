/*
 * Lays out colour wells in a range of styles and states, and then pickers held open beside the
 * wells they edit. A well is made by sampleWell() from a drawing style and a gradient, and may be
 * adjusted before it is placed. openPicker() ties a form to a well and sets it up without a click
 * on the well.
 */
#include "Page.h"
#include "SampleColors.h"

#include <VelmoraKit/picker/classic/CPColorPickerViewController.h>

using namespace vmk;
using namespace gallery;

namespace {

// The form that a well would open, held open beside it.
QWidget* openPicker(VMKColorWell* well)
{
    // The saved colours are given before the swatches are updated, and willShowColorPicker() comes
    // last, just before the form goes into view. The well is the form's delegate, so it must live
    // as long as the form reports to it.
    auto* form = new CPColorPickerViewController;
    form->setColorPickerDelegate(well);
    form->setColorPreferenceDefaults(savedColors());
    form->updateSwatches();
    form->willShowColorPicker();
    return heldOpen(well, form);
}

void build(Page& page)
{
    // sampleWell() is given a gradient in each case, so a solid colour is written as a gradient
    // with a single entry.
    const VMKGradient blue{{sampleColor()}};
    // Returns the well it was given, so that a change can be made inside the row's list.
    const auto changed = [](VMKColorWell* well, auto change) {
        change(*well);
        return well;
    };

    // A well leaves a margin inside its bounds; a caption centred under it lines up with what it draws.
    const auto named = [](const QString& caption, QWidget* well) {
        return captioned(caption, well, Qt::AlignHCenter | Qt::AlignVCenter);
    };
    page.addSection("Wells");
    page.addRow({
        named("Ring", sampleWell(VMKColorWellDrawingStyleRing, blue)),
        named("Circle", sampleWell(VMKColorWellDrawingStyleCircle, blue)),
        named("Filled", sampleWell(VMKColorWellDrawingStyleFilledSquare, blue)),
        named("Stroked", sampleWell(VMKColorWellDrawingStyleStrokedSquare, blue)),
        named("Shaded",
              changed(sampleWell(VMKColorWellDrawingStyleCircle, blue), [](auto& well) { well.setHasGradient(true); })),
        named("Shadow",
              changed(sampleWell(VMKColorWellDrawingStyleCircle, blue), [](auto& well) { well.setHasShadow(true); })),
        named("Gradient", sampleWell(VMKColorWellDrawingStyleFilledSquare, sampleGradient())),
        named("Clear", sampleWell(VMKColorWellDrawingStyleFilledSquare, {{Color::clear()}})),
        named("Disabled", changed(sampleWell(VMKColorWellDrawingStyleFilledSquare, blue),
                                  [](auto& well) { well.setEnabled(false); })),
        named("Invalid", changed(sampleWell(VMKColorWellDrawingStyleStrokedSquare, blue),
                                 [](auto& well) { well.setColor(BindingSelectionMarker::MultipleValues); })),
        named("Pop-up", sampleWell(VMKColorWellDrawingStylePopup, blue)),
        named("T", sampleWell(VMKColorWellDrawingStyleT, blue)),
    });

    // Starts with a solid colour, though gradients and transparency are allowed. Both options are
    // set before openPicker() gets the well, so the form is set up for a well that already has
    // them.
    VMKColorWell* either = sampleWell(VMKColorWellDrawingStylePopup, {{Color::rgb8(0, 176, 143)}});
    either->setSupportsGradients(true);
    either->setAllowsTransparentOption(true);
    // The wells of pickers of different heights stay on one line.
    const Qt::Alignment wellsInLine = Qt::AlignLeft | Qt::AlignTop;
    page.addSection("The picker");
    page.addRow({
        captioned("Solid colours only", openPicker(sampleWell(VMKColorWellDrawingStylePopup, blue)), wellsInLine),
        captioned("With gradients and transparency", openPicker(either), wellsInLine),
    });
    page.addRow({
        captioned("Editing a gradient", openPicker(sampleWell(VMKColorWellDrawingStylePopup, sampleGradient())),
                  wellsInLine),
    });
}

const bool added =
    addPage({80, "classic-picker", "Classic picker", "Click a well to edit its colour or its gradient.", build});

} // namespace

/*
 * Builds the page that shows the advanced picker in several configurations, then the separate
 * controls that hosts can use. Each picker is a real form, made by a controller for a sample well
 * and then placed beside that well. The page registers itself during static initialisation, and
 * its widgets are made when the page is created.
 */
#include "Page.h"
#include "SampleColors.h"

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/picker/advanced/AdvancedColorPickerController.h>
#include <VelmoraKit/picker/controls/CircularDialControl.h>
#include <VelmoraKit/picker/controls/UpDownArrowTextField.h>
#include <VelmoraKit/picker/controls/VUISegmentedControl.h>

using namespace vmk;
using namespace gallery;

namespace {

// The form that a well would open, held open beside it.
QWidget* openPicker(const VMKGradient& value, bool gradients, bool transparency)
{
    VMKColorWell* well = sampleWell(VMKColorWellDrawingStylePopup, value);
    well->setUseAdvancedColorPicker(true);
    // These replace what the sample well derived from its value. The first picker's value is a
    // plain colour, which would switch gradients off, yet it is shown with them on.
    well->setSupportsGradients(gradients);
    well->setAllowsTransparentOption(transparency);

    // The well is not on the screen yet, so the controller makes the form and shows no popover.
    auto* controller = new AdvancedColorPickerController(well);
    // The store is set before the form is made below, and asking for it also fills it with sample
    // colours if it is new.
    controller->setColorPreferenceDefaults(savedColors());
    controller->toggleForView(well, nullptr, well, nullptr);
    controller->forceClose();

    return heldOpen(well, controller->hostingController());
}

// Room for a shadow.
QWidget* padded(QWidget* control)
{
    // The 6 pixels on each side are room that the caption's measuring finds empty. Between two
    // neighbours that both show 6 empty pixels, the row then adds only 16 - 6 - 6 = 4.
    QWidget* box = stacked({control});
    box->setContentsMargins(6, 6, 6, 6);
    return box;
}

void build(Page& page)
{
    VMKGradient fading = sampleGradient();
    // The gradient is a copy, so the third stop does not reach the shared sample.
    fading.colors.append(sampleColor().withAlpha(0.35));

    // The wells of pickers of different heights stay on one line.
    const Qt::Alignment wellsInLine = Qt::AlignLeft | Qt::AlignTop;
    page.addSection("The picker");
    page.addRow({
        captioned("Solid, with transparency", openPicker({{sampleColor().withAlpha(0.8)}}, true, true), wellsInLine),
        captioned("Gradient, with transparency", openPicker(fading, true, true), wellsInLine),
    });
    page.addRow({
        captioned("Opaque solid colours only", openPicker({{Color::rgb8(231, 111, 81)}}, false, false), wellsInLine),
        captioned("Opaque radial gradient",
                  openPicker({sampleGradient().colors, VMKGradientStyle::radial}, true, false), wellsInLine),
    });

    // The dial and the arrow field get the same binding, which starts at 60, so they show one
    // angle.
    const auto angle = Binding<double>::state(60);
    auto* field =
        new BorderedUpDownArrowTextField(angle, {.minimum = 0, .maximum = 359, .positiveSuffix = "°", .lenient = true});
    field->setFixedSize(60, 30);
    auto* tabs = new VUISegmentedControl(
        Binding<int>::state(1),
        {
            .titles = QStringList{"Fill", "Stroke", "Text"},
            .selectedColors = {palette::button_toggle_on_fill_base_start(), palette::button_toggle_on_fill_base_stop()},
            .backgroundColor = palette::button_toggle_off_fill_base(),
            .textColor = palette::text_weak(),
            .selectedTextColor = palette::text_strong(),
            .borderColor = palette::border_strong(),
            .cornerRadius = 8,
            .padding = 3,
            .tabShadow = Shadow{palette::effects_shadow_heavy(), 2, {0, 1}},
            .frame = {210, 30},
        });
    page.addSection("Controls for hosts");
    page.addRow({
        captioned("Dial", padded(new CircularDialControl(angle))),
        captioned("Arrow field", padded(field)),
        captioned("Segmented control", padded(tabs)),
    });
}

// The initialiser runs before main() and inserts the entry by its position, so the order in which
// the files are initialised does not change the order of pages with different positions.
const bool added =
    addPage({90, "advanced-picker", "Advanced picker", "Solid colours and gradients of any number of stops.", build});

} // namespace

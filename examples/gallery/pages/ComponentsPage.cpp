/*
 * Builds samples of styled buttons, a split button, segmented controls, text inputs and shape
 * modifiers. build() calls one function for each group, and the order of those calls is the order
 * on the page. Where two views should agree they are given one shared object: the split buttons
 * use one model, and a search bar and a text view use one binding. The shape modifiers work on a
 * widget in place.
 */
#include "Page.h"

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/components/ArrowPopover.h>
#include <VelmoraKit/components/RoundedCorners.h>
#include <VelmoraKit/components/SearchBar.h>
#include <VelmoraKit/components/VMKButtonStyle.h>
#include <VelmoraKit/components/VMKEditableTextView.h>
#include <VelmoraKit/components/VMKNewSegmentedControl.h>
#include <VelmoraKit/components/VMKSplitButton.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QLabel>

using namespace vmk;
using namespace gallery;

namespace {

// A height of 0 stands for none given, and the widget's own size hint is used: a width of 300
// alone keeps the natural height. The hint is read once, so the content must be set before the
// call.
QWidget* sized(QWidget* widget, int width, int height = 0)
{
    widget->setFixedSize(width, height ? height : widget->sizeHint().height());
    return widget;
}

QWidget* disabled(QWidget* widget)
{
    widget->setEnabled(false);
    return widget;
}

void addButtons(Page& page)
{
    const VMKButtonStyle plain{.backgroundColor = palette::button_secondary_fill_base_stop(),
                               .horizontalTextPadding = 16,
                               .verticalTextPadding = 4};
    // Each variant starts as a copy of plain, so it keeps the padding of 16 and 4 and differs only
    // in the fields set after the copy.
    VMKButtonStyle primary = plain;
    primary.backgroundColor = palette::pixora_button_primary_fill_base_stop();
    primary.textColor = Color::white();
    VMKButtonStyle toggling = plain;
    toggling.backgroundAlternateColor = palette::surface_invert();
    toggling.textAlternateColor = palette::text_invert();
    VMKButtonStyle outlined = plain;
    outlined.backgroundColor = Color::clear();
    outlined.strokeColor = palette::border_stronger();
    VMKButtonStyle help = plain;
    help.helpButton = true;

    auto* toggle = new StyledButton("Snap", toggling);
    // Checkable comes first, since a Qt button that isn't checkable ignores setChecked(true).
    toggle->setCheckable(true);
    toggle->setChecked(true);
    auto* withIcon = new StyledButton("Find", plain);
    withIcon->setIcon(systemSymbol("edit-find").toIcon());
    // A mark is no name for a screen reader to speak.
    auto* helpButton = new StyledButton("?", help);
    helpButton->setAccessibleName("Help");

    page.addSection("Button style");
    page.addRow({captioned("Plain", new StyledButton("Done", plain)),
                 captioned("Primary", new StyledButton("Enable", primary)), captioned("On", toggle),
                 captioned("With an icon", withIcon), captioned("Outlined", new StyledButton("Skip", outlined)),
                 captioned("Disabled", disabled(new StyledButton("Enable", primary))), captioned("Help", helpButton)});

    auto* model = new VMKSplitButtonViewModel(
        "gallery", {{"export", "Export"}, {"share", "Save & Share"}, {"copy", "Copy to Clipboard"}}, &page);
    // Makes a new button at each call, on the one model. A style may leave its text colour unset,
    // as plain does, and then the palette's strong text colour is used; primary sets white.
    const auto split = [model](const VMKButtonStyle& like) {
        return new VMKSplitButton(model, like.backgroundColor, like.textColor.value_or(palette::text_strong()));
    };
    page.addSection("Split button");
    page.addRow({captioned("Remembers its action", split(primary)), captioned("Disabled", disabled(split(primary)))});
}

void addSegments(Page& page)
{
    // A segment holds only the name of its image, so the images are registered under those names
    // before the segments are made.
    registerImage("find", systemSymbol("edit-find"));
    registerImage("clear", systemSymbol("edit-clear"));
    const auto segment = [](const QString& title, const QString& image = {}) {
        return std::make_shared<VMKNewSegment>(VMKNewSegment{.image = image, .title = title});
    };
    page.addSection("Segmented control");
    page.addRow({
        captioned("Titles",
                  sized(new VMKNewSegmentedControl({segment("Media"), segment("Library"), segment("Effects")}), 300)),
        captioned("Images and an underline colour",
                  new VMKNewSegmentedControl({segment("Find", "find"), segment("Remove", "clear")},
                                             Binding<int>::state(1), nullptr, palette::pixora_product_colors_accent())),
    });
}

void addText(Page& page)
{
    // Both views get this one state, so an edit in either is an edit of the same string. The other
    // search bar and text view are not tied to it.
    const auto shared = Binding<QString>::state("One text, two views");
    page.addSection("Search bar and text view");
    page.addRow({captioned("Empty", sized(new SearchBar(std::nullopt, {}), 260)),
                 captioned("Bound to the text below", sized(new SearchBar("Filter", shared), 260))});
    auto* description = new VMKEditableTextView(true, "Add a description", {});
    description->setAccessibleName("Description");
    auto* bound = new VMKEditableTextView(true, {}, shared);
    bound->setAccessibleName("Bound to the search bar above");
    page.addRow({sized(description, 260, 72), sized(bound, 260, 72)});
}

void addShapes(Page& page)
{
    // A modifier changes the widget it is given, so each sample needs a tile of its own.
    const auto tile = [] {
        return canvas({96, 40}, [](QPainter& painter, const QRectF& rect) {
            fill(painter, rect, palette::pixora_product_colors_accent());
        });
    };
    QWidget* left = tile();
    leftRoundedCorners(left, 14);
    QWidget* right = tile();
    rightRoundedCorners(right, 14);
    QWidget* bordered = tile();
    borderedRoundedRectangle(bordered, palette::text_strong(), windowBackgroundColor(), 10, 2);
    // An infinite radius asks for ends as round as they can be: on a tile 40 high, that is a
    // radius of 20.
    QWidget* capsule = tile();
    borderedRoundedRectangle(capsule, palette::text_strong(), std::nullopt, qInf(), 2);
    page.addSection("Rounded corners and borders");
    page.addRow({left, right, bordered, capsule});

    page.addSection("Callout");
    page.addRow({
        vmkRectangleWithArrowPopover(new QLabel("Drag here to trim"), palette::surface_high(), 8, 8, {}, {}, 10, 16),
        vmkRectangleWithArrowPopover(new QLabel("A fixed size"), palette::surface_high(), 14, 8, 50, 200, 10, 16),
    });
}

void build(Page& page)
{
    addButtons(page);
    addSegments(page);
    addText(page);
    addShapes(page);
}

const bool added = addPage({60, "components", "Components", "Views that work on a binding, and modifiers.", build});

} // namespace

/*
 * Puts buttons, switches, a sortable header, progress rings, links and a keyed container on one
 * gallery page. A sample button is shaped by two functions: one for its colours, which runs again
 * when the theme changes, and one for everything else, which runs once. The other helpers return
 * finished widgets, and build() places them section by section. build() is not called here but
 * handed to addPage() while the program's globals are initialised.
 */
#include "Page.h"

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/buttons/VMKSegmentedControl.h>
#include <VelmoraKit/controls/buttons/VMKSwitch.h>
#include <VelmoraKit/controls/views/HyperlinkTextField.h>
#include <VelmoraKit/controls/views/VMCCircularProgressView.h>
#include <VelmoraKit/controls/views/VMKTransitionController.h>
#include <VelmoraKit/platform/graphics/Appearance.h>
#include <VelmoraKit/platform/graphics/Painting.h>

using namespace vmk;
using namespace gallery;

namespace {

using Style = std::function<void(VMKButton&)>;

void plain(VMKButton& button)
{
    button.setBackgroundColor(theme().controlBrightColor());
    button.setHoverBackgroundColor(theme().controlColor());
}

void branded(VMKButton& button)
{
    button.setBackgroundColor(theme().productBrandingColor());
    button.setTextColor(Qt::white);
    button.setTextAlternateColor(Qt::white);
}

// The styles are applied again at each change of theme.
VMKButton* button(
    const QString& title, const Style& colors, const Style& extra = [](VMKButton&) {})
{
    // The general settings come first, then the colours, then the extra, so that an extra can
    // replace what was set before it: asTallAsAFill() turns the height of 34 into 26, and
    // toggledOn() replaces the momentary type.
    auto* button = new VMKButton(title);
    button->setButtonType(VMKButton::ButtonType::MomentaryPushIn);
    button->setCornerRadius(4);
    button->setFixedHeight(34);
    colors(*button);
    extra(*button);
    // The capture copies the colour function, since the reference passed in may be to a temporary
    // that is gone by the next theme change. The extra is not run again, so a new theme does not
    // undo what a user has done since, such as switching a toggle off.
    observeTheme(button, [=] { colors(*button); });
    return button;
}

// A button without a fill keeps no room for a shadow.
void asTallAsAFill(VMKButton& button)
{
    button.setFixedHeight(26);
}

void toggledOn(VMKButton& button)
{
    button.setButtonType(VMKButton::ButtonType::Toggle);
    button.setChecked(true);
}

// The position is captured by value, so the returned function can outlive this call. The image is
// a plus sign made of two bars: an inset of 5 on two opposite sides of a 12 by 12 square leaves a
// bar 12 - 2 * 5 = 2 thick, and a corner radius of 1 rounds its ends fully.
Style withImage(VMKButton::ImagePosition position)
{
    return [position](VMKButton& button) {
        button.setImage(Image({12, 12}, [](QPainter& painter, const QRectF& rect, Appearance) {
            fill(painter, roundedRectPath(inset(rect, 5, 0), 1), Qt::black);
            fill(painter, roundedRectPath(inset(rect, 0, 5), 1), Qt::black);
        }));
        button.setSyncImageColorWithText(true);
        button.setImagePosition(position);
    };
}

void addButtons(Page& page)
{
    using enum VMKButton::ImagePosition;
    // branded() gives the first fill and the white text; the second fill is the brand colour mixed
    // with black. One function sets both, so a new theme changes them together.
    const Style gradient = [](VMKButton& b) {
        branded(b);
        b.setSecondaryBackgroundColor(blendedColor(theme().productBrandingColor(), Color::black(), 0.3));
    };
    const Style outlined = [](VMKButton& b) { b.setStrokeColor(theme().productBrandingColor()); };
    const Style filledWhenOn = [](VMKButton& b) {
        plain(b);
        b.setBackgroundAlternateColor(theme().highlightColor());
        b.setTextAlternateColor(Qt::white);
    };
    const Style tab = [](VMKButton& b) {
        b.setTextAlternateColor(theme().productBrandingColor());
        b.setShouldDrawBottomHighlightWhenOn(true);
    };

    page.addSection("Buttons");
    // Down, disabled and on are states and not colours, so they go in the third argument and are
    // set once.
    page.addRow({
        captioned("Filled", button("Cancel", plain)),
        captioned("Branded", button("Export", branded)),
        captioned("Gradient", button("Share", gradient)),
        captioned("Outlined", button("Preview", outlined, asTallAsAFill)),
        captioned("Pressed", button("Export", branded, [](VMKButton& b) { b.setDown(true); })),
        captioned("Disabled", button("Cancel", plain, [](VMKButton& b) { b.setEnabled(false); })),
        captioned("On", button("Snap", filledWhenOn, toggledOn)),
        captioned("On, with a bar", button("Library", tab, toggledOn)),
    });
    page.addRow({
        captioned("Image left", button("Add track", plain, withImage(ImageLeft))),
        captioned("Image right", button("Add track", branded, withImage(ImageRight))),
        captioned("Image only", button({}, plain, withImage(ImageOnly))),
        captioned("Suffix", button("Record", plain, [](VMKButton& b) { b.setTitleSuffix(" (F9)"); })),
        captioned("Too narrow", button("Export all the frames", plain, [](VMKButton& b) { b.setFixedWidth(110); })),
    });
}

VMKSwitch* toggle(
    bool on, const std::function<void(VMKSwitch&)>& style = [](VMKSwitch&) {})
{
    auto* control = new VMKSwitch;
    control->setOn(on);
    style(*control);
    return control;
}

void smallKnob(VMKSwitch& control)
{
    control.setBackgroundColor(windowBackgroundColor());
    control.setOffStateBackgroundColor(Qt::gray);
    control.setKnobColor(Qt::gray);
    control.setKnobHeight(12);
    control.setKnobPadding(3);
    control.disableShadows();
}

VMKSegmentedControl* header()
{
    auto* header = new VMKSegmentedControl;
    const QStringList titles{"Name", "Date", "Size", "Kind"};
    // addButtonSegment() is evaluated first, as an argument, and its result tells
    // setButtonToolTip() which segment is meant. The tooltip of "Name" becomes "Sort by name".
    for (const QString& title : titles)
        header->setButtonToolTip("Sort by " + title.toLower(), header->addButtonSegment(title));
    header->setBadge4(true);
    header->setAllButtonsOrdered(titles);
    header->setConfigurationMenuItems({{"Size", "showsSize"}, {"Kind", "showsKind"}});
    header->setFixedWidth(440);
    QObject::connect(header, &QAbstractButton::clicked, header, &VMKSegmentedControl::segmentSelected);
    return header;
}

// The value is a fraction from 0 to 1, and only the caption turns it into a percentage: 0.4 reads
// as "40 %". The last percent sign has no digit after it, so arg() leaves it as it stands.
QWidget* ring(double value, bool showBackground)
{
    auto* ring = new VMCCircularProgressView;
    ring->setCurrentValue(value);
    ring->setShowBackground(showBackground);
    ring->setProgressBarWidthPercentage(0.1);
    return captioned(QString("%1 %").arg(value * 100), ring);
}

QWidget* link(const QString& text, const QString& linked, bool warns)
{
    // The link colour of the look's palette, which reads on the page as body text must.
    static const Color linkColor = Color::dynamic(widgetPalette(Appearance::Light).color(QPalette::Link),
                                                  widgetPalette(Appearance::Dark).color(QPalette::Link));
    auto* field = new HyperlinkTextField;
    // The result is dereferenced at once, so the call has to succeed; both callers pass a linked
    // text that occurs word for word in the full text.
    field->setAttributedStringValue(
        *HyperlinkTextField::createHyperlinkStringWithString(text, linked, "https://example.com", !warns, linkColor));
    field->setShowThirdPartyWarning(warns);
    field->setFixedWidth(250);
    return field;
}

QWidget* steps()
{
    auto* container = new VMKTransitionController;
    QWidget* first = button("Step 1: go on", branded);
    QWidget* second = button("Step 2: go back", plain);
    container->setInitialViewController(first);
    // Both transitions carry the key "next", and the view being shown decides where it leads: from
    // step 1 to step 2, and from step 2 back to step 1. The cast holds because both widgets were
    // made by button().
    for (const auto& [from, to] : {std::pair(first, second), std::pair(second, first)}) {
        container->addTransitionFromViewController(from, to, "next");
        QObject::connect(static_cast<VMKButton*>(from), &VMKButton::clicked, container,
                         [container] { container->showViewControllerWithKey("next"); });
    }
    return container;
}

void build(Page& page)
{
    addButtons(page);

    page.addSection("Switches");
    page.addRow({
        captioned("Off", toggle(false)),
        captioned("On", toggle(true)),
        captioned("Disabled", toggle(true, [](VMKSwitch& s) { s.setEnabled(false); })),
        captioned("Tinted", toggle(true, [](VMKSwitch& s) { s.setTintColor(theme().onboardingOrangeColor()); })),
        captioned("Small knob", toggle(false, smallKnob)),
    });

    page.addSection("Sortable header");
    page.addRow({captioned("Click again to turn the arrow; right-click to choose columns", header())});

    page.addSection("Countdown rings");
    page.addRow({ring(0, true), ring(0.4, true), ring(0.75, true), ring(0.95, true), ring(0.4, false), ring(0.9, false),
                 ring(1, false)});

    page.addSection("Links and transitions");
    page.addRow({
        captioned("A link", link("New here? Have a look at the guide to your first project.",
                                 "guide to your first project", false)),
        captioned("With a warning", link("More sounds are to be had from our partners.", "our partners", true)),
        captioned("A keyed container", steps()),
    });
}

// The constant exists for its initialiser, which registers the page. The unnamed namespace lets
// other pages have their own build and added without a clash when linking.
const bool added =
    addPage({20, "buttons", "Buttons", "Drawn buttons, switches, a sortable header, rings and links.", build});

} // namespace

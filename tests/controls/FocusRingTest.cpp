/*
 * Checks the focus ring by comparing pictures: a control is grabbed without the focus, given it as
 * Tab gives it, and grabbed again, and the pixels that differ are taken as the ring. One helper
 * counts the pixels whose contrast changes enough, the other reads the colours along a line across
 * the ring. The theme tests run through one shared list of themes and build fresh controls for
 * each, after the theme and appearance are set. A picture taken without the focus has to come
 * first, as all later comparisons rest on it.
 */
#include "harness/Testing.h"

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/ReelmarkLightTheme.h>
#include <VelmoraKit/appearance/themes/ReelmarkTheme.h>
#include <VelmoraKit/appearance/themes/VMKTestTheme.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/components/VMKButtonStyle.h>
#include <VelmoraKit/components/VMKSplitButton.h>
#include <VelmoraKit/components/VMKSplitButtonViewModel.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/buttons/VMKSegmentedControl.h>
#include <VelmoraKit/controls/buttons/VMKSwitch.h>
#include <VelmoraKit/controls/menus/VMKPopUpButton.h>
#include <VelmoraKit/controls/menus/VMKPopUpButtonCell.h>
#include <VelmoraKit/picker/parts/CPColorHueSlider.h>

#include <QBoxLayout>

using namespace vmk;
using namespace vmk::test;

namespace {

// How many pixels the ring changes by at least the contrast that a focus indicator needs (3:1).
int standingOut(QWidget& control)
{
    // The control may still hold the focus from its window being shown, and then both pictures
    // would show the ring and nothing would count. Settling lets the loss of focus be drawn before
    // the first grab.
    control.clearFocus();
    settle();
    // Both pictures get the same opaque format, so that a pixel is compared by its colour alone.
    const QImage before = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    focusAsTabDoes(control);
    const QImage after = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < before.height(); ++y) {
        // The comparison adds 1 or 0 per pixel. An unchanged pixel has a contrast of 1:1 with
        // itself and never counts, so the result holds only pixels that the focus has changed
        // strongly.
        for (int x = 0; x < before.width(); ++x)
            count += contrastRatio(QColor(before.pixel(x, y)), QColor(after.pixel(x, y))) >= 3;
    }
    return count;
}

// Shared by the tests that go through the themes; a theme added here is covered by both of them.
const VMKThemeManager::Theme themes[] = {
    VMKThemeManager::lightTheme(),     VMKThemeManager::darkTheme(),     std::make_shared<ReelmarkLightTheme>(),
    std::make_shared<ReelmarkTheme>(), std::make_shared<VMKTestTheme>(),
};

// Crossing the ring from outside at the middle of the control's left edge: what lies outside it, its outer line, its
// inner line and what lies inside it. The ring is where the focus changes the pixels.
struct Crossing {
    // The two outer colours come from the picture without the focus and the two middle ones from
    // the picture with it. For a ring one pixel wide, ring and line are the same pixel.
    QColor outside, ring, line, inside;
};

// Gives nothing when no ring can be crossed: the row shows no change in its left half, or the
// change begins at the picture's very edge, where no pixel outside is left to compare with.
std::optional<Crossing> crossTheRing(QWidget& control)
{
    // The ring may be drawn right at the control's edge, so the picture takes in some pixels
    // around it. Without them there would be no colour outside the ring to read.
    constexpr int margin = 4;
    control.clearFocus();
    settle();
    const QImage before = grabAround(control, margin);
    focusAsTabDoes(control);
    const QImage after = grabAround(control, margin);
    // The middle row keeps clear of rounded corners, so the ring is crossed straight on.
    const int y = before.height() / 2;
    int start = 0;
    // Stops at the middle of the picture, so that the ring's right side is never taken for its
    // left one.
    while (start < before.width() / 2 && before.pixel(start, y) == after.pixel(start, y))
        ++start;
    int end = start;
    // Follows the unbroken run of changed pixels. If columns 3 and 4 change, start is 3 and end is
    // 4, the outside is read at column 2 and the inside at column 5.
    while (end + 1 < before.width() && before.pixel(end + 1, y) != after.pixel(end + 1, y))
        ++end;
    // Has to come before the colours are read, since a start of 0 would ask for the pixel at
    // column -1.
    if (start == 0 || start >= before.width() / 2)
        return std::nullopt;
    return Crossing{before.pixel(start - 1, y), after.pixel(start, y), after.pixel(end, y), before.pixel(end + 1, y)};
}

// A focus indicator stands out by 3:1 from what lies beside it on both sides: its outer line from what lies around
// the control, its inner line from the control's fill.
TEST(FocusRing, StandsOutOnBothSidesOfAFilledButtonInEveryTheme)
{
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme->themeKey().toStdString());
        // Appearance and theme are both set before this round's controls are built and shown, so
        // no control carries over colours from the round before.
        setApplicationAppearance(theme->popoverAppearance());
        VMKThemeManager::sharedInstance().setCurrentTheme(theme);

        const VMKButtonStyle plain{.backgroundColor = palette::button_secondary_fill_base_stop(),
                                   .horizontalTextPadding = 16,
                                   .verticalTextPadding = 4};
        // The variants are copies of the plain style, so they share its padding and differ only in
        // colours and state.
        VMKButtonStyle primary = plain;
        primary.backgroundColor = palette::pixora_button_primary_fill_base_stop();
        primary.textColor = Color::white();
        // The checked style gets the alternate colours as its own pair, which puts the ring
        // against an inverted fill.
        VMKButtonStyle on = plain;
        on.backgroundAlternateColor = palette::surface_invert();
        on.textAlternateColor = palette::text_invert();
        on.state = Qt::Checked;
        // The drawn button filled as the gallery fills it, and with a gradient.
        auto* filled = new VMKButton;
        filled->setTitle("Filled");
        filled->setBackgroundColor(theme->controlBrightColor());
        auto* gradient = new VMKButton;
        gradient->setTitle("Gradient");
        gradient->setBackgroundColor(theme->productBrandingColor());
        gradient->setSecondaryBackgroundColor(blendedColor(theme->productBrandingColor(), Color::black(), 0.3));
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        VMKSplitButtonViewModel actions("focus", {{"export", "Export"}});
        QWidget* const controls[] = {
            new StyledButton("Done", plain),
            new StyledButton("Enable", primary),
            new StyledButton("Snap", on),
            new VMKSplitButton(&actions, primary.backgroundColor, Color::white()),
            filled,
            gradient,
        };
        // Adding a control to the layout makes it a child of the window, which then deletes it at
        // the end of the round. The controls are created without a parent and would otherwise
        // leak.
        for (QWidget* control : controls)
            row->addWidget(control);
        show(window);
        for (QWidget* control : controls) {
            // The split button's halves take the focus.
            QWidget* focused = control->focusPolicy() == Qt::NoFocus ? control->nextInFocusChain() : control;
            // The cast result is used without a check, so whatever takes the focus here has to be
            // a QAbstractButton. A control of another kind in the list needs a different label.
            SCOPED_TRACE(qPrintable(focused->metaObject()->className() + QString(" ")
                                    + qobject_cast<QAbstractButton*>(focused)->text()));
            const std::optional<Crossing> crossing = crossTheRing(*focused);
            // Ends the whole test, with the themes still to come, because the colours below can't
            // be read without a crossing. The contrast checks only record a failure and go on.
            ASSERT_TRUE(crossing.has_value());
            EXPECT_GE(contrastRatio(crossing->ring, crossing->outside), 3)
                << qPrintable(crossing->ring.name() + " on " + crossing->outside.name());
            EXPECT_GE(contrastRatio(crossing->line, crossing->inside), 3)
                << qPrintable(crossing->line.name() + " on " + crossing->inside.name());
        }
    }
}

// The ring follows the control's outline: none of it lies in the corners that the rounded shape leaves free.
TEST(FocusRing, FollowsTheOutlineOfASwitchAndOfARoundedButton)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* toggle = new VMKSwitch;
    auto* button = new VMKButton;
    button->setTitle("Export");
    // A known radius makes sure that the button has corners outside its shape for the check below.
    button->setCornerRadius(4);
    row->addWidget(toggle);
    row->addWidget(button);
    show(window);
    for (QWidget* control : {static_cast<QWidget*>(toggle), static_cast<QWidget*>(button)}) {
        SCOPED_TRACE(control->metaObject()->className());
        control->clearFocus();
        settle();
        const QImage before = control->grab().toImage();
        focusAsTabDoes(*control);
        const QImage after = control->grab().toImage();
        int changed = 0;
        // Counts changes along the whole middle row, so the ring is met at the left and at the
        // right. Two lines of one pixel on each side make 2 x 2 = 4.
        for (int x = 0; x < before.width(); ++x)
            changed += before.pixel(x, before.height() / 2) != after.pixel(x, before.height() / 2);
        // Without this the corner check would also pass for a control that draws no ring.
        EXPECT_GE(changed, 4) << "No ring";
        // The points come from the widget's size but index the picture's pixels, which agrees at a
        // device pixel ratio of 1. The top left and bottom right corners stand for all four.
        for (const QPoint corner : {QPoint(0, 0), QPoint(control->width() - 1, control->height() - 1)})
            EXPECT_EQ(QColor(before.pixel(corner)), QColor(after.pixel(corner))) << corner.x() << ", " << corner.y();
    }
}

TEST(FocusRing, StandsOutAgainstEachControlsOwnFillInEveryTheme)
{
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme->themeKey().toStdString());
        setApplicationAppearance(theme->popoverAppearance());
        VMKThemeManager::sharedInstance().setCurrentTheme(theme);

        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* coloured = new VMKPopUpButton;
        coloured->addItem("Triangle");
        coloured->cell().setBackgroundColor(palette::pixora_product_colors_accent());
        coloured->cell().setTextColor(Color::white());
        coloured->cell().setCornerRadius(6);
        coloured->setViewHeight(32);
        auto* header = new VMKSegmentedControl;
        // The header is given a focus policy that includes Tab, as the test needs it to take the
        // focus from the keyboard.
        header->setFocusPolicy(Qt::StrongFocus);
        for (const char* title : {"Name", "Size", "Kind"})
            header->addButtonSegment(title);
        auto* hue = new CPColorHueSlider(Qt::Horizontal);
        hue->setDoubleValue(0.6);
        auto* button = new VMKButton;
        button->setTitle("Export");
        // Each minimum belongs to the size and content set above: a longer title, another segment
        // or another height changes the ring's length and so the number to expect.
        const struct {
            QWidget* control;
            // Half the ring's length: a ring that stands out on one side only is no ring.
            int atLeast;
        } cases[] = {{coloured, 60}, {header, 150}, {hue, 15}, {button, 40}};
        // All controls are in the layout before the window is shown, so their sizes are final when
        // the first one is grabbed.
        for (const auto& each : cases)
            row->addWidget(each.control);
        show(window);
        for (const auto& [control, atLeast] : cases) {
            SCOPED_TRACE(control->metaObject()->className());
            EXPECT_GE(standingOut(*control), atLeast);
        }
    }
}

} // namespace

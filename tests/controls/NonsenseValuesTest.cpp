/*
 * Feeds controls with values such as NaN, infinities and huge numbers and draws them at tiny and
 * ordinary sizes. A table pairs a name with a function that builds a control from one value; the
 * loop at the end runs each function with each value and then resizes, grabs and toggles the
 * result. Most of the test is that nothing crashes, and only the size hint is checked by an
 * expectation. A new control needs just another entry in the table.
 */
#include "harness/Testing.h"

#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/buttons/VMKSegmentedControl.h>
#include <VelmoraKit/controls/buttons/VMKSwitch.h>
#include <VelmoraKit/controls/menus/VMKImagePopup.h>
#include <VelmoraKit/controls/menus/VMKMultiColumnPopup.h>
#include <VelmoraKit/controls/menus/VMKMultiColumnPopupContentView.h>
#include <VelmoraKit/controls/menus/VMKPopUpButton.h>
#include <VelmoraKit/controls/menus/VMKSliderPopUpButton.h>
#include <VelmoraKit/controls/pickers/VMKShadowPickerView.h>
#include <VelmoraKit/controls/popovers/VMCPopoverBackgroundView.h>
#include <VelmoraKit/controls/views/ColoredBackgroundView.h>
#include <VelmoraKit/controls/views/GradientBackgroundView.h>
#include <VelmoraKit/controls/views/HyperlinkTextField.h>
#include <VelmoraKit/controls/views/VMCCircularProgressView.h>
#include <VelmoraKit/controls/views/VMKDotControl.h>
#include <VelmoraKit/controls/views/VMKScroller.h>

using namespace vmk;
using namespace vmk::test;

namespace {

// NaN fails every comparison, so a limit written with less-than alone lets it through. The huge
// values are finite but fit no int, and 0 is there for divisions and empty ranges.
const double nonsense[] = {qQNaN(), qInf(), -qInf(), -1e300, 1e300, -7, 0};

// The same nonsense for what takes a whole number.
int whole(double value)
{
    // Converting a double outside the range of int is undefined, so the value is clamped first:
    // 1e300 becomes INT_MAX and -7 stays -7. Clamping does nothing to NaN, which therefore gets a
    // number of its own.
    return std::isnan(value) ? INT_MIN : int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

// Every control, given values that make no sense, at sizes that leave no room: whatever it draws and asks for,
// it survives. The sanitizers turn a number that cannot be a pixel into a failure.
TEST(NonsenseValues, DrawSomethingAndCrashNothing)
{
    // Each function returns the concrete control, which converts to a pointer to QWidget. Those
    // that ignore the value still run once for each one.
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>(double)>> controls[] = {
        {"button",
         [](double value) {
             auto button = std::make_unique<VMKButton>("");
             button->setBackgroundColor(Qt::red);
             button->setButtonShadow(Shadow{Qt::black, value, {value, value}});
             button->setTextInset({value, value});
             // The opacity for the disabled state is used because the loop below draws each
             // control disabled as well.
             button->setDisabledOpacity(value);
             button->setHighlightOpacity(value);
             return button;
         }},
        {"switch",
         [](double value) {
             auto control = std::make_unique<VMKSwitch>();
             control->setKnobHeight(value);
             control->setKnobPadding(value);
             control->setOn(true);
             return control;
         }},
        {"segmented header",
         [](double value) {
             auto header = std::make_unique<VMKSegmentedControl>();
             // There are no segments yet, so no index can be right, not even 0, and the sort arrow
             // has no segment to stand on either.
             header->setSelectedSegment(whole(value));
             header->setSortArrowState(0);
             return header;
         }},
        {"segmented header of one",
         [](double) {
             auto header = std::make_unique<VMKSegmentedControl>();
             header->addButtonSegment("A");
             header->setBadge1(true);
             // Past the end of a header with one segment, whose only valid index is 0.
             header->setSelectedSegment(5);
             return header;
         }},
        {"image pop-up",
         [](double value) {
             auto popup = std::make_unique<VMKImagePopup>();
             // The entries are an image without content, a variant without a value and a string,
             // so code that expects a usable image in each entry is put to the test.
             popup->setupWithObjects({QVariant::fromValue(Image()), QVariant(), ""}, value);
             popup->setIconPaddingPercentage(value);
             popup->setIndexValue(value);
             return popup;
         }},
        {"multi-column pop-up",
         [](double value) {
             auto popup = std::make_unique<VMKMultiColumnPopup>();
             // The first entry carries the value itself and the second carries none, so the
             // selection that follows looks for the value among both.
             popup->setupWithItems({{Image(), value}, {Image(), QVariant()}});
             popup->setSelectedRepresentedObject(value);
             return popup;
         }},
        {"grid",
         [](double value) {
             auto grid =
                 std::make_unique<VMKMultiColumnPopupContentView>(QList<Image>{Image(), Image()}, QStringList(), 0);
             // Fewer than one column leaves nothing to divide the images by, and index 99 lies far
             // beyond the two images.
             grid->setNumColumns(-3);
             grid->setImagePadding({value, value});
             grid->setItemSize({value, value});
             grid->setSelectedIndex(99);
             grid->setLastMouseOverPoint(QPointF(value, value));
             return grid;
         }},
        {"empty grid",
         [](double) { return std::make_unique<VMKMultiColumnPopupContentView>(QList<Image>(), QStringList(), 3); }},
        {"pop-up button",
         [](double value) {
             auto button = std::make_unique<VMKPopUpButton>();
             button->setViewHeight(whole(value));
             // No items and no selection, so drawing has neither a title nor an image to rely on.
             button->setCurrentIndex(-1);
             return button;
         }},
        {"slider pop-up",
         [](double value) {
             auto button = std::make_unique<VMKSliderPopUpButton>();
             // The limits mirror each other: -7 gives the proper range -7 to 7, 1e300 puts the
             // minimum above the maximum, and 0 leaves a range without length.
             button->setMinSliderValue(value);
             button->setMaxSliderValue(-value);
             button->setSliderValue(value);
             return button;
         }},
        {"shadow picker",
         [](double value) {
             auto picker = std::make_unique<VMKShadowPickerView>();
             picker->setRoundedControl(true);
             // The position is passed on unchecked, so it can be negative or as large as INT_MAX.
             picker->selectPartAtPosition(whole(value));
             return picker;
         }},
        {"balloon",
         [](double value) {
             auto balloon = std::make_unique<VMCPopoverBackgroundView>();
             balloon->setPopoverEdge(RectEdge(7));
             // The arrow, the radius and the origin all take the same value, so the outline has to
             // be built from nothing but nonsense.
             balloon->setArrowSize({value, value});
             balloon->setCornerRadius(float(value));
             balloon->setPopoverOrigin({value, value, value, value});
             return balloon;
         }},
        {"coloured background",
         [](double value) {
             auto view = std::make_unique<ColoredBackgroundView>();
             // The gradient has an empty list of colours, so there is no first or last one to draw
             // with.
             view->setBackgroundGradient(VMKGradient{{}, VMKGradientStyle::radial, value});
             view->setStrokeColor(Qt::black);
             view->setStrokeWidth(value);
             view->setCornerRadius(value);
             return view;
         }},
        {"gradient background",
         [](double value) {
             auto view = std::make_unique<GradientBackgroundView>();
             // All four components get the value, far outside the usual range of 0 to 1 in most
             // rounds.
             view->setLeftColor(Color::rgb(value, value, value, value));
             return view;
         }},
        {"link", [](double) { return std::make_unique<HyperlinkTextField>(); }},
        {"progress ring",
         [](double value) {
             auto ring = std::make_unique<VMCCircularProgressViewController>();
             // With a total of 0 the share that is done can't be found by plain division: a
             // progress of 0 would give 0 / 0.
             ring->setTotal(0);
             ring->setProgress(value);
             ring->setProgressBarWidthPercentage(value);
             return ring;
         }},
        {"dots",
         [](double value) {
             auto dots = std::make_unique<VMKDotControl>();
             // The remainder keeps the number of dots small enough to draw in reasonable time
             // while leaving it odd: INT_MAX gives 647, INT_MIN gives -648 and -7 stays -7.
             dots->setNumberOfDots(whole(value) % 1000);
             dots->setSelectedDot(-2);
             dots->setDotSize(value);
             dots->setSidePadding(value);
             return dots;
         }},
        {"scroller",
         [](double) {
             auto scroller = std::make_unique<VMKScroller>(Qt::Horizontal);
             // An empty range leaves the knob no distance to travel.
             scroller->setRange(0, 0);
             return scroller;
         }},
    };

    for (const auto& [name, make] : controls) {
        for (const double value : nonsense) {
            // Built anew for each value, so no state from the last value can hide or cause a
            // failure.
            const std::unique_ptr<QWidget> control = make(value);
            // From no area at all, through sizes smaller than usual margins and borders, to one
            // with room to draw.
            for (const QSize size : {QSize(0, 0), QSize(1, 1), QSize(7, 3), QSize(300, 40)}) {
                control->resize(size);
                // The picture is thrown away; grabbing makes the control lay itself out and paint
                // without being shown.
                control->grab();
                // Toggling gives each size one drawing enabled and one disabled. The state carries
                // over to the next size, so the order of the two alternates.
                control->setEnabled(!control->isEnabled());
                control->grab();
            }
            // A hint of -1 by -1 is how a QWidget says that it has no preference. Any other
            // negative width or height comes from a nonsense value that got into the calculation.
            EXPECT_TRUE(control->sizeHint().isValid() || control->sizeHint() == QSize(-1, -1)) << name << ' ' << value;
        }
    }
}

} // namespace

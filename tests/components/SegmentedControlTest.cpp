/*
 * Drives a segmented control by mouse, keyboard and accessibility interface and checks which
 * segment is selected, what is painted and what the delegate hears. The fixture makes the control
 * through its wrapper from four segments, the second of them hidden. Indices count all segments,
 * hidden ones included, so a click on the second visible one reports 2. User actions are told to
 * the delegate, while select() changes the selection silently.
 */
#include "harness/Testing.h"

#include <VelmoraKit/components/VMKNewSegmentedControl.h>

#include <QAbstractButton>
#include <QAccessible>

using namespace vmk;
using namespace vmk::test;

namespace {

struct Delegate : VMKNewSegmentedControlDelegate {
    QList<int> told;
    // Runs inside the notification, so a test can destroy the control in the middle of it.
    std::function<void()> then = [] {};

    void selectionChanged(int index) override
    {
        told.append(index);
        then();
    }
};

struct SegmentedControl : testing::Test {
    SegmentedControl()
    {
        for (const char* title : {"A", "Hidden", "A much longer one", "D"})
            segments.append(std::make_shared<VMKNewSegment>(VMKNewSegment{.title = title}));
        segments[1]->isHidden = true;
        control.reset(wrapper.createSegmentControl(segments, delegate.get(), Qt::red));
        // Three visible segments and two separators of 1 pixel fill 302 exactly: 100 each, with
        // the separators at x = 100 and x = 201. The x positions in the tests follow from this.
        control->resize(302, 30);
    }

    void click(int x) { QTest::mouseClick(control->childAt(x, 10), Qt::LeftButton); }
    // The underline lies near the bottom of the 30 pixel height, in the red passed at creation.
    bool isUnderlined(int x) { return pixel(*control, {x, 28}) == Qt::red; }

    VMKNewSegments segments;
    std::unique_ptr<Delegate> delegate = std::make_unique<Delegate>();
    VMKNewSegmentedControlWrapper wrapper;
    std::unique_ptr<QWidget> control;
};

TEST_F(SegmentedControl, TellsOfTheFirstShowingAndOfEveryClick)
{
    show(*control);
    settle();
    control->hide();
    show(*control);
    settle();
    click(150);
    click(150);
    // The first showing tells of 0 and the second showing of nothing. Clicking the selected
    // segment again is still told, hence 2 twice.
    EXPECT_EQ(delegate->told, QList({0, 2, 2}));
    EXPECT_TRUE(isUnderlined(150) && !isUnderlined(50));

    // An index beyond the segments is kept as it is. No segment is underlined then, and the
    // delegate hears nothing.
    wrapper.select(9);
    EXPECT_EQ(wrapper.selectedIndex(), 9);
    EXPECT_FALSE(isUnderlined(50) || isUnderlined(150) || isUnderlined(250));
    settle();
    EXPECT_EQ(delegate->told.size(), 3);

    // The control was given a plain pointer, yet it must notice that the delegate is gone and
    // still carry out the click.
    delegate.reset();
    click(250);
    EXPECT_EQ(wrapper.selectedIndex(), 3);
}

TEST_F(SegmentedControl, VisibleSegmentsShareTheWidth)
{
    // A selection made before the control is shown replaces the default one, so the first showing
    // has nothing to tell.
    wrapper.select(3);
    show(*control);
    settle();
    EXPECT_TRUE(delegate->told.isEmpty());
    for (const int x : {100, 201})
        EXPECT_THAT(pixel(*control, {x, 2}), looksLike(Color::rgb8(206, 217, 224))) << x;
    setAppearance(control.get(), Appearance::Dark);
    EXPECT_THAT(pixel(*control, {99, 2}), looksLike(Color::rgb8(35, 40, 47)));

    // Four segments now share the width at about 75 pixels each, so x = 100 falls on the second
    // one, index 1.
    segments[1]->isHidden = false;
    wrapper.select(0);
    settle();
    click(100);
    EXPECT_EQ(delegate->told, QList{1});
}

TEST_F(SegmentedControl, WorksFromTheKeyboardAndForAssistiveTools)
{
    wrapper.select(0);
    show(*control);
    // Right skips the hidden segment, from 0 to 2, then goes to 3. The third Right neither wraps
    // nor tells, and Left returns to 2. Each key goes to the widget in focus, as the focus moves
    // with the selection.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(delegate->told, QList({2, 3, 2}));
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "A much longer one");

    QAccessible::queryAccessibleInterface(control->childAt(50, 10))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    settle();
    EXPECT_EQ(delegate->told, QList({2, 3, 2, 0}));
    EXPECT_FALSE(isUnderlined(150));
    // One choice of several, the selected one checked.
    QStringList choices;
    for (int index = 0;
         QAccessibleInterface* segment = QAccessible::queryAccessibleInterface(control.get())->child(index); ++index) {
        // Other children, such as those that are no choices, are passed over by their role.
        if (segment->role() == QAccessible::RadioButton)
            choices << segment->text(QAccessible::Name) + (segment->state().checked ? " (checked)" : "");
    }
    ASSERT_EQ(choices.size(), control->findChildren<QAbstractButton*>().size());
    EXPECT_EQ(choices.filter("(checked)").size(), 1);
    EXPECT_TRUE(choices.first().endsWith("(checked)"));
}

TEST_F(SegmentedControl, WrapperSpeaksForItsNewestControlWhichMayDieInACallback)
{
    wrapper.select(2);
    // From here on the wrapper answers for the newer control, which starts at 0 and not at the 2
    // selected in the older one.
    const std::unique_ptr<QWidget> newer(wrapper.createSegmentControl(segments, nullptr));
    show(*control);
    // The click on the older control destroys it during its own mouse event, so it must not use
    // itself after telling the delegate. The wrapper's index stays that of the newer one.
    delegate->then = [this] { control.reset(); };
    click(250);
    EXPECT_FALSE(control);
    EXPECT_EQ(wrapper.selectedIndex(), 0);
}

} // namespace

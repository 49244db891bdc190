/*
 * Drives the picker's controls with synthetic clicks, keys and accessibility actions, then checks
 * the values that reach their bindings and the pixels they paint. The controls are built on a
 * Binding, so a test can move the value from either end, by using the control or by setting the
 * binding. The view shadow has no value and is judged by pixels alone.
 */
#include "harness/Testing.h"

#include <VelmoraKit/components/ViewShadow.h>
#include <VelmoraKit/picker/controls/CircularDialControl.h>
#include <VelmoraKit/picker/controls/UpDownArrowTextField.h>
#include <VelmoraKit/picker/controls/VUISegmentedControl.h>

#include <QAbstractButton>
#include <QAccessible>

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAre;

namespace {

TEST(CircularDial, PointsAtThePointer)
{
    const Binding<double> angle;
    CircularDialControl dial(angle, 30);
    // Angles run clockwise from the top around the centre (15, 15). The point at x = -200 lies
    // outside the dial and still gives its direction. The centre has none and gives 0, which the
    // click must have written, as 270 came just before.
    const std::pair<QPoint, double> cases[] = {
        {{29, 15}, 90}, {{15, 29}, 180}, {{-200, 15}, 270}, {{15, 15}, 0}, {{1, 1}, 315}};
    for (const auto& [point, expected] : cases) {
        QTest::mouseClick(&dial, Qt::LeftButton, {}, point);
        EXPECT_DOUBLE_EQ(angle.get(), expected);
    }
    angle.set(90);
    EXPECT_NE(pixel(dial, {25, 15}), pixel(dial, {5, 15}));
}

TEST(CircularDial, IsAdjustableByAssistiveTechnology)
{
    const auto angle = Binding<double>::state(359.5);
    CircularDialControl dial(angle);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&dial);
    EXPECT_EQ(element->text(QAccessible::Name), "Angle dial");
    EXPECT_EQ(element->text(QAccessible::Value), "359°");
    // One step is 1 degree and wraps: 359.5 + 1 = 360.5 becomes 0.5, and 0.5 - 1 = -0.5 becomes
    // 359.5.
    element->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(angle.get(), 0.5);
    element->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(angle.get(), 359.5);

    // A bound NaN counts as 0, so a key press steps to 1 instead of staying NaN.
    angle.set(NAN);
    EXPECT_EQ(element->text(QAccessible::Value), "0°");
    QTest::keyClick(&dial, Qt::Key_Up);
    EXPECT_EQ(angle.get(), 1);
}

TEST(PickerSegmentedControl, WritesEveryClickAndShowsTheBoundIndex)
{
    const auto index = Binding<int>::state(0);
    QWidget window;
    auto* control = new VUISegmentedControl(index,
                                            {.titles = QStringList{"a", "b", "c"},
                                             .tooltips = {"first"},
                                             .selectedColors = {Qt::red},
                                             .backgroundColor = Qt::blue,
                                             .backgroundOpacity = 0,
                                             .padding = 4,
                                             .shadow = Shadow{Qt::black, 3, {0, 2}},
                                             .frame = {300, 30}},
                                            &window);
    control->move(20, 20);
    window.resize(340, 70);
    show(window);
    QList<int> writes;
    index.subscribe(&window, [&](int value) { writes << value; });

    const auto tabs = control->findChildren<QAbstractButton*>();
    tabs.at(2)->click();
    // Clicking the segment that is already selected writes again, hence 2 twice.
    tabs.at(2)->click();
    EXPECT_THAT(writes, ElementsAre(2, 2));
    EXPECT_EQ(pixel(window, {230, 35}), Qt::red);
    EXPECT_EQ(tabs.at(2)->toolTip(), "");

    // No segment has index 7, so no pill is drawn, and the track's opacity of 0 lets the window
    // through.
    index.set(7);
    const QColor ground = pixel(window, {1, 1});
    EXPECT_EQ(pixel(window, {230, 35}), ground) << "neither a pill nor the shadow shows through the track";
    // The control spans y 20 to 50. Its shadow is moved down by 2, so just below the edge it is
    // darker than just above.
    EXPECT_LT(pixel(window, {230, 51}).red(), pixel(window, {230, 18}).red() - 50);
}

TEST(ViewShadow, FollowsWhatTheViewPaints)
{
    QWidget window;
    window.resize(100, 100);
    auto* view = new QWidget(&window);
    view->setGeometry(20, 20, 60, 20);
    auto* painted = new QWidget(view);
    painted->setGeometry(0, 0, 30, 20);
    painted->setAutoFillBackground(true);
    shadow(view, Shadow{Qt::black, 1, {0, 10}});
    // Only the left half of the view is painted. Moved down by 10, its shadow covers y 30 to 50
    // under x 20 to 50, and nothing falls at x = 65.
    EXPECT_EQ(pixel(window, {35, 45}), Qt::black);
    EXPECT_EQ(pixel(window, {65, 45}), pixel(window, {1, 1}));
}

template <class T>
QList<T> writesOfAStep(T start, const NumberFormatter& formatter, Qt::Key key)
{
    const auto value = Binding<T>::state(start);
    QObject receiver;
    QList<T> writes;
    value.subscribe(&receiver, [&](T written) { writes << written; });
    {
        BorderedUpDownArrowTextField<T> field(value, formatter);
        QTest::keyClicks(&field, "77");
        QTest::keyClick(&field, key);
    }
    settle();
    return writes;
}

TEST(ArrowTextField, StepsTheBoundValueAndThenClampsIt)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    // The typed 77 is not taken in: the step goes down from the bound 5.
    EXPECT_THAT(writesOfAStep(5, {}, Qt::Key_Down), ElementsAre(4, 4));
    EXPECT_THAT(writesOfAStep(20, {.maximum = 10}, Qt::Key_Down), ElementsAre(19, 10));
    // When the limits cross, the minimum wins: 1 ends at 8, not at 2.
    EXPECT_THAT(writesOfAStep(0, {.minimum = 8, .maximum = 2}, Qt::Key_Up), ElementsAre(1, 8));
    EXPECT_THAT(writesOfAStep(0.5, {.minimum = 0.25}, Qt::Key_Down), ElementsAre(-0.5, 0.25));
    // Stepping up from the largest integer must not overflow, nor may a maximum beyond the type's
    // range.
    EXPECT_THAT(writesOfAStep(largest, {.maximum = 1e300}, Qt::Key_Up), ElementsAre(largest, largest));
}

} // namespace

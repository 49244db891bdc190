/*
 * Clicks through the nine-part shadow picker and the corner picker, and checks part numbers,
 * angles, change reports and the two-way binding of the adapter. Parts are numbered
 * counterclockwise from the right side, and the nine-part picker has its centre last, as 8.
 */
#include "harness/Testing.h"

#include <VelmoraKit/controls/pickers/VMKShadowPickerViewAdapter.h>

#include <numbers>

using namespace vmk;
using namespace vmk::test;
using std::numbers::pi;

namespace {

// Keeps each report as a pair of the new part and the former one, in the order they came.
struct Changes : VMKShadowPickerDelegate, std::vector<std::pair<int, int>> {
    void shadowSelectionChanged(int to, int from) override { emplace_back(to, from); }
};

void click(QWidget& picker, QPoint point)
{
    QTest::mouseClick(&picker, Qt::LeftButton, {}, point);
}

TEST(ShadowPicker, NumbersItsPartsCounterClockwiseAndKeepsOneSelected)
{
    VMKShadowPickerView picker;
    Changes changes;
    picker.setDelegate(&changes);
    picker.resize(30, 30);
    // Part rectangles have y upward, so this is the upper right one, while the clicks below have y
    // downward.
    EXPECT_EQ(picker.parts()[1].rect, QRectF(20, 20, 10, 10));

    // Most points lie on the rim of their part, where an error of one pixel would hit a neighbour.
    const QPoint corners[] = {{29, 10}, {29, 0}, {10, 0}, {9, 9}, {0, 19}, {0, 29}, {19, 20}, {20, 20}, {10, 10}};
    for (int part = 0; part < 9; ++part) {
        click(picker, corners[part]);
        // The second click on a selected part neither clears it nor is told again.
        click(picker, corners[part]);
        ASSERT_EQ(changes.size(), part + 1);
        EXPECT_EQ(changes.back(), std::pair(part, part - 1));
    }

    EXPECT_FALSE(picker.selectShadowPart(9));
    EXPECT_FALSE(picker.selectShadowPart(-1));
    EXPECT_FALSE(picker.deselectShadowPart(8));
    picker.setControlEnabled(false);
    // Set up before the click, whose refusal is logged.
    const ExpectedLog refused("not accepted");
    click(picker, corners[0]);
    EXPECT_EQ(picker.selectedPart(), 8);
}

TEST(ShadowPicker, CornersToggleOneByOne)
{
    VMKCornerPicker picker;
    Changes changes;
    picker.setDelegate(&changes);
    picker.resize(20, 20);
    picker.selectShadowPart(0);
    picker.selectShadowPart(3);
    EXPECT_TRUE(picker.selectShadowPart(-1));
    EXPECT_TRUE(picker.deselectShadowPart(7));

    // Corners 0 and 3 are selected together. This click clears 3, at the lower right, and leaves
    // 0; the next one clears 0 and leaves -1 for none.
    click(picker, {15, 15});
    EXPECT_THAT(changes, testing::ElementsAre(std::pair(3, 0)));
    EXPECT_EQ(picker.selectedPart(), 0);
    click(picker, {15, 5});
    EXPECT_EQ(picker.selectedPart(), -1);
}

TEST(ShadowPicker, FindsPartsByAngle)
{
    VMKShadowPickerView picker;
    picker.resize(47, 47);
    EXPECT_EQ(picker.getAngleOfPart(0), 0);
    EXPECT_DOUBLE_EQ(picker.getAngleOfPart(6), 3 * pi / 2);
    // Parts lie pi / 4 apart, so each reaches pi / 8, about 0.39, to either side: -0.1 is still
    // part 0 and -0.5 is part 7. A tie, as at pi / 8, goes to the higher part, and NaN finds none.
    for (const auto& [angle, part] : {std::pair{0.1, 0}, {2 * pi, 0}, {-0.1, 0}, {-0.5, 7}, {pi / 8, 1}, {qQNaN(), -1}})
        EXPECT_EQ(picker.closestPartToAngle(angle), part) << angle;

    picker.setRotateClockwise(true);
    EXPECT_DOUBLE_EQ(picker.radiansFor(0, -1), pi);
    EXPECT_EQ(picker.closestPartToAngle(pi / 2), 0);
}

TEST(ShadowPicker, AdapterFollowsItsBindingBothWays)
{
    ObservableValue cell(VMKShadowSelectionEnum::Top);
    VMKShadowPickerViewAdapter picker(cell, {30, 30}, Qt::green, Qt::red);
    EXPECT_THAT(pixel(picker, {15, 5}), looksLike(Qt::red));
    click(picker, {5, 25});
    EXPECT_EQ(cell.value(), VMKShadowSelectionEnum::BottomLeft);
    cell.setValue(VMKShadowSelectionEnum::Center);
    EXPECT_THAT(pixel(picker, {15, 15}), looksLike(Qt::red));
    EXPECT_THAT(pixel(picker, {5, 25}), looksLike(Qt::green));
}

} // namespace

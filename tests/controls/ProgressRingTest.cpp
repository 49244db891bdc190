/*
 * Compares sampled pixels of the progress ring with the colour of its stage, and the controller's
 * value with its progress and total. Both count down: the ring shows what is left.
 */
#include "harness/Testing.h"

#include <VelmoraKit/controls/views/VMCCircularProgressView.h>

using namespace vmk;
using namespace vmk::test;

namespace {

TEST(ProgressRing, DrawsWhatIsLeftInTheColorOfItsStage)
{
    ObservableValue<double> value;
    CircularProgressViewRepresentable ring(value, true, Qt::yellow, Qt::red, Qt::green);
    ring.resize(100, 100);
    const Color track = Color::gray(0.7, 1, ColorSpace::GenericGray);
    const struct {
        double value;
        Color beforeTop, left, right;
    } cases[] = {
        {0, Qt::green, Qt::green, Qt::green},
        {-3, Qt::green, Qt::green, Qt::green},
        {0.66, Qt::green, Qt::green, track},
        {0.67, Qt::yellow, Qt::yellow, track},
        {0.9, Qt::yellow, track, track},
        {0.91, Qt::red, track, track},
        {1, track, track, track},
        {qQNaN(), track, track, track},
    };
    for (const auto& c : cases) {
        value.setValue(c.value);
        EXPECT_THAT(pixel(ring, {45, 5}), looksLike(c.beforeTop)) << c.value;
        EXPECT_THAT(pixel(ring, {5, 50}), looksLike(c.left)) << c.value;
        EXPECT_THAT(pixel(ring, {94, 50}), looksLike(c.right)) << c.value;
    }

    // The value is still NaN from the last case, so nothing is left to draw.
    ring.setShowBackground(false);
    EXPECT_THAT(pixel(ring, {50, 5}), looksLike(Qt::red)) << "a dot remains";
    EXPECT_NE(pixel(ring, {50, 50}), pixel(ring, {0, 0})) << "and the inside is tinted";
}

TEST(ProgressRing, CountsAgainstItsTotal)
{
    VMCCircularProgressViewController ring;
    ring.setProgress(15);
    ring.setTotal(0);
    ring.setProgress(15);
    // A total of 0 is not divided by: 15 gives a half, as of 30.
    EXPECT_EQ(ring.progressView()->currentValue(), 0.5);
    ring.setProgress(0);
    EXPECT_EQ(ring.progressView()->currentValue(), 1);
}

} // namespace

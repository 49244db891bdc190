/*
 * Drives support tiles with a real pointer and judges them by what the X server shows. The first
 * test follows one tile from rest through hovering, a click and the end of its work, taking
 * screenshots at each stage and counting the pixels in the strong text colour. The second starts a
 * separate tool, where VMK_SUPPORT_TOOL is defined, and looks for its window by title.
 */
#include "Desktop.h"

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/support/SupportButton.h>

#include <QProcess>
#include <QPromise>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

// How much of the tile, as the X server shows it, is drawn in the colour of strong text.
int strongInk(const SupportButton& tile)
{
    const QImage shown = screenshot().copy({at(&tile, {0, 0}), tile.size()});
    const QColor strong = palette::text_strong().toQColor(&tile);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor ink = shown.pixelColor(x, y);
            // The differences of the three channels are added up, which leaves room for
            // antialiasing: 3, 4 and 4 give 11 and count, 4, 4 and 4 give 12 and do not.
            count += std::abs(ink.red() - strong.red()) + std::abs(ink.green() - strong.green())
                         + std::abs(ink.blue() - strong.blue())
                     < 12;
        }
    }
    return count;
}

TEST(DesktopSupport, TheTileFollowsThePointerAndShowsItsWorkUntilItEnds)
{
    // Started but not finished, so the future handed to the tile stays unfinished until
    // work.finish() below.
    QPromise<void> work;
    work.start();
    int runs = 0;
    QWidget window;
    window.resize(300, 200);
    auto* tile = new SupportButton(
        "Crash Logs", "dialog-warning",
        [&] {
            ++runs;
            return work.future();
        },
        &window);
    tile->move(90, 60);
    show(window);

    // The pointer may be anywhere when the test begins, so it is first put on the window beside
    // the tile.
    moveTo(at(&window, {5, 5}));
    EXPECT_EQ(strongInk(*tile), 0) << "away, symbol and title are weak";
    moveTo(at(tile));
    EXPECT_TRUE(eventually([&] { return strongInk(*tile) > 50; })) << "under the pointer they are strong";
    moveTo(at(&window, {5, 5}));
    EXPECT_TRUE(eventually([&] { return strongInk(*tile) == 0; }));

    const QImage idle = screenshot().copy({at(tile, {0, 0}), tile->size()});
    click(at(tile));
    ASSERT_TRUE(eventually([&] { return tile->isProcessing(); }));
    EXPECT_NE(screenshot().copy({at(tile, {0, 0}), tile->size()}), idle) << "a spinner in place of the symbol";
    // The spinner must neither move nor resize the tile.
    EXPECT_EQ(tile->geometry(), QRect(90, 60, 120, 80));
    // A click while the first run is unfinished must not start a second one.
    click(at(tile));
    EXPECT_EQ(runs, 1);

    work.finish();
    EXPECT_TRUE(eventually([&] { return !tile->isProcessing(); }));
    EXPECT_TRUE(eventually([&] { return strongInk(*tile) > 50; })) << "the pointer is still over it";
    EXPECT_EQ(runs, 1);
}

#ifdef VMK_SUPPORT_TOOL
TEST(DesktopSupport, TheExampleToolIsToldTheHostsNameUnderX11)
{
    QProcess tool;
    tool.start(VMK_SUPPORT_TOOL, {"--app-name", "Foo", "--id", "org.example.Foo"});
    ASSERT_TRUE(tool.waitForStarted());
    const auto titled = [](const QString& title) {
        QProcess search;
        // xdotool takes the name as a regular expression, so the anchors demand the whole title.
        // It exits with 0 only if it finds a window.
        search.start("xdotool", {"search", "--onlyvisible", "--name", '^' + title + '$'});
        return search.waitForFinished() && search.exitCode() == 0;
    };
    EXPECT_TRUE(eventually([&] { return titled("Foo Support"); }, 60s));
    tool.terminate();
    EXPECT_TRUE(tool.waitForFinished());
}
#endif

} // namespace

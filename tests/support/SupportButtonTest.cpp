/*
 * Puts a SupportButton through clicks and a key press to check how its processing state follows
 * the QFuture its action returns, and checks title wrapping through wrappedLines alone.
 */
#include "harness/Testing.h"

#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/graphics/TextLines.h>
#include <VelmoraKit/support/SupportButton.h>

#include <QPromise>
#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;

namespace {

TEST(SupportButton, TakesNoClickUntilItsActionHasFinished)
{
    // Left unfinished until the end, this promise holds the button in processing for as long as
    // the further click and key press need.
    QPromise<void> work;
    work.start();
    int runs = 0;
    SupportButton tile("Sample", "edit-find", [&] {
        ++runs;
        return work.future();
    });
    show(tile);
    const QImage idle = tile.grab().toImage();

    QTest::mouseClick(&tile, Qt::LeftButton);
    EXPECT_TRUE(tile.isProcessing());
    EXPECT_NE(tile.grab().toImage(), idle);
    settle();
    QTest::mouseClick(&tile, Qt::LeftButton);
    QTest::keyClick(&tile, Qt::Key_Space);
    settle();
    EXPECT_TRUE(tile.isProcessing());

    work.finish();
    EXPECT_TRUE(eventually([&] { return !tile.isProcessing(); }));
    EXPECT_EQ(runs, 1);
}

TEST(SupportButton, AnActionMayReturnAtOnceOrDestroyTheTile)
{
    SupportButton quick("Report", "no-such-symbol", [] { return QFuture<void>(); });
    QSignalSpy changes(&quick, &SupportButton::processingChanged);
    quick.click();
    // Processing goes on and off again, two changes, even though a default-constructed QFuture
    // already counts as finished.
    EXPECT_TRUE(eventually([&] { return changes.size() == 2; }));

    std::unique_ptr<SupportButton> doomed;
    doomed = std::make_unique<SupportButton>("Quit", "", [&] {
        // The button dies inside its own action, so the code that called the action must not touch
        // it after this returns.
        doomed.reset();
        return QFuture<void>();
    });
    doomed->click();
    EXPECT_TRUE(eventually([&] { return !doomed; }));
}

TEST(SupportButton, ALongTitleIsCutToTwoLines)
{
    const QStringList lines = wrappedLines("Gather everything that the support desk asks for", systemFont(), 120, 2);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Gather everything");
    EXPECT_TRUE(lines[1].startsWith("that the") && lines[1].endsWith(u'…'));
}

} // namespace

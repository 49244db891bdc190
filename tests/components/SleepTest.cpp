/*
 * Starts sleeps as futures and waits for them through the event loop, checking when they finish
 * and whether they finish as cancelled. A sleep that runs out is not cancelled; one that is
 * stopped, or loses its owner, is.
 */
#include "harness/Testing.h"

#include <VelmoraKit/components/Sleep.h>

#include <QElapsedTimer>
#include <QThreadPool>

using namespace vmk;
using namespace vmk::test;

namespace {

bool ends(const QFuture<void>& future)
{
    return eventually([&] { return future.isFinished(); });
}

TEST(Sleep, LastsAtLeastItsTimeAndOutlivesTheThreadThatAsked)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(ends(sleepSeconds(0.05)));
    EXPECT_GE(clock.restart(), 50);

    QFuture<void> sleep;
    // The temporary pool's destructor waits for the task, so the future is assigned and the asking
    // thread is gone before the next line.
    QThreadPool().start([&] { sleep = sleepMilliseconds(50); });
    EXPECT_TRUE(ends(sleep) && !sleep.isCanceled());
    EXPECT_GE(clock.elapsed(), 50);
}

TEST(Sleep, ClampsItsArgumentAndEndsWhenCancelled)
{
    using Limits = std::numeric_limits<qint64>;
    // The low 32 bits of 1ll << 32 are zero, so a cut to a 32-bit interval would end this sleep at
    // once.
    QList endless{sleepMilliseconds(Limits::max()), sleepMilliseconds(1ll << 32), sleepSeconds(qInf())};
    for (const auto& none : {sleepMilliseconds(Limits::min()), sleepSeconds(-qInf()), sleepSeconds(qQNaN())})
        EXPECT_TRUE(ends(none) && !none.isCanceled());
    for (QFuture<void>& sleep : endless) {
        EXPECT_FALSE(sleep.isFinished());
        sleep.cancel();
        EXPECT_TRUE(ends(sleep) && sleep.isCanceled());
    }
}

TEST(Sleep, EndsWithItsOwner)
{
    auto owner = std::make_unique<QObject>();
    QStringList calls;
    sleepSeconds(3600, owner.get()).then([&] { calls << "late"; }).onCanceled([&] { calls << "cancelled"; });
    // The owner dies inside a continuation that runs in its own context, which must not disturb
    // the sleep still pending on it.
    EXPECT_TRUE(ends(sleepMilliseconds(0, owner.get()).then([&] { owner.reset(); })));
    EXPECT_EQ(calls, QStringList{"cancelled"});
}

} // namespace

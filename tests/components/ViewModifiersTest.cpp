/*
 * Checks two helpers that tie a widget to an observable value, one running a callback and one
 * writing the widget's size. Both defer their work to the event loop, so the tests compare the
 * state before and after settling, and drop the widget while work is pending.
 */
#include "harness/Testing.h"

#include <VelmoraKit/components/ViewModifiers.h>

#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;

namespace {

TEST(ViewModifiers, RunsLaterOnAppearingAndOnEachChange)
{
    ObservableValue<int> value(2);
    auto view = std::make_unique<QWidget>();
    QStringList runs;
    vmkOnAppearOrChange<int>(view.get(), value, [&](int seen, std::stop_token token) {
        runs << QString::number(seen) + (token.stop_requested() ? " cancelled" : "");
    });
    value.setValue(3);
    view->show();
    EXPECT_TRUE(runs.isEmpty());
    settle();
    for (const int next : {3, 4, 5})
        value.setValue(next);
    settle();
    view->hide();
    view->show();
    settle();
    // Setting 3 again is no change. 4 is overtaken by 5 before the loop runs, so its run sees a
    // stop request; showing the view again repeats 5.
    EXPECT_EQ(runs, QStringList({"3", "4 cancelled", "5", "5"}));

    value.setValue(6);
    view.reset();
    settle();
    EXPECT_EQ(runs.size(), 4);
}

TEST(ViewModifiers, WritesOnlyANewSize)
{
    ObservableValue<QSizeF> size;
    QSignalSpy writes(&size, &ObservableValueBase::valueChanged);
    QWidget window;
    auto* view = new QWidget(&window);
    view->resize(120, 30);
    vmkUpdateSize(view, size);
    show(window);
    settle();
    EXPECT_EQ(size.value(), QSizeF(120, 30));

    view->resize(121, 30);
    // Still one write: the new size waits for the event loop. Deleting the view below drops such a
    // pending write.
    EXPECT_EQ(writes.size(), 1);
    settle();
    EXPECT_EQ(size.value(), QSizeF(121, 30));

    view->resize(122, 30);
    delete view;
    settle();
    EXPECT_EQ(writes.size(), 2);
}

} // namespace

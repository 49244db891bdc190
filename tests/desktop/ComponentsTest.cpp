/*
 * Works a search bar and a split button in one window with the desktop's own pointer and keys: a
 * click near the bar's left edge must bring typed text to its binding, and the button's menu must
 * run the entry clicked.
 */
#include "Desktop.h"

#include <VelmoraKit/components/SearchBar.h>
#include <VelmoraKit/components/VMKSplitButton.h>

#include <QBoxLayout>
#include <QMenu>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

TEST(DesktopComponents, SearchBarMarginTakesTheFocusAndSplitMenuRunsItsChoice)
{
    QWidget window;
    QPointer<VMKSplitButton> split;
    // The second entry deletes the button whose child the menu is, so the choice must survive the
    // loss of its own widget. The model outlives both and is asked at the end which action is now
    // primary.
    VMKSplitButtonViewModel model("export", {{"keep", "Keep"}, {"remove", "Remove", [&] { delete split; }}});
    split = new VMKSplitButton(&model, Qt::blue, Qt::white);
    const Binding<QString> text;
    auto* bar = new SearchBar({}, text);
    auto* row = new QHBoxLayout(&window);
    row->addWidget(split);
    row->addWidget(bar);
    show(window);
    ASSERT_FALSE(bar->hasFocus());

    click(at(bar, {12, bar->height() / 2}));
    typeText("ab");
    EXPECT_TRUE(eventually([&] { return text.get() == "ab"; }));

    auto* menu = split->findChild<QMenu*>();
    // The menu runs an event loop of its own, so the rest of the gesture happens in there.
    const auto chooseLast = [menu] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        click(at(menu, menu->actionGeometry(menu->actions().last()).center()));
    };
    QObject::connect(menu, &QMenu::aboutToShow, &window, chooseLast, Qt::QueuedConnection);
    click(at(split, {split->width() - 12, 13}));
    EXPECT_TRUE(eventually([&] { return !split; }));
    EXPECT_EQ(model.primaryAction().id, "remove");
}

} // namespace

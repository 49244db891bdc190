/*
 * Shows a row of different themed controls in a window, lets their first pictures settle, then
 * installs a new theme and waits for each control to paint again. The proof is a count of paint
 * events per widget, kept by an event filter that is put on after the window has gone quiet. The
 * test touches nothing else in between, so a count above zero is put down to the theme change.
 */
#include "harness/Testing.h"

#include <VelmoraKit/appearance/themes/ReelmarkTheme.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/menus/VMKImagePopup.h>
#include <VelmoraKit/controls/menus/VMKMultiColumnPopup.h>
#include <VelmoraKit/controls/menus/VMKMultiColumnPopupContentView.h>
#include <VelmoraKit/controls/menus/VMKPopUpButton.h>
#include <VelmoraKit/controls/pickers/VMKShadowPickerView.h>
#include <VelmoraKit/controls/views/VMKScroller.h>

#include <QHBoxLayout>

using namespace vmk;
using namespace vmk::test;

namespace {

struct PaintCounter : QObject {
    QHash<QObject*, int> paints;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        // False lets the event go on to the widget, which still paints itself; the filter just
        // counts.
        return false;
    }
};

// Nobody but the theme asks these for a new picture.
TEST(ThemeChange, RepaintsEveryThemedControlOnTheScreen)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* popUp = new VMKPopUpButton;
    popUp->addItem("One");
    auto* images = new VMKImagePopup;
    images->setupWithObjects({"A"}, 1);
    images->setIndexValue(0);
    auto* grid = new VMKMultiColumnPopup;
    QImage square(8, 8, QImage::Format_RGB32);
    square.fill(Qt::red);
    grid->setupWithItems({{square, 0}});
    const QList<QWidget*> controls{new VMKButton("Go"),
                                   popUp,
                                   images,
                                   grid,
                                   new VMKMultiColumnPopupContentView({square}, {}, 1),
                                   new VMKScroller(Qt::Horizontal),
                                   new VMKShadowPickerView};
    for (QWidget* control : controls)
        layout->addWidget(control);
    show(window);
    settle();

    PaintCounter counter;
    for (QWidget* control : controls)
        control->installEventFilter(&counter);
    VMKThemeManager::sharedInstance().setCurrentTheme(std::make_shared<ReelmarkTheme>());
    // value() gives 0 for a control that has no entry yet, so one that was left unpainted fails
    // after two seconds under its class name.
    for (QWidget* control : controls)
        EXPECT_TRUE(eventually([&] { return counter.paints.value(control) > 0; }, 2s))
            << control->metaObject()->className();
}

} // namespace

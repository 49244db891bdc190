#include "Desktop.h"

#include "GalleryWindow.h"
#include "Page.h"

#include <VelmoraKit/picker/VMKColorWell.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

QRect onScreen(const QWidget* widget)
{
    return {at(widget, {0, 0}), widget->size()};
}

// The share of the pixels in the rectangle that are the same in both pictures.
double sameShare(const QImage& one, const QImage& other, const QRect& rect)
{
    const QRect area = rect & one.rect();
    int same = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            same += one.pixel(x, y) == other.pixel(x, y);
    }
    return area.isEmpty() ? 0 : double(same) / (area.width() * area.height());
}

QWidget* shownWindowBesides(const QWidget* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != window && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// On the pages of both pickers each well has the form it opens held still beside it. The real form that a click
// opens must show as something new, also without a compositor, and leave the still forms in sight.
TEST(DesktopGallery, APickerThatAWellOpensShowsBesideTheOneHeldStill)
{
    gallery::GalleryWindow window;
    window.move(0, 0);
    show(window);
    for (const QString name : {"classic-picker", "advanced-picker"}) {
        const auto entry = std::ranges::find(gallery::pages(), name, &gallery::PageEntry::name);
        window.showPage(int(entry - gallery::pages().begin()));
        settle();
        const QList<PopoverBalloon*> stillForms = window.findChildren<PopoverBalloon*>();
        ASSERT_FALSE(stillForms.isEmpty()) << qPrintable(name);
        for (const PopoverBalloon* stillForm : stillForms) {
            const auto* well = stillForm->parentWidget()->findChild<VMKColorWell*>();
            ASSERT_TRUE(well);
            const QImage before = screenshot();
            click(at(well));
            QWidget* popover = nullptr;
            ASSERT_TRUE(eventually([&] { return (popover = shownWindowBesides(&window)); })) << qPrintable(name);
            const QImage after = screenshot();

            EXPECT_LT(sameShare(before, after, popover->frameGeometry()), 0.5)
                << qPrintable(name) << ": the form opened over what looks like it";
            for (const PopoverBalloon* other : stillForms)
                EXPECT_GT(sameShare(before, after, onScreen(other)), 0.6)
                    << qPrintable(name) << ": the form opened over a still one";

            pressKey("Escape");
            ASSERT_TRUE(eventually([&] { return !shownWindowBesides(&window); }));
        }
    }
}

} // namespace

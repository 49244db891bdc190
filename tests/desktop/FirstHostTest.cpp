// The host that the README builds first, as a new user runs it: a window with a colour well and a downloads button,
// at its own small size and at some a host would give it. These run under X11 and once more under each of two
// Wayland compositors, weston and sway, where a window's place on the screen is the compositor's and its popups may
// reach past it.

#include "Desktop.h"

#include <VelmoraKit/downloads/VMKDownloadsPopoverController.h>
#include <VelmoraKit/picker/VMKColorPicker.h>
#include <VelmoraKit/picker/VMKColorWell.h>
#include <VelmoraKit/picker/parts/SlimScrollArea_p.h>
#include <VelmoraKit/platform/windows/FloatingWindow_p.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <QBoxLayout>
#include <QScrollBar>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

void xdotool(const QStringList& arguments)
{
    run("xdotool", arguments);
    QGuiApplication::sync();
    settle();
}

// The three ways a user's click reaches a control: the press and the release together, as a tap or xdotool's click
// sends them; with a pause between them; and with a drag from the anchor into what the press opened.
enum class Click { Quick, Slow, Dragged };

void clickAs(Click kind, QPoint anchor, const std::function<QWidget*()>& opened)
{
    moveTo(anchor);
    if (kind == Click::Quick)
        return xdotool({"click", "1"});
    xdotool({"mousedown", "1"});
    QTest::qWait(150);
    if (kind == Click::Dragged) {
        moveTo(anchor + QPoint(2, 2));
        // A control that opens at its press has its balloon by now; one that opens at its release has none yet.
        if (const QWidget* balloon = opened(); balloon && balloon->isVisible()) {
            moveTo(at(balloon, balloon->rect().center() - QPoint(10, 0)));
            moveTo(at(balloon));
        }
    }
    xdotool({"mouseup", "1"});
}

std::string shown(const QRect& rect)
{
    return QString("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y()).toStdString();
}

// The shown balloon of a popover whose anchor is in the window, if any.
PopoverBalloon* shownBalloon(const QWidget* host)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const auto* floating = qobject_cast<FloatingWindow*>(window);
        if (floating && floating->isVisible() && floating->anchor() && floating->anchor()->window() == host)
            return floating->findChild<PopoverBalloon*>();
    }
    return nullptr;
}

// In points, from the nearest point of the outline to the anchor, which is the arrow's tip.
double arrowDistance(const PopoverBalloon* balloon, const QRect& anchor)
{
    const QPainterPath outline = balloon->outline().translated(balloon->mapToGlobal(QPoint()));
    double nearest = 1e9;
    for (int index = 0; index < outline.elementCount(); ++index) {
        const QPointF point = outline.elementAt(index);
        const double dx = std::max({anchor.left() - point.x(), 0.0, point.x() - anchor.right() - 1});
        const double dy = std::max({anchor.top() - point.y(), 0.0, point.y() - anchor.bottom() - 1});
        nearest = std::min(nearest, std::hypot(dx, dy));
    }
    return nearest;
}

struct FirstHost : testing::TestWithParam<QSize> {
    FirstHost()
    {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(well);
        button->setDownloadManager(&downloads);
        row->addWidget(button);
        // Nothing listens there, so the download fails at once and stays in the list.
        downloads.startDownload(QUrl("http://127.0.0.1:9/file"),
                                QUrl::fromLocalFile(temporaryFolder() + "/first-download"), {});
        downloads.start();
        well->setColor(wellColor);
        if (GetParam().isValid())
            window.resize(GetParam());
        // The window of the test before, with its well, may show until the compositor next draws the screen, and
        // would be found in this one's place.
        EXPECT_TRUE(eventually([&] { return !firstPixelOf(screenshot(), wellColor); }));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(locateWindowByColor(well, wellColor));
        EXPECT_TRUE(eventually([&] { return window.isActiveWindow(); }));
        QObject::connect(button, &VMKButton::clicked, &list, [this] { list.toggleDownloadsPopover(button); });
    }

    ~FirstHost() override { VMKColorPicker::sharedColorPicker().hideColorPicker(); }

    // Opens what the anchor opens, looks at it, and closes it again.
    void opensBesideItsAnchor(QWidget* anchor, const std::function<bool()>& isShown, Click kind)
    {
        clickAs(kind, at(anchor), [this] { return shownBalloon(&window); });
        ASSERT_TRUE(eventually(isShown));
        QPointer<PopoverBalloon> balloon;
        ASSERT_TRUE(eventually([&] { return (balloon = shownBalloon(&window)) && balloon->window()->isVisible(); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(balloon->window()));
        const QRect anchorArea(anchor->mapToGlobal(QPoint()), anchor->size());
        QRect balloonArea;
        // The window manager may tell of the window's place some time after it shows.
        (void)eventually(
            [&] {
                balloonArea = QRect(balloon->mapToGlobal(QPoint()), balloon->size());
                return !balloonArea.intersects(anchorArea) && arrowDistance(balloon, anchorArea) <= 2;
            },
            2s);
        EXPECT_FALSE(balloonArea.intersects(anchorArea)) << shown(balloonArea) << " over " << shown(anchorArea);
        EXPECT_LE(arrowDistance(balloon, anchorArea), 2) << shown(balloonArea) << " beside " << shown(anchorArea);
        for (const auto* scrolled : balloon->findChildren<SlimScrollArea*>())
            EXPECT_EQ(scrolled->verticalScrollBar()->maximum(), 0) << "The balloon shows only part of its content";
        EXPECT_EQ(well->color(), wellColor);
        pressKey("Escape");
        ASSERT_TRUE(eventually([&] { return !isShown(); }));
        EXPECT_EQ(well->color(), wellColor);
    }

    // Nothing else on the screen has it.
    const QColor wellColor{0x33, 0x66, 0x99};
    QWidget window;
    VMKColorWell* well = new VMKColorWell;
    VMKDownloadManager downloads{QUrl(), &window};
    VMKDownloadsButton* button = new VMKDownloadsButton;
    VMKDownloadsPopoverController list{nullptr, &window};
};

TEST_P(FirstHost, OpensEveryBalloonBesideItsAnchorAndAClickChangesNothing)
{
    const auto pickerShows = [] { return VMKColorPicker::sharedColorPicker().isColorPickerShowing(); };
    for (const Click kind : {Click::Quick, Click::Slow, Click::Dragged}) {
        SCOPED_TRACE(int(kind));
        for (const bool advanced : {false, true}) {
            SCOPED_TRACE(advanced ? "advanced picker" : "classic picker");
            well->setUseAdvancedColorPicker(advanced);
            opensBesideItsAnchor(well, pickerShows, kind);
        }
        SCOPED_TRACE("downloads list");
        opensBesideItsAnchor(
            button, [this] { return list.downloadsPopover()->isShown(); }, kind);
    }
}

// The README's own size, and two that hosts give a toolbar or a form.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FirstHost, testing::Values(QSize(), QSize(400, 120), QSize(760, 420)), [](const auto& info) {
        return info.param.isValid()
                   ? QString("Window%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString()
                   : std::string("OwnSize");
    });

} // namespace

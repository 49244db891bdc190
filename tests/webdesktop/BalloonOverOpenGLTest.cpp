// Balloons over a window that draws with OpenGL, as every window that holds a web view does, with and without a
// compositor, which may also come and go while a balloon is open.

#include "desktop/Desktop.h"

#include <VelmoraKit/controls/popovers/VMKPopover.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <QOpenGLWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

struct GreenView : QOpenGLWidget {
    using QOpenGLWidget::QOpenGLWidget;
    void paintGL() override { QPainter(this).fillRect(rect(), Qt::green); }
};

struct BalloonOverOpenGL : testing::Test {
    QWidget window{nullptr, Qt::FramelessWindowHint};
    GreenView* view = new GreenView(&window);
    QPushButton* anchor = new QPushButton("Open", &window);
    QWidget content;
    VMKPopover popover;

    BalloonOverOpenGL()
    {
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        view->setGeometry(window.rect());
        anchor->setGeometry(500, 300, 80, 30);
        content.resize(200, 160);
        popover.setContentViewController(&content);
        popover.setBackgroundColor(Qt::red);
        QObject::connect(anchor, &QPushButton::clicked,
                         [this] { popover.showRelativeToRect({}, anchor, RectEdge::MinY); });
        show(window);
    }

    bool opens()
    {
        click(at(anchor));
        return eventually([&] { return popover.isShown(); }) && QTest::qWaitForWindowExposed(popover.window());
    }

    // Around the balloon's outline, the window beneath shows: green at its corners and beside its arrow, and no
    // black anywhere around it.
    bool showsTheWindowBeneath() const
    {
        return eventually([&] {
            const QImage shot = screenshot();
            const QRect frame = onScreen(popover.balloon());
            const QRect around = frame.adjusted(-20, -20, 20, 20) & shot.rect();
            for (const QPoint corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight(),
                                        QPoint(at(anchor).x() - 15, frame.top() + 2)}) {
                if (shot.pixelColor(corner) != Qt::green)
                    return false;
            }
            for (int y = around.top(); y <= around.bottom(); ++y) {
                for (int x = around.left(); x <= around.right(); ++x) {
                    if (shot.pixelColor(x, y).value() < 40)
                        return false;
                }
            }
            return true;
        });
    }

    static bool startCompositor(QProcess& compositor)
    {
        compositor.start("xcompmgr", QStringList());
        return compositor.waitForStarted();
    }
};

TEST_F(BalloonOverOpenGL, ShowsTheWindowBeneathAroundItsOutline)
{
    ASSERT_TRUE(opens());
    EXPECT_TRUE(showsTheWindowBeneath());
}

// A balloon that opened with a shadow is cut to its outline when the compositor ends, and casts its shadow again
// when one starts.
TEST_F(BalloonOverOpenGL, FollowsTheCompositorWhileItIsOpen)
{
    QProcess compositor;
    ASSERT_TRUE(startCompositor(compositor));
    ASSERT_TRUE(eventually([&] {
        popover.close();
        return opens() && popover.window()->mask().isEmpty();
    }));
    compositor.kill();
    compositor.waitForFinished();
    EXPECT_TRUE(eventually([&] { return !popover.window()->mask().isEmpty(); }));
    EXPECT_TRUE(showsTheWindowBeneath());

    ASSERT_TRUE(startCompositor(compositor));
    EXPECT_TRUE(eventually([&] { return popover.window()->mask().isEmpty(); }));
    const QPoint below = at(popover.balloon(), {100, popover.balloon()->height() + 2});
    EXPECT_TRUE(eventually([&] {
        const QColor shade = screenshot().pixelColor(below);
        return shade.green() < 235 && shade.green() > 100;
    }));
    popover.close();
    compositor.kill();
    compositor.waitForFinished();
}

} // namespace

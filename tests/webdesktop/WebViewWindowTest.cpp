// A web view in a host's window on a real desktop, where it draws with OpenGL.

#include "harness/HttpServer.h"
#include "harness/Testing.h"

#include <VelmoraKit/web/VMKWebContentViewController.h>

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QWindow>

using namespace vmk;
using namespace vmk::test;

namespace {

// Qt makes a shown window anew when it gains its first OpenGL view: a Wayland compositor then places it anew or
// leaves it black, and Qt 6.4 can crash as it takes the old one down.
TEST(WebViewWindow, KeepsTheWindowThatHeldItBeforeItShowed)
{
    HttpServer server;
    QStackedWidget window;
    window.addWidget(new QLabel("Another page"));
    auto* controller = new VMKWebContentViewController;
    window.addWidget(controller);
    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPointer<QWindow> shown = window.windowHandle();
    const WId id = window.winId();

    QSignalSpy measured(controller, &VMKWebContentViewController::pageMeasured);
    window.setCurrentWidget(controller);
    controller->updateURL(server.serve("/", "<!doctype html><body style='height: 100px'>"));
    ASSERT_TRUE(eventually([&] { return !measured.isEmpty(); }, 60s));
    settle();
    EXPECT_EQ(window.windowHandle(), shown.get());
    EXPECT_EQ(window.winId(), id);
}

} // namespace

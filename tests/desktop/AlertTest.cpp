#include "Desktop.h"

#include <VelmoraKit/platform/windows/Alert.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace vmk;
using namespace vmk::test;

namespace {

// A Wayland compositor offers maximizing on every window, through the title bar that Qt draws there, and ends the
// connection of a program whose window keeps another size than the one that it was given. Each round waits until
// the surface has been drawn at each size, where a wrong size reaches the compositor; the second round changes the
// box's font while it is maximized, which makes a message box fix its size again.
TEST(DesktopAlert, TakesTheSizeThatTheDesktopGivesItWhenMaximizedAndComesBack)
{
    const bool wayland = QGuiApplication::platformName().startsWith("wayland");
    QSize shown;
    QList<QSize> maximized, restored;
    QTimer::singleShot(0, [&] {
        QWidget* alert = nullptr;
        EXPECT_TRUE(eventually([&] { return (alert = QApplication::activeModalWidget()) && alert->isVisible(); }));
        if (!alert)
            return;
        QWindow* window = alert->windowHandle();
        QTest::qWait(300);
        shown = alert->size();
        for (int round = 0; round < 2; ++round) {
            window->showMaximized();
            if (wayland) {
                EXPECT_TRUE(eventually([&] { return alert->width() > 2 * shown.width(); }));
            }
            if (round == 1) {
                QEvent styleChange(QEvent::StyleChange);
                QCoreApplication::sendEvent(alert, &styleChange);
                QCoreApplication::postEvent(alert, new QEvent(QEvent::LayoutRequest));
            }
            QTest::qWait(200);
            maximized.append(alert->size());
            window->showNormal();
            EXPECT_TRUE(eventually([&] { return alert->size().width() < 2 * shown.width(); }));
            QTest::qWait(200);
            restored.append(alert->size());
        }
        alert->close();
    });
    Alert{.messageText = "Delete the marker?",
          .informativeText = "It goes from every scene.",
          .buttons = {"Delete", "Cancel"},
          .cancelButton = 1}
        .runModal();

    ASSERT_FALSE(shown.isEmpty());
    ASSERT_EQ(maximized.size(), 2);
    for (int round = 0; round < 2; ++round) {
        // Elsewhere the window manager offers no maximizing to a window of a fixed size.
        if (wayland)
            EXPECT_GT(maximized[round].width(), 2 * shown.width());
        else
            EXPECT_EQ(maximized[round], shown);
    }
    EXPECT_EQ(restored, QList<QSize>({shown, shown}));
}

// The title bar offers minimising too. A Wayland compositor gives a program no way to bring a minimised window back,
// and weston none to its user, while the program waits for the answer: there the alert comes back. Elsewhere the
// window manager has a way back, and the alert is answered all the same.
TEST(DesktopAlert, ComesBackWhereTheDesktopHasNoWayBackFromMinimised)
{
    const bool wayland = QGuiApplication::platformName().startsWith("wayland");
    QTimer::singleShot(0, [&] {
        QWidget* alert = nullptr;
        EXPECT_TRUE(eventually([&] { return (alert = QApplication::activeModalWidget()) && alert->isVisible(); }));
        if (!alert || !QTest::qWaitForWindowExposed(alert))
            return;
        QTest::qWait(300);
        alert->windowHandle()->showMinimized();
        if (wayland) {
            // Qt's title bar takes the state back at once there, as the compositor tells nothing of it.
            alert->windowHandle()->setWindowStates(Qt::WindowNoState);
            QTest::qWait(300);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(alert));
        }
        qobject_cast<QMessageBox*>(alert)->buttons().constFirst()->click();
    });
    const AlertResponse response =
        Alert{.messageText = "Delete the marker?", .buttons = {"Delete", "Cancel"}, .cancelButton = 1}.runModal();
    EXPECT_EQ(response.button, 0);
}

} // namespace

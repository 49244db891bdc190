#pragma once

// For the tests of this folder, which run on the private desktop of ./private-desktop. The pointer and the keys
// are the X server's own, and the test's event loop runs while they act.

#include "harness/Testing.h"

namespace vmk::test::desktop {

/// The centre of a widget, or a point in it, on the screen.
QPoint at(const QWidget* widget);
QPoint at(const QWidget* widget, QPoint point);

void moveTo(QPoint position);
/// Button 1 is the left one and 3 the right one.
void click(QPoint position, int button = 1);
void drag(QPoint from, QPoint to);
/// By its X name: "Return", "Escape", "ctrl+a".
void pressKey(const QString& key);
void typeText(const QString& text);

/// Runs the present test once more in a new process on the same desktop, as when a host is started again.
void launchAgain();
bool isSecondLaunch();

/// What the X server shows.
QImage screenshot();

} // namespace vmk::test::desktop

/*
 * Compares the library's button with a plain QPushButton, in painting one and in switching a
 * window of 1000 between light and dark. Both sides run the same code and differ only in the
 * function that makes a button and, for the switch, the one that applies the look. Windows are
 * built and shown before the clock starts.
 */
#include "Bench.h"

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>

#include <QApplication>

using namespace vmk;
using namespace bench;

namespace {

QPushButton* drawnButton(const QString& title)
{
    auto* button = new VMKButton(title);
    button->setBackgroundColor(theme().productBrandingColor());
    button->setCornerRadius(4);
    return button;
}

QPushButton* stockButton(const QString& title)
{
    return new QPushButton(title);
}

// Fills the grid row by row: with 25 columns of 72 by 26, button 30 goes to column 5 of row 1, at
// (360, 26). The window owns its buttons.
std::shared_ptr<QWidget> windowOf(QPushButton* (*make)(const QString&), int columns, int rows, QSize size)
{
    auto window = std::make_shared<QWidget>();
    window->resize(columns * size.width(), rows * size.height());
    for (int i = 0; i < columns * rows; ++i) {
        QPushButton* button = make(QString("Take %1").arg(i + 1));
        button->setParent(window.get());
        // Comes after setParent, which moves a widget to (0, 0) of its new parent.
        button->setGeometry({{i % columns * size.width(), i / columns * size.height()}, size});
    }
    window->show();
    QApplication::processEvents();
    return window;
}

// Into a picture, so that the cost of handing pixels to the window system hides nothing.
Measure repaintOf(QPushButton* (*make)(const QString&))
{
    const auto window = windowOf(make, 1, 1, {100, 30});
    return [window, picture = QImage(window->size(), QImage::Format_RGB32)]() mutable {
        QWidget* button = window->findChild<QPushButton*>();
        return milliseconds([&] { button->render(&picture); }, 1000);
    };
}

Measure switchOf(QPushButton* (*make)(const QString&), std::function<void(QWidget&, bool dark)> apply)
{
    return [window = windowOf(make, 25, 40, {72, 26}), apply, dark = false]() mutable {
        // Two calls go to dark and back to light, so the mean covers both directions and each run
        // starts from the same look. The events are processed within the time, as the switch may
        // only queue its repaints.
        return milliseconds(
            [&] {
                apply(*window, dark = !dark);
                QApplication::processEvents();
            },
            2);
    };
}

Sides themeSwitch()
{
    const auto setTheme = [](QWidget&, bool dark) {
        VMKThemeManager::sharedInstance().setCurrentTheme(dark ? VMKThemeManager::darkTheme()
                                                               : VMKThemeManager::lightTheme());
    };
    // Set on the window alone; the buttons inherit it.
    const auto setPalette = [](QWidget& window, bool dark) {
        window.setPalette(widgetPalette(dark ? Appearance::Dark : Appearance::Light));
    };
    return {switchOf(drawnButton, setTheme), switchOf(stockButton, setPalette)};
}

const bool addedPaint = add({"button-paint", 1.5, [] {
                                 return Sides{repaintOf(drawnButton), repaintOf(stockButton)};
                             }});
const bool addedSwitch = add({"theme-switch", 1.5, themeSwitch});

} // namespace

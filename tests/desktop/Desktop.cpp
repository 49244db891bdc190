#include "Desktop.h"

#include <QScreen>

namespace vmk::test::desktop {

namespace {

void xdotool(const QStringList& arguments)
{
    run("xdotool", arguments);
    // A round trip to the server, after which its events have reached us.
    QGuiApplication::sync();
    settle();
}

} // namespace

QPoint at(const QWidget* widget)
{
    return at(widget, widget->rect().center());
}

QPoint at(const QWidget* widget, QPoint point)
{
    return widget->mapToGlobal(point);
}

void moveTo(QPoint position)
{
    xdotool({"mousemove", QString::number(position.x()), QString::number(position.y())});
}

void click(QPoint position, int button)
{
    moveTo(position);
    xdotool({"click", QString::number(button)});
}

void drag(QPoint from, QPoint to)
{
    moveTo(from);
    xdotool({"mousedown", "1"});
    moveTo((from + to) / 2);
    moveTo(to);
    xdotool({"mouseup", "1"});
}

void pressKey(const QString& key)
{
    xdotool({"key", key});
}

void typeText(const QString& text)
{
    xdotool({"type", "--", text});
}

QImage screenshot()
{
    settle();
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

} // namespace vmk::test::desktop

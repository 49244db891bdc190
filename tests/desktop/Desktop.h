#pragma once

// For the tests of this folder, which run on the private desktop of ./private-desktop. The pointer and the keys
// are the X server's own, and the test's event loop runs while they act.

#include "harness/Testing.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

namespace vmk::test::desktop {

/// The centre of a widget, or a point in it, on the screen.
QPoint at(const QWidget* widget);
QPoint at(const QWidget* widget, QPoint point);
/// Where the widget lies on the screen, in the screen's own pixels, as at() and screenshot() have them.
QRect onScreen(const QWidget* widget);

/// Where the last press on the widget, or on one inside it, arrived, in Qt's coordinates of the screen.
class PressProbe : public QObject {
public:
    explicit PressProbe(QWidget* widget);
    ~PressProbe() override;

    std::optional<QPointF> pressed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_widget;
};

/// Waits until a shown window takes a click at the centre of the screen, which it must cover, and learns from that
/// click where the window lies. Under Wayland no program knows that, and the compositor places a window where it
/// likes; from then on at() points into that window and into the popups that it opens.
bool locateWindow(QWidget* window);
/// The same for a window too small to cover the screen's centre, from where its widget shows `color` on the screen:
/// the first pixel of that colour in the widget and on the screen, each read row by row, must be the same.
bool locateWindowByColor(QWidget* widget, const QColor& color);
/// The first pixel of the colour in the picture, read row by row.
std::optional<QPoint> firstPixelOf(const QImage& picture, const QColor& color);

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

/// A listener on the accessibility bus as a screen reader is (./screen-reader.py): it takes each key before the
/// application does and hears what it is told of focus, names, descriptions and windows. Made, it waits until this
/// application hands it the keys. Where the private desktop has a reader of its own, it is that one.
class ScreenReader {
public:
    ScreenReader();
    ~ScreenReader();
    Q_DISABLE_COPY_MOVE(ScreenReader)

    /// A line for each event since it started or was last told to forget, in order:
    /// "object:property-change:accessible-name 0 push button 'Pentagon'", "key press Tab",
    /// "object:state-changed:focused 1 page tab 'Size' described 'Sorted ascending'": what takes the focus is named
    /// with its description, as a reader says it. A focus on the object that has it already, which a reader does not
    /// say, ends "(focused already, unsaid)".
    QStringList heard() const;
    void forget();

private:
    QTemporaryDir m_folder;
    QString m_heard;
    QProcess m_process;
    qsizetype m_forgotten = 0;
};

/// A service of this process under a well-known name, on a connection of its own. The handler answers or not.
class StandInService : public QDBusVirtualObject {
public:
    using Handler = std::function<void(const QDBusMessage&, const QDBusConnection&)>;

    StandInService(const QString& name, Handler handler);
    ~StandInService() override;

    /// Leaves the bus as a crashed service does, without answering what it was asked. In a later turn.
    void crash();

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusConnection m_connection;
    const Handler m_handler;
};

} // namespace vmk::test::desktop

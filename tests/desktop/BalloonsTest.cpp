// Every kind of balloon, with the pop-ups that Qt opens inside it. These tests run under X11 and once more under
// a Wayland compositor, whose rules for nested pop-ups are the stricter.

#include "Desktop.h"

#include <VelmoraKit/controls/popovers/VMCPopover.h>
#include <VelmoraKit/platform/windows/Popover.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;
using enum RectEdge;

namespace {

// One balloon, whichever class shows it.
struct Kind {
    const char* name;
    std::function<void(QWidget* content, QWidget* anchor, RectEdge edge, QRect rect)> open;
    std::function<bool()> isShown;
    std::function<QWidget*()> balloon;
};

struct Balloons : testing::Test {
    QWidget window{nullptr, Qt::FramelessWindowHint};
    QPushButton* anchor = new QPushButton("Open", &window);
    QComboBox* choiceOutside = new QComboBox(&window);
    QWidget content;
    QLineEdit* field = new QLineEdit(&content);
    QComboBox* choice = new QComboBox(&content);

    Popover popover;
    VMCPopover custom;
    std::vector<Kind> kinds;

    Balloons()
    {
        anchor->setGeometry(500, 300, 80, 30);
        choiceOutside->setGeometry(100, 100, 120, 26);
        choiceOutside->addItems({"Here", "There"});
        content.resize(200, 80);
        field->setGeometry(10, 10, 180, 26);
        choice->setGeometry(10, 44, 120, 26);
        choice->addItems({"One", "Two", "Three"});

        // Popover and VMCPopover open alike.
        const auto addKind = [this](const char* name, auto& shower, PopoverBehavior behavior,
                                    std::function<QWidget*()> balloon) {
            kinds.push_back({name,
                             [&shower, behavior](QWidget* content, QWidget* anchor, RectEdge edge, QRect rect) {
                                 shower.setBehavior(behavior);
                                 shower.setContentViewController(content);
                                 shower.showRelativeToRect(rect, anchor, edge);
                             },
                             [&shower] { return shower.isShown(); }, std::move(balloon)});
        };
        for (const auto behavior : {PopoverBehavior::Transient, PopoverBehavior::ApplicationDefined}) {
            const bool transient = behavior == PopoverBehavior::Transient;
            addKind(transient ? "a transient popover" : "a popover that stays", popover, behavior,
                    [this] { return popover.balloon(); });
            addKind(transient ? "a transient custom popover" : "a custom popover that stays", custom, behavior,
                    [this] { return custom.backgroundView(); });
        }
        // Smaller than the screen: under Wayland, where the compositor places it, balloons keep inside it. Under
        // X11 it lies in the screen's corner, whose edges the balloons meet.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        window.setGeometry(QRect(QPoint(), QSize(900, 700)).translated(screen.bottomRight() - QPoint(899, 699)));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window) && locateWindow(&window));
        EXPECT_TRUE(eventually([&] { return window.isActiveWindow(); }));
    }

    // As a user opens it, with a click on the anchor: Wayland lets a program open a grabbing pop-up only then.
    bool opens(const Kind& kind, RectEdge edge)
    {
        const auto connection =
            QObject::connect(anchor, &QPushButton::clicked, [&] { kind.open(&content, anchor, edge, {}); });
        click(at(anchor));
        QObject::disconnect(connection);
        if (!eventually(kind.isShown))
            return false;
        const QPointer balloon = kind.balloon();
        return QTest::qWaitForWindowExposed(balloon->window()) && balloon && kind.isShown();
    }

    // Opens the pop-up with a click and closes it with Escape.
    static bool opensAndClosesAtEscape(QPoint where, int button = 1)
    {
        click(where, button);
        QPointer<QWidget> popUp;
        if (!eventually([&] { return popUp = QApplication::activePopupWidget(); }))
            return false;
        settle();
        pressKey("Escape");
        return eventually([&] { return !popUp || !popUp->isVisible(); });
    }
};

TEST_F(Balloons, CarryTheKeyboardAndQtsOwnPopUps)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        field->clear();
        ASSERT_TRUE(opens(kind, MinY));
        // The field shows that it has the keys, with its focus frame and its text cursor.
        EXPECT_TRUE(eventually([&] { return field->hasFocus(); }));
        typeText("ab");
        EXPECT_TRUE(eventually([&] { return field->text() == "ab"; }));

        EXPECT_TRUE(opensAndClosesAtEscape(at(choice)));
        EXPECT_TRUE(opensAndClosesAtEscape(at(field), 3));

        // The list lies over the balloon, where a click must reach the list and not the balloon under it.
        choice->setCurrentIndex(0);
        click(at(choice));
        ASSERT_TRUE(eventually([&] { return choice->view()->isVisible(); }));
        settle();
        click(at(choice->view()->viewport(), choice->view()->visualRect(choice->model()->index(1, 0)).center()));
        EXPECT_TRUE(eventually([&] { return !choice->view()->isVisible(); }));
        EXPECT_EQ(choice->currentIndex(), 1);
        settle();
        ASSERT_TRUE(kind.isShown());
        click(at(field, {170, 13}));
        typeText("c");
        EXPECT_TRUE(eventually([&] { return field->text() == "abc"; }));
        pressKey("Escape");
        EXPECT_TRUE(eventually([&] { return !kind.isShown(); }));

        // What opens next opens where it belongs, and the window shows the keys again.
        EXPECT_TRUE(eventually([&] { return window.isActiveWindow(); }));
        EXPECT_TRUE(opensAndClosesAtEscape(at(choiceOutside)));
    }
}

// As with a menu, the press that opens a balloon is no click inside it, wherever the pointer goes before its release.
TEST_F(Balloons, LetNothingInsideTakeThePressThatOpenedThem)
{
    // The balloon hangs from a point above the anchor's middle, so that it lies under the pointer.
    const QRect hook(anchor->width() / 2, -30, 1, 1);
    struct : QObject {
        QStringList heard;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            const bool drags = event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons();
            if (drags || event->type() == QEvent::MouseButtonRelease)
                heard << (watched->objectName() + (drags ? " dragged" : " released"));
            return false;
        }
    } inside;
    for (QWidget* widget : {&content, static_cast<QWidget*>(field), static_cast<QWidget*>(choice)})
        widget->installEventFilter(&inside);
    field->setObjectName("field");

    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const auto connection =
            QObject::connect(anchor, &QPushButton::pressed, [&] { kind.open(&content, anchor, MinY, hook); });
        moveTo(at(anchor));
        run("xdotool", {"mousedown", "1"});
        const bool shown = eventually(kind.isShown) && QTest::qWaitForWindowExposed(kind.balloon()->window());
        QObject::disconnect(connection);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(QRect(at(field, {}), at(field, {179, 25})).contains(at(anchor)));
        moveTo(at(anchor) + QPoint(6, 2));
        run("xdotool", {"mouseup", "1"});
        settle();
        EXPECT_EQ(inside.heard, QStringList());

        // The next press counts.
        click(at(field, {30, 13}));
        EXPECT_TRUE(eventually([&] { return inside.heard.contains("field released"); }));
        inside.heard.clear();
        pressKey("Escape");
        ASSERT_TRUE(eventually([&] { return !kind.isShown(); }));
    }
}

// A click inside a balloon closes one that was opened from it and reaches what it falls on, as in a parent menu.
TEST_F(Balloons, PassAClickOnThemThroughAnInnerOne)
{
    auto* more = new QPushButton("More", &content);
    more->setGeometry(140, 44, 50, 26);
    QLabel note("A note");
    Popover inner;
    inner.setBehavior(PopoverBehavior::Transient);
    inner.setContentViewController(&note);
    QObject::connect(more, &QPushButton::clicked, [&] { inner.showRelativeToRect({}, more, MaxX); });
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        field->clear();
        ASSERT_TRUE(opens(kind, MinY));
        click(at(more));
        ASSERT_TRUE(eventually([&] { return inner.isShown(); }) && QTest::qWaitForWindowExposed(inner.window()));
        settle();
        click(at(field, {30, 13}));
        EXPECT_TRUE(eventually([&] { return !inner.isShown(); }));
        EXPECT_TRUE(eventually([&] { return field->hasFocus(); }));
        typeText("ab");
        EXPECT_TRUE(eventually([&] { return field->text() == "ab"; }));
        EXPECT_TRUE(kind.isShown());

        // A click on its anchor only closes it.
        click(at(more));
        ASSERT_TRUE(eventually([&] { return inner.isShown(); }));
        settle();
        click(at(more));
        EXPECT_TRUE(eventually([&] { return !inner.isShown(); }));
        settle();
        EXPECT_FALSE(inner.isShown());
        pressKey("Escape");
        ASSERT_TRUE(eventually([&] { return !kind.isShown(); }));
    }
}

TEST_F(Balloons, StayOnTheScreenBesideTheirAnchorNearEveryEdge)
{
    // Under Wayland the window is all that a program knows of the screen, and the compositor keeps it there.
    const QRect screen = QGuiApplication::platformName().startsWith("wayland")
                             ? window.geometry()
                             : QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = anchor->size();
    const QRect inside = window.rect();
    for (const Kind& kind : kinds) {
        for (const QPoint place :
             {QPoint(0, 0), QPoint(inside.width() - size.width(), 0), QPoint(0, inside.height() - size.height()),
              QPoint(inside.width() - size.width(), inside.height() - size.height())}) {
            for (const RectEdge edge : {MinX, MinY, MaxX, MaxY}) {
                SCOPED_TRACE(testing::Message()
                             << kind.name << " at " << place.x() << ", " << place.y() << " on edge " << int(edge));
                anchor->move(place);
                ASSERT_TRUE(opens(kind, edge));
                settle();
                const QWidget* balloon = kind.balloon();
                const QRect frame(balloon->mapToGlobal(QPoint()), balloon->size());
                EXPECT_TRUE(screen.contains(frame));
                // Beside it: the arrow's tip reaches the anchor.
                const QRect anchorFrame(anchor->mapToGlobal(QPoint()), size);
                EXPECT_FALSE(frame.intersects(anchorFrame));
                EXPECT_TRUE(frame.intersects(anchorFrame.adjusted(-2, -2, 2, 2)));
                // A compositor that moved the balloon from where it was placed would take the click elsewhere.
                PressProbe probe(field);
                click(at(field, {20, 13}));
                ASSERT_TRUE(eventually([&] { return probe.pressed.has_value(); }));
                const QPoint inField = field->mapFromGlobal(*probe.pressed).toPoint();
                EXPECT_LE((inField - QPoint(20, 13)).manhattanLength(), 1) << testing::PrintToString(inField);
                pressKey("Escape");
                ASSERT_TRUE(eventually([&] { return !kind.isShown(); }));
            }
        }
    }
}

} // namespace

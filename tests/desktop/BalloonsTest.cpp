// Every kind of balloon, with the pop-ups that Qt opens inside it. These tests run under X11 and once more under
// a Wayland compositor, whose rules for nested pop-ups are the stricter.

#include "Desktop.h"

#include <VelmoraKit/controls/popovers/VMCPopover.h>
#include <VelmoraKit/platform/windows/Popover.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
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
    std::function<void(QWidget* content, QWidget* anchor, RectEdge edge)> open;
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
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        anchor->setGeometry(500, 300, 80, 30);
        choiceOutside->setGeometry(100, 100, 120, 26);
        choiceOutside->addItems({"Here", "There"});
        content.resize(200, 80);
        field->setGeometry(10, 10, 180, 26);
        choice->setGeometry(10, 44, 120, 26);
        choice->addItems({"One", "Two", "Three"});

        for (const auto behavior : {PopoverBehavior::Transient, PopoverBehavior::ApplicationDefined}) {
            const bool transient = behavior == PopoverBehavior::Transient;
            kinds.push_back({transient ? "a transient popover" : "a popover that stays",
                             [this, behavior](QWidget* content, QWidget* anchor, RectEdge edge) {
                                 popover.setBehavior(behavior);
                                 popover.setContentViewController(content);
                                 popover.showRelativeToRect({}, anchor, edge);
                             },
                             [this] { return popover.isShown(); }, [this] { return popover.balloon(); }});
            kinds.push_back({transient ? "a transient custom popover" : "a custom popover that stays",
                             [this, behavior](QWidget* content, QWidget* anchor, RectEdge edge) {
                                 custom.setBehavior(behavior);
                                 custom.setContentViewController(content);
                                 custom.showRelativeToRect({}, anchor, edge);
                             },
                             [this] { return custom.isShown(); }, [this] { return custom.backgroundView(); }});
        }
        window.showFullScreen();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window) && eventually([&] { return window.isActiveWindow(); }));
        // A compositor may show a window some time after it said that it would; a click that arrives tells.
        bool clicked = false;
        const auto probe = QObject::connect(anchor, &QPushButton::clicked, [&] { clicked = true; });
        EXPECT_TRUE(eventually([&] {
            click(at(anchor));
            return clicked;
        }));
        QObject::disconnect(probe);
    }

    // As a user opens it, with a click on the anchor: Wayland lets a program open a grabbing pop-up only then.
    bool opens(const Kind& kind, RectEdge edge)
    {
        const auto connection =
            QObject::connect(anchor, &QPushButton::clicked, [&] { kind.open(&content, anchor, edge); });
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
        typeText("ab");
        EXPECT_TRUE(eventually([&] { return field->text() == "ab"; }));

        EXPECT_TRUE(opensAndClosesAtEscape(at(choice)));
        EXPECT_TRUE(opensAndClosesAtEscape(at(field), 3));
        settle();
        ASSERT_TRUE(kind.isShown());
        click(at(field, {170, 13}));
        typeText("c");
        EXPECT_TRUE(eventually([&] { return field->text() == "abc"; }));
        pressKey("Escape");
        EXPECT_TRUE(eventually([&] { return !kind.isShown(); }));

        // What opens next opens where it belongs.
        EXPECT_TRUE(opensAndClosesAtEscape(at(choiceOutside)));
    }
}

TEST_F(Balloons, StayOnTheScreenBesideTheirAnchorNearEveryEdge)
{
    const QRect screen = window.geometry();
    const QSize size = anchor->size();
    for (const Kind& kind : kinds) {
        for (const QPoint place :
             {QPoint(0, 0), QPoint(screen.width() - size.width(), 0), QPoint(0, screen.height() - size.height()),
              QPoint(screen.width() - size.width(), screen.height() - size.height())}) {
            for (const RectEdge edge : {MinX, MinY, MaxX, MaxY}) {
                SCOPED_TRACE(testing::Message()
                             << kind.name << " at " << place.x() << ", " << place.y() << " on edge " << int(edge));
                anchor->move(place);
                ASSERT_TRUE(opens(kind, edge));
                settle();
                const QWidget* balloon = kind.balloon();
                const QRect frame(balloon->mapToGlobal(QPoint()), balloon->size());
                EXPECT_TRUE(screen.contains(frame));
                EXPECT_FALSE(frame.intersects({anchor->mapToGlobal(QPoint()), size}));
                pressKey("Escape");
                ASSERT_TRUE(eventually([&] { return !kind.isShown(); }));
            }
        }
    }
}

} // namespace

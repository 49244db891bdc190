/*
 * Drives a container that swaps child widgets by key, and reads its behaviour from one log of
 * delegate calls. A request changes the current child at once, while the showing and its pair of
 * will and did calls come later, when settle() lets the pending work run. Tests compare the joined
 * log, so the order of the calls counts as well. Further cases cover keyboard focus, a child that
 * moves on by itself, and deletion in the middle of a move.
 */
#include "harness/Testing.h"

#include <VelmoraKit/controls/views/VMKTransitionController.h>

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vmk;
using namespace vmk::test;

namespace {

struct Transitions : testing::Test, VMKTransitionControllerDelegate {
    std::unique_ptr<VMKTransitionController> container = std::make_unique<VMKTransitionController>();
    QWidget* a = named(new QWidget, "a");
    QWidget* b = named(new QWidget, "b");
    QWidget* c = named(new QWidget, "c");
    QStringList calls;
    bool destroysContainer = false;

    Transitions()
    {
        a->resize(210, 130);
        container->setInitialViewController(a);
        container->setTransitionDelegate(this);
        container->addTransitionFromViewController(a, b, "next");
        container->addTransitionFromViewController(b, c, "next");
        container->addTransitionFromViewController(c, c, "stay");
    }

    static QWidget* named(QWidget* widget, const char* name)
    {
        widget->setObjectName(name);
        return widget;
    }
    void willTransitionFromViewController(VMKTransitionController*, QWidget* from, QWidget* to) override
    {
        // Without a previous child the first name is empty, so the first showing logs as ">a" and
        // a move from a to b as "a>b".
        calls.append((from ? from->objectName() : "") + '>' + to->objectName());
        if (destroysContainer)
            container.reset();
    }
    void didTransitionFromViewController(VMKTransitionController*, QWidget*, QWidget* to) override
    {
        calls.append(to->isVisible() ? "shown" : "hidden");
    }
    void transitionToNilAttemptedByTransitionController(VMKTransitionController*) override { calls.append("nil"); }
};

TEST_F(Transitions, MoveAtOnceAndShowLaterInOrder)
{
    container->showViewControllerWithKey("next");
    container->show();
    EXPECT_EQ(container->size(), QSize(210, 130));
    performTransitionForKey(a, "next");
    performTransitionForKey(b, "next");
    performTransitionForKey(c, "stay");
    performTransitionForKey(c, "unknown");
    EXPECT_EQ(container->currentViewControllerMap()->viewController(), c);
    settle();
    // The two nils, from the key asked before the first showing and from the unknown key, are
    // logged at once and so stand before the moves requested between them. The stay on c leaves no
    // entry.
    EXPECT_EQ(calls.join(' '), "nil nil >a shown a>b shown b>c shown");
    EXPECT_FALSE(a->isVisible() || b->isVisible());
    container->resize(400, 300);
    settle();
    EXPECT_EQ(c->geometry(), container->rect());
}

TEST_F(Transitions, GiveTheKeyboardToTheNewChildOnlyWhereTheOldOneHadIt)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(container.get());
    auto* elsewhere = new QLineEdit(&window);
    column->addWidget(elsewhere);
    for (QWidget* child : {a, b, c}) {
        auto* row = new QHBoxLayout(child);
        row->addWidget(new QLabel("Caption"));
        row->addWidget(named(new QPushButton("Go on"), "first"));
        row->addWidget(new QPushButton("Back"));
    }
    show(window);
    settle();

    a->findChild<QPushButton*>("first")->setFocus();
    performTransitionForKey(a, "next");
    settle();
    EXPECT_EQ(QApplication::focusWidget(), b->findChild<QPushButton*>("first"));

    elsewhere->setFocus();
    performTransitionForKey(b, "next");
    settle();
    EXPECT_EQ(QApplication::focusWidget(), elsewhere);
    // The layout made window the container's parent, so window deletes it; release() keeps the
    // fixture from deleting it a second time.
    container.release();
}

TEST_F(Transitions, PassThroughAChildThatNeedsNoInput)
{
    struct Automatic : QWidget, TransitionableViewController {
        bool needsUserInput() const override { return false; }
        void performUserInputIndependentTransition() override { performTransitionForKey(this, "on"); }
    };
    QWidget* automatic = named(new Automatic, "x");
    container->addTransitionFromViewController(a, automatic, "next");
    container->addTransitionFromViewController(automatic, c, "on");
    container->show();
    performTransitionForKey(a, "next");
    settle();
    // The automatic child asks to go on before it is shown, so the step from a to x leaves no
    // entry of its own.
    EXPECT_EQ(calls.join(' '), ">a shown x>c shown");
}

TEST_F(Transitions, SurviveTheEndOfAChildOrOfTheContainer)
{
    container->show();
    performTransitionForKey(a, "next");
    delete b;
    settle();
    EXPECT_EQ(container->currentView(), a);
    // With b gone the key leads nowhere from a, which logs the nil.
    container->showViewControllerWithKey("next");

    destroysContainer = true;
    container->updateCurrentViewControllerToViewController(c);
    settle();
    // No "shown" follows ">c", since the container was destroyed during the will call.
    EXPECT_EQ(calls.join(' '), ">a shown nil >c");
}

} // namespace

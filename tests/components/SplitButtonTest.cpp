/*
 * Checks a button with a menu whose last choice becomes its main action and is kept in the user
 * defaults. The view model looks up the stored id among its actions, and the button shows and runs
 * what the model returns. The cases share one defaults key, so each one that depends on it writes
 * it first or makes a choice.
 */
#include "harness/Testing.h"

#include <VelmoraKit/components/VMKSplitButton.h>
#include <VelmoraKit/platform/core/UserDefaults.h>

#include <QMenu>
#include <QPushButton>

using namespace vmk;
using namespace vmk::test;

namespace {

const QString key = "export_primaryActionId";

TEST(SplitButton, StartsWithTheRememberedAction)
{
    const QList<VMKSplitButtonAction> actions{{"a", "First"}, {"b", "Second"}, {"b", "Twin"}, {"7", "Number"}};
    // Only a string that matches an id exactly counts: other case, bytes and lists fall back to
    // the first action, though the last two could be converted to "b". Of the two actions with the
    // id "b", the first wins.
    const std::pair<QVariant, QString> cases[] = {
        {{}, "First"}, {"b", "Second"}, {"B", "First"}, {QByteArray("b"), "First"}, {QStringList{"b"}, "First"},
    };
    for (const auto& [stored, label] : cases) {
        UserDefaults::standard().setValue(key, stored);
        EXPECT_EQ(VMKSplitButtonViewModel("export", actions).primaryAction().label, label);
        // Looking up the action must not overwrite what is stored, even when it was unusable.
        EXPECT_EQ(UserDefaults::standard().value(key).toStringList(), stored.toStringList());
    }

    VMKSplitButtonViewModel empty("export", {});
    // With no actions the model still returns a primary action, and choosing that one stores its
    // id, "OK".
    empty.selectedAction(empty.primaryAction());
    EXPECT_EQ(UserDefaults::standard().value(key), "OK");
}

TEST(SplitButton, AChoiceIsRememberedShownAndRun)
{
    QStringList storedWhenRun;
    // Reads the defaults while the action runs, so the list proves that a choice is stored before
    // its action is called.
    const auto record = [&] { storedWhenRun << UserDefaults::standard().value(key).toString(); };
    VMKSplitButtonViewModel model("export", {{"a", "Export", record}, {"b", "Save & Share", record}});
    VMKSplitButton button(&model, Qt::blue, Qt::white);
    show(button);
    auto* primary = button.findChild<QPushButton*>();

    QTest::keyClick(primary, Qt::Key_Space);
    button.findChild<QMenu*>()->actions().at(1)->trigger();
    settle();
    QTest::mouseClick(primary, Qt::LeftButton);
    EXPECT_EQ(storedWhenRun, QStringList({"a", "b", "b"}));

    // Flag 0 measures "&" as an ordinary character and not as a mnemonic mark, so the label must
    // show it too.
    const int labelWidth = button.fontMetrics().size(0, "Save & Share").width();
    EXPECT_EQ(button.sizeHint(), QSize(labelWidth + 16 + 2 + 24, 26));
    // The inner edge of the primary part is square and filled up to its corner, while the outer
    // corner of the whole button is rounded and shows the background.
    EXPECT_THAT(pixel(*primary, {primary->width() - 1, 0}), looksLike(Qt::blue));
    EXPECT_THAT(pixel(button, {0, 0}), looksLike(windowBackgroundColor()));
}

TEST(SplitButton, AnActionMayDestroyTheModelOrTheButton)
{
    QPointer<QObject> victim;
    // The action captures the pointer by reference, so one list serves both rounds. Deletion
    // clears it.
    const QList<VMKSplitButtonAction> actions{{"a", "Close", [&] { delete victim; }}};
    for (const bool destroysButton : {false, true}) {
        QWidget window;
        auto* model = new VMKSplitButtonViewModel("export", actions, &window);
        const QPointer button = new VMKSplitButton(model, Qt::blue, Qt::white, &window);
        victim = destroysButton ? static_cast<QObject*>(button) : model;
        QTest::mouseClick(button->findChild<QPushButton*>(), Qt::LeftButton);
        settle();
        // A button that outlives its model stays but is disabled; a destroyed one has cleared its
        // QPointer.
        EXPECT_TRUE(destroysButton ? !button : !button->isEnabled());
    }
}

} // namespace

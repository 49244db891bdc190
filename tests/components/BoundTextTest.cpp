/*
 * Types into the search bar and the multi-line text view and checks that the text they are bound
 * to and the text they show stay in step. Changes run both ways: keys and clicks reach the
 * binding, and a value set from outside reaches the editor. The view must not write back what it
 * was merely given, and either editor may be destroyed by whoever hears of its change.
 */
#include "harness/Testing.h"

#include <VelmoraKit/components/SearchBar.h>
#include <VelmoraKit/components/VMKEditableTextView.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;

namespace {

TEST(SearchBar, WrapperKeepsWhatIsTypedUntilItIsCleared)
{
    SearchBarWrapper wrapper;
    // The caller owns the bar that the wrapper creates. The text belongs to the wrapper's binding,
    // which is read and set here without going through the bar.
    const std::unique_ptr<QWidget> bar(wrapper.createSearchBar());
    // Shown first, because isVisible() is false for any child of a hidden window and the next
    // check would prove nothing.
    show(*bar);
    auto* clear = bar->findChild<QAbstractButton*>();
    EXPECT_FALSE(clear->isVisible());

    QTest::keyClicks(bar.get(), "cats");
    settle();
    EXPECT_EQ(wrapper.text().get(), "cats");
    ASSERT_EQ(bar->childAt(bar->width() - 16, bar->height() / 2), clear);

    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(wrapper.text().get(), "");
    EXPECT_FALSE(clear->isVisible());

    wrapper.text().set("dogs");
    EXPECT_EQ(bar->property("text"), "dogs");
    EXPECT_TRUE(clear->isVisible());
}

TEST(SearchBar, OnlyAnAbsentPlaceholderIsTheDefault)
{
    EXPECT_EQ(SearchBar(std::nullopt, {}).placeholderText(), "Search...");
    // A null QString is still a given placeholder, an empty one. Only std::nullopt brings in the
    // default.
    EXPECT_EQ(SearchBar(QString(), {}).placeholderText(), "");
}

TEST(SearchBar, ShowsWhatTheHostMakesOfTheText)
{
    QString stored;
    // The setter stores something other than what was typed: "abc" becomes "AB". The bar shows
    // that only if it reads the binding again after writing to it.
    SearchBar bar({}, {[&] { return stored; }, [&](const QString& typed) { stored = typed.left(2).toUpper(); }});
    QTest::keyClicks(&bar, "abc");
    EXPECT_EQ(bar.text(), "AB");
}

TEST(EditableTextView, FollowsItsBindingWithoutEcho)
{
    ObservableValue<QString> text("one\r\n<b>two</b>");
    // The spy is there before the view, so a write made during construction would be counted too.
    // The single signal expected is the test's own setValue().
    QSignalSpy writes(&text, &ObservableValueBase::valueChanged);
    VMKEditableTextView view(false, "Notes", text);
    EXPECT_EQ(view.toPlainText(), "one\n<b>two</b>");
    text.setValue("a\u00A0b\r\n");
    settle();
    EXPECT_EQ(writes.size(), 1);

    view.moveCursor(QTextCursor::End);
    QTest::keyClicks(&view, "c");
    // An edit writes line ends as "\n" but keeps the no-break space. Qt's toPlainText() would turn
    // that into an ordinary space, so the written text cannot simply be taken from it.
    EXPECT_EQ(text.value(), "a\u00A0b\nc");
    view.insertPlainText("d"); // as a drop or the context menu would
    settle();
    EXPECT_EQ(text.value(), "a\u00A0b\ncd");

    view.selectAll();
    // Setting an equal value must not reload the document, since that would drop the selection and
    // the undo history.
    text.setValue(text.value());
    EXPECT_TRUE(view.textCursor().hasSelection());
    EXPECT_TRUE(view.document()->isUndoAvailable());
}

// Tab types a tab, as in any text; with Control it moves on, as from Qt's own views.
TEST(EditableTextView, TabTypesATabAndControlTabMovesOn)
{
    ObservableValue<QString> text;
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* before = new QLineEdit;
    auto* view = new VMKEditableTextView(false, "Notes", text);
    auto* after = new QLineEdit;
    // The order in the row is also the order in which the focus moves, which the cases below rely
    // on.
    for (QWidget* each : {static_cast<QWidget*>(before), static_cast<QWidget*>(view), static_cast<QWidget*>(after)})
        row->addWidget(each);
    show(window);

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* focused;
    } cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, view},
        {Qt::Key_Tab, Qt::ControlModifier, after},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, before},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, before},
        {Qt::Key_Backtab, Qt::ShiftModifier, before},
    };
    for (const auto& [key, modifiers, focused] : cases) {
        SCOPED_TRACE(qPrintable(QKeySequence(key | modifiers).toString()));
        // The previous case may have moved the focus away, so each one starts from the view again.
        view->setFocus();
        QTest::keyClick(view, key, modifiers);
        EXPECT_EQ(QApplication::focusWidget(), focused);
    }
    // One tab in all: the four cases that move the focus must not type anything.
    EXPECT_EQ(text.value(), "\t");
}

TEST(BoundText, TheHostMayDestroyTheEditorInAnswerToAKey)
{
    for (const bool multiLine : {false, true}) {
        const Binding<QString> text;
        const QPointer<QWidget> editor =
            multiLine ? static_cast<QWidget*>(new VMKEditableTextView(true, {}, text)) : new SearchBar({}, text);
        QObject host;
        // The subscriber deletes the editor while it is still handling the key, so neither editor
        // may use itself after writing to the binding.
        text.subscribe(&host, [&](const QString&) { delete editor; });
        show(*editor);
        // Only a press is sent, as the editor is gone before a release could reach it.
        QTest::keyPress(editor.data(), 'x');
        settle();
        EXPECT_FALSE(editor);
        EXPECT_EQ(text.get(), "x");
    }
}

} // namespace

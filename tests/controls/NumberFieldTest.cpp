/*
 * Types text into number fields and compares the text shown, the bound value and the beeps with
 * what the limits and the error handler allow. The handler is first called directly on unbound
 * fields, then set as the delegate, so that a rejected entry runs from the key through the
 * formatter and the handler to the model. Beeps are counted in the shared workspace, so a test
 * that counts them needs zero at its start.
 */
#include "harness/Testing.h"

#include <VelmoraKit/controls/fields/ControlFormatterErrorHandler.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace vmk;
using namespace vmk::test;

namespace {

const NumberFormatter upTo100{.minimum = 0, .maximum = 100};

// Selects everything first, so that the typed text replaces what the field shows instead of
// joining it.
void enter(NumberField& field, const QString& text, Qt::Key end = Qt::Key_Return)
{
    field.selectAll();
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, end);
}

TEST(FormatterErrorHandler, MakesANumberOfARejectedText)
{
    const NumberFormatter whole{.minimum = -10, .maximum = 100, .allowsFloats = false};
    const auto percent = [](std::optional<double> multiplier) {
        return NumberFormatter{
            .maximum = 100, .numberStyle = NumberFormatter::Style::Percent, .multiplier = multiplier};
    };
    // Halves round upward, 2.5 to 3 and -2.5 to -2. The percent limit applies to the number as
    // typed: 150 is cut to 100 and then divided by 100, giving 1, while a multiplier of 0 divides
    // nothing and leaves 100.
    const std::tuple<NumberFormatter, QString, double, int> cases[] = {
        {upTo100, "150", 100, 1},     {upTo100, "-3", 0, 1},  {upTo100, " + 42 px", 42, 0}, {upTo100, "abc", 0, 1},
        {whole, "2.5", 3, 0},         {whole, "-2.5", -2, 0}, {whole, "150.7", 100, 1},     {percent(100), "150", 1, 1},
        {percent(0), "150", 100, 1},  {{}, "150x", 150, 0}, // a missing limit is no limit
        {{}, "-320000x", -320000, 0},
    };
    for (const auto& [formatter, text, value, beeps] : cases) {
        NumberField field(formatter);
        // No case expects 7, so a handler that leaves the field alone fails.
        field.setDoubleValue(7);
        workspace().beeps = 0;
        EXPECT_TRUE(ControlFormatterErrorHandler().didFailToFormatString(field, text));
        EXPECT_EQ(field.doubleValue(), value) << qPrintable(text);
        EXPECT_EQ(workspace().beeps, beeps) << qPrintable(text);
    }
}

TEST(FormatterErrorHandler, EndsEditingOnlyWithinTheLimits)
{
    NumberField field({.minimum = -320000, .maximum = 100});
    // The answer is true just when the text needed no correction. The unreadable "x" becomes the
    // minimum, -320000, and not 0, though 0 lies within the limits.
    for (const auto& [text, shown] :
         {std::pair{"50", "50"}, {"150", "100"}, {"-400000", "-320000"}, {"x", "-320000"}}) {
        field.setText(text);
        EXPECT_EQ(ControlFormatterErrorHandler().textShouldEndEditing(field), QString(text) == shown);
        EXPECT_EQ(field.text(), shown);
    }
    EXPECT_EQ(workspace().beeps, 3);
}

TEST(NumberField, KeepsItsModelInStepThroughTheHandler)
{
    ObservableValue<double> model(20);
    ControlFormatterErrorHandler handler;
    NumberField field(upTo100);
    field.setValueBinding(model);

    enter(field, "300"); // no delegate yet
    EXPECT_EQ(field.text(), "20");
    EXPECT_EQ(workspace().beeps, 1);

    field.setDelegate(&handler);
    enter(field, "300");
    EXPECT_EQ(model.value(), 100);
    // A step is not held to the formatter's maximum of 100.
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(model.value(), 101);

    model.setValue(30);
    // With a bound value, unreadable text falls back to that value, 30, and not to the minimum as
    // in an unbound field.
    enter(field, "abc");
    EXPECT_EQ(field.text(), "30");
    // Down commits the typed 12 before it steps to 11.
    enter(field, "12", Qt::Key_Down);
    EXPECT_EQ(model.value(), 11);

    // The binding passed in wins over the field's own, whose value is 11.
    ControlFormatterErrorHandler::didFailToFormatString(field, "abc", Binding<double>::constant(5));
    EXPECT_EQ(field.text(), "5");
}

TEST(NumberField, HoldsTabBackAtACorrectionButCommitsItWhenTheFocusLeaves)
{
    ObservableValue<double> model(0.5);
    ControlFormatterErrorHandler handler;
    QWidget window;
    auto* field = new NumberField({.maximum = 100, .numberStyle = NumberFormatter::Style::Percent, .multiplier = 100});
    auto* next = new QLineEdit;
    (new QVBoxLayout(&window))->addWidget(field);
    window.layout()->addWidget(next);
    field->setValueBinding(model);
    field->setDelegate(&handler);
    show(window);

    // Tab corrects the text but moves neither the focus nor the model, so the user sees the
    // correction before it counts.
    enter(*field, "150%", Qt::Key_Tab);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->text(), "100%");
    EXPECT_EQ(model.value(), 0.5);
    double whenFinished = 0;
    // Reads the model inside the signal, to show that the commit comes before editingFinished.
    QObject::connect(field, &QLineEdit::editingFinished, next, [&] { whenFinished = model.value(); });
    next->setFocus();
    EXPECT_EQ(whenFinished, 1);
    // The lambda refers to whenFinished, which dies before the window and its field do.
    field->disconnect(next);
}

TEST(NumberField, MayBeDestroyedByItsModel)
{
    QPointer field = new NumberField;
    field->setValueBinding(Binding<double>([] { return 0.0; }, [&](double) { delete field; }));
    QTest::keyClicks(field, "1");
    // A press without a release, because the field is gone once the press is handled.
    QTest::keyPress(field, Qt::Key_Return);
    EXPECT_FALSE(field);
}

// What a reader reads of the spin button: its text in pieces, its number within the limits, and a number that it
// sets, as the user's own entry.
TEST(NumberField, IsASpinButtonForAssistiveTools)
{
    NumberField field({.minimum = 0, .maximum = 100, .maximumFractionDigits = 1, .positiveSuffix = " pt"});
    field.setDoubleValue(12.5);
    QSignalSpy edits(&field, &NumberField::valueEdited);
    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(&field);
    ASSERT_EQ(spin->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* value = spin->valueInterface();
    QAccessibleTextInterface* text = spin->textInterface();
    ASSERT_TRUE(value && text);
    EXPECT_EQ(value->currentValue(), 12.5);
    EXPECT_EQ(value->minimumValue(), 0);
    EXPECT_EQ(value->maximumValue(), 100);
    EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), 0.1);

    // The text has seven characters, so offset 7 is its end and gives an empty piece.
    const std::tuple<int, QAccessible::TextBoundaryType, QString> pieces[] = {
        {0, QAccessible::CharBoundary, "1"},  {1, QAccessible::WordBoundary, "12.5"},
        {6, QAccessible::WordBoundary, "pt"}, {3, QAccessible::LineBoundary, "12.5 pt"},
        {7, QAccessible::CharBoundary, ""},
    };
    for (const auto& [offset, boundary, piece] : pieces) {
        int start = 0;
        int end = 0;
        EXPECT_EQ(text->textAtOffset(offset, boundary, &start, &end), piece) << offset << ' ' << boundary;
        EXPECT_EQ(text->text(start, end), piece);
    }
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAfterOffset(0, QAccessible::WordBoundary, &start, &end), " ");
    EXPECT_EQ(text->textBeforeOffset(6, QAccessible::WordBoundary, &start, &end), " ");

    value->setCurrentValue(250);
    EXPECT_EQ(field.text(), "100 pt");
    EXPECT_EQ(edits.size(), 1);
    field.setEnabled(false);
    value->setCurrentValue(3);
    EXPECT_EQ(field.text(), "100 pt");
}

} // namespace

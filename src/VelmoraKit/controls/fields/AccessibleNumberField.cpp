/*
 * Presents a NumberField to assistive technology as a spin box whose number and text can both be
 * read and changed. Qt reaches make() through the factory installed at the end, and
 * interface_cast() then hands out the value, text and editable text sides of the same object.
 * Nothing is cached: an answer is read from the field when it is asked for. A number set by a
 * reader is committed at once through sendValue(), while edits of the text stay an open entry, as
 * typed ones do.
 */
#include <VelmoraKit/controls/fields/AccessibleNumberField_p.h>

#include <VelmoraKit/controls/fields/NumberField.h>

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include <cmath>
#include <limits>

namespace vmk {

namespace {

// The piece of a one-line text around `offset` that a reader asks for: a character, a word or a sentence; a line,
// a paragraph or no boundary at all is the whole text.
std::pair<int, int> pieceAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    offset = std::clamp(offset, 0, length);
    QTextBoundaryFinder::BoundaryType type{};
    switch (boundary) {
    case QAccessible::CharBoundary: type = QTextBoundaryFinder::Grapheme; break;
    case QAccessible::WordBoundary: type = QTextBoundaryFinder::Word; break;
    case QAccessible::SentenceBoundary: type = QTextBoundaryFinder::Sentence; break;
    default: return {0, length};
    }
    // No piece begins at the end of the text, so the answer there is an empty range;
    // textAfterOffset() gets it once the last character, word or sentence has been passed.
    if (offset == length)
        return {length, length};
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(offset);
    // Inside a piece the finder steps back to its start; at a boundary, the piece that begins
    // there is meant. By words in "12 pt", offset 1 gives 0 to 2, while offset 2 gives the space,
    // 2 to 3.
    const int start = finder.isAtBoundary() ? offset : int(finder.toPreviousBoundary());
    finder.setPosition(start);
    const qsizetype end = finder.toNextBoundary();
    return {std::max(start, 0), end < 0 ? length : int(end)};
}

class AccessibleNumberField : public QAccessibleWidget,
                              public QAccessibleValueInterface,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit AccessibleNumberField(NumberField* field)
        : QAccessibleWidget(field, QAccessible::SpinBox)
    {
    }

    static QAccessibleInterface* make(const QString& className, QObject* object)
    {
        // Qt asks with the name of the object's class and then of its base classes, so a subclass
        // of NumberField is served once its base comes up. Null leaves the object to other
        // factories.
        auto* field = className == u"vmk::NumberField" ? qobject_cast<NumberField*>(object) : nullptr;
        return field ? new AccessibleNumberField(field) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        // Each base lies at its own place within the object, so the cast must come before the
        // conversion to void*; a plain this could point Qt at the wrong one.
        case QAccessible::ValueInterface: return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface: return static_cast<QAccessibleEditableTextInterface*>(this);
        default: return QAccessibleWidget::interface_cast(type);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? field()->text() : QAccessibleWidget::text(kind);
    }

    // The value as the field has it; where the formatter sets no limit, the number has none either.
    QVariant currentValue() const override { return field()->doubleValue(); }
    QVariant minimumValue() const override
    {
        return field()->formatter().minimum.value_or(std::numeric_limits<double>::lowest());
    }
    QVariant maximumValue() const override
    {
        return field()->formatter().maximum.value_or(std::numeric_limits<double>::max());
    }
    // The smallest change that the text shows.
    QVariant minimumStepSize() const override
    {
        const NumberFormatter& formatter = field()->formatter();
        // Two fraction digits give 0.01; a negative count is taken as 0 and gives 1.
        return formatter.allowsFloats ? std::pow(10.0, -std::max(0, formatter.maximumFractionDigits)) : 1.0;
    }
    void setCurrentValue(const QVariant& value) override
    {
        const double number = value.toDouble();
        // NaN would pass through the clamp unchanged, and an infinity would silently become a
        // limit.
        if (!field()->isEnabled() || field()->isReadOnly() || !std::isfinite(number))
            return;
        const double low = minimumValue().toDouble();
        // The upper bound is kept from falling below the lower, as std::clamp is undefined for a
        // reversed range: with limits of 5 and 3, the number becomes 5.
        field()->setDoubleValue(std::clamp(number, low, std::max(low, maximumValue().toDouble())));
        // setDoubleValue() tells nobody; this takes the number to the binding and emits
        // valueEdited().
        field()->sendValue();
    }

    // The text, as a line edit's.
    QString text(int start, int end) const override { return field()->text().mid(start, end - start); }
    int characterCount() const override { return int(field()->text().size()); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = *start + field()->selectionLength();
        }
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { field()->deselect(); }
    // A line edit has a single selection, so the index is ignored; it wants a length where the
    // reader gives an end.
    void setSelection(int, int start, int end) override { field()->setSelection(start, end - start); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        std::tie(*start, *end) = pieceAt(field()->text(), offset, boundary);
        return text(*start, *end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        const int before = pieceAt(field()->text(), offset, boundary).first;
        // The character in front of the current piece lies in the one before it. By words in "12
        // pt", offset 3 starts a piece at 3, and looking at 2 finds the space, 2 to 3.
        std::tie(*start, *end) = before > 0 ? pieceAt(field()->text(), before - 1, boundary) : std::pair(0, 0);
        return text(*start, *end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        std::tie(*start, *end) = pieceAt(field()->text(), pieceAt(field()->text(), offset, boundary).second, boundary);
        return text(*start, *end);
    }
    // Where the characters lie is the line edit's own business, which it does not share.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    void deleteText(int start, int end) override
    {
        if (editable()) {
            field()->setSelection(start, end - start);
            field()->del();
        }
    }
    void insertText(int offset, const QString& text) override
    {
        if (editable()) {
            // Placing the cursor drops any selection, which insert() would otherwise replace.
            field()->setCursorPosition(offset);
            field()->insert(text);
        }
    }
    void replaceText(int start, int end, const QString& text) override
    {
        if (editable()) {
            field()->setSelection(start, end - start);
            field()->insert(text);
        }
    }

private:
    NumberField* field() const { return static_cast<NumberField*>(widget()); }
    bool editable() const { return field()->isEnabled() && !field()->isReadOnly(); }
};

} // namespace

void installAccessibleNumberFields()
{
    // Qt ignores a factory that it already has.
    QAccessible::installFactory(AccessibleNumberField::make);
}

} // namespace vmk

#include <VelmoraKit/controls/fields/NumberField.h>

#include <VelmoraKit/controls/fields/AccessibleNumberField_p.h>
#include <VelmoraKit/platform/desktop/Workspace.h>

#include <QAccessible>
#include <QKeyEvent>

namespace vmk {

namespace {

using Command = NumberFieldDelegate::Command;

std::optional<Command> commandOf(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return {};
    switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Up: return Command::MoveUp;
    case Qt::Key_Down: return Command::MoveDown;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Command::InsertNewline;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Command::InsertTab;
    default: return {};
    }
}

} // namespace

NumberField::NumberField(const NumberFormatter& formatter, QWidget* parent)
    : QLineEdit(parent)
    , m_formatter(formatter)
{
    installAccessibleNumberFields();
}

void NumberField::setFormatter(const NumberFormatter& formatter)
{
    m_formatter = formatter;
    setDoubleValue(m_value);
}

double NumberField::doubleValue() const
{
    if (isModified()) {
        if (const auto accepted = m_formatter.numberFromString(text()))
            return *accepted;
        if (const auto typed = m_formatter.scanNumber(text().trimmed()))
            return *typed;
    }
    return m_value.value_or(0);
}

void NumberField::setDoubleValue(std::optional<double> value)
{
    const bool changed = value != m_value;
    m_value = value;
    // The same text once more would only be laid out again, and lose the cursor's place.
    if (const QString shown = value ? m_formatter.stringFromNumber(*value) : QString(); shown != text() || isModified())
        setText(shown);
    // A reader speaks a spin button's new value, as after each step of Up or Down, when it is told of it.
    if (changed && value && QAccessible::isActive()) {
        QAccessibleValueChangeEvent told(this, *value);
        QAccessible::updateAccessibility(&told);
    }
}

void NumberField::setValueBinding(std::optional<Binding<double>> binding)
{
    disconnect(m_subscription);
    m_binding = std::move(binding);
    if (!m_binding)
        return;
    m_subscription = m_binding->subscribe(this, [this](double value) { setDoubleValue(value); });
    setDoubleValue(m_binding->get());
}

bool NumberField::commitEditing()
{
    if (!isModified())
        return true;

    const QPointer self(this);
    const QString entry = text();
    if (const auto accepted = m_formatter.numberFromString(entry)) {
        m_value = accepted;
    } else if (!m_delegate || !m_delegate->didFailToFormatString(*this, entry)) {
        Workspace::shared().beep();
        if (self)
            setDoubleValue(m_value);
        return false;
    }

    const bool ends = self && (!m_delegate || m_delegate->textShouldEndEditing(*this));
    if (!self)
        return false;
    if (ends)
        sendValue();
    else
        setModified(true); // what the delegate put in is still to be committed
    return ends;
}

void NumberField::sendValue()
{
    const QPointer self(this);
    const double value = doubleValue();
    setDoubleValue(value);
    if (self && m_binding)
        m_binding->set(value);
    if (self)
        Q_EMIT valueEdited(value);
}

// Tab never reaches keyPressEvent().
bool NumberField::event(QEvent* event)
{
    const std::optional<Command> command = commandOf(event);
    if (!command || !isEnabled() || isReadOnly())
        return QLineEdit::event(event);

    const QPointer self(this);
    const bool taken = m_delegate && m_delegate->doCommand(*this, *command);
    const bool endsEditing = command == Command::InsertNewline || command == Command::InsertTab;
    if (self && !taken && endsEditing && commitEditing() && self)
        return QLineEdit::event(event);
    event->accept();
    return true;
}

void NumberField::focusOutEvent(QFocusEvent* event)
{
    // The focus cannot be held back here, so a corrected entry is committed at once.
    const QPointer self(this);
    if (event->reason() != Qt::PopupFocusReason && !commitEditing() && self)
        commitEditing();
    // Last, so that editingFinished() finds the value in the model.
    if (self)
        QLineEdit::focusOutEvent(event);
}

} // namespace vmk

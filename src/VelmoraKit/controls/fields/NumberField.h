#pragma once

#include <VelmoraKit/platform/core/Binding.h>
#include <VelmoraKit/platform/core/NumberFormatter.h>
#include <VelmoraKit/platform/core/Weak.h>

#include <QLineEdit>

namespace vmk {

class NumberField;

/// Has a say in the editing of a NumberField. See ControlFormatterErrorHandler for a ready-made one.
class VMK_EXPORT NumberFieldDelegate : public WeakTarget {
public:
    enum class Command { MoveUp, MoveDown, InsertNewline, InsertTab };

    /// The formatter rejected the text. True goes on with whatever value the field has been given since.
    virtual bool didFailToFormatString(NumberField&, const QString&) { return false; }
    /// False keeps the user in the field.
    virtual bool textShouldEndEditing(NumberField&) { return true; }
    /// True takes the key away from the field.
    virtual bool doCommand(NumberField&, Command) { return false; }
};

/// A text field that holds a number. An entry is committed by Return, by Tab and when the focus leaves.
/// One that the formatter rejects and no delegate rescues beeps, and the value shows again.
class VMK_EXPORT NumberField : public QLineEdit {
    Q_OBJECT

public:
    explicit NumberField(const NumberFormatter& formatter = {}, QWidget* parent = nullptr);

    const NumberFormatter& formatter() const { return m_formatter; }
    void setFormatter(const NumberFormatter& formatter);

    NumberFieldDelegate* delegate() const { return m_delegate; }
    void setDelegate(NumberFieldDelegate* delegate) { m_delegate = delegate; }

    /// The value; during an entry, the number that has been typed, if there is one. 0 for an empty field.
    double doubleValue() const;
    /// Shows the value in place of any entry, and tells nobody. Nothing empties the field.
    void setDoubleValue(std::optional<double> value);

    /// The field shows the bound value and writes each committed entry to it.
    const std::optional<Binding<double>>& valueBinding() const { return m_binding; }
    void setValueBinding(std::optional<Binding<double>> binding);

    /// Commits the entry, if there is one. False when it was refused, or corrected for the user to see.
    bool commitEditing();
    /// Hands the value to the binding and emits valueEdited().
    void sendValue();

Q_SIGNALS:
    void valueEdited(double value);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    NumberFormatter m_formatter;
    Weak<NumberFieldDelegate> m_delegate;
    std::optional<double> m_value;
    std::optional<Binding<double>> m_binding;
    QMetaObject::Connection m_subscription;
};

} // namespace vmk

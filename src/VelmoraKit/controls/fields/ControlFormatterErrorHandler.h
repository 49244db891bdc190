#pragma once

#include <VelmoraKit/controls/fields/NumberField.h>

namespace vmk {

/// Makes number fields forgiving: it reads whatever number an entry begins with, pulls it into the
/// formatter's range with a beep, and steps the value by one with the Up and Down keys.
///
/// It has no state: one handler may be the delegate of many fields, and another delegate may forward to it.
class VMK_EXPORT ControlFormatterErrorHandler : public NumberFieldDelegate {
public:
    /// What may stand before the number: white space and "+".
    static QString charactersToSkip();

    /// Gives the field the number in `text`, within the limits and rounded half up if it must be whole.
    /// Without a number it beeps and puts back the value of `owner`, else the bound one, else 0. Always true.
    static bool didFailToFormatString(NumberField& field, const QString& text,
                                      const std::optional<Binding<double>>& owner);
    bool didFailToFormatString(NumberField& field, const QString& text) override;

    /// True when the text is a number within the limits. Otherwise it beeps and gives the field the
    /// nearest limit, or for a text without a number the minimum.
    bool textShouldEndEditing(NumberField& field) override;

    /// A step reaches the binding at once and ignores the limits. Always false.
    bool doCommand(NumberField& field, Command command) override;

    static void updateBindingValueForTextField(NumberField& field) { field.sendValue(); }
};

} // namespace vmk

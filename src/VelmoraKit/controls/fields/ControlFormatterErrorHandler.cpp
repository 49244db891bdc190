/*
 * Corrects what the user enters in a NumberField, working on the field alone and keeping nothing
 * between calls. On commit the field first calls didFailToFormatString() if its formatter rejects
 * the text, then textShouldEndEditing(), which reads the text the field shows by then. Corrections
 * go in through setDoubleValue(), which does not write to the binding; only a step by key sends
 * its value on from here.
 */
#include <VelmoraKit/controls/fields/ControlFormatterErrorHandler.h>

#include <VelmoraKit/platform/desktop/Workspace.h>

#include <cmath>

namespace vmk {

namespace {

std::optional<double> readNumber(const QString& text, const NumberFormatter& formatter)
{
    const QString skipped = ControlFormatterErrorHandler::charactersToSkip();
    qsizetype start = 0;
    while (start < text.size() && skipped.contains(text[start]))
        ++start;
    return formatter.scanNumber(text.mid(start));
}

std::optional<double> exceededMinimum(double number, const NumberFormatter& formatter)
{
    return formatter.minimum && number < *formatter.minimum ? formatter.minimum : std::nullopt;
}

// The maximum of a percent field is stated in percent, while its value is a fraction.
std::optional<double> exceededMaximum(double number, const NumberFormatter& formatter)
{
    if (!formatter.maximum || number <= *formatter.maximum)
        return {};
    // A missing or zero multiplier leaves the maximum as stated, which also keeps the division
    // from dividing by zero.
    const bool scaled =
        formatter.numberStyle == NumberFormatter::Style::Percent && formatter.multiplier.value_or(0) != 0;
    return scaled ? *formatter.maximum / *formatter.multiplier : *formatter.maximum;
}

} // namespace

QString ControlFormatterErrorHandler::charactersToSkip()
{
    // The minus sign is not among them, so a negative entry keeps its sign.
    return QStringLiteral("+ \t\n\v\f\r\u0085\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009"
                          "\u200a\u2028\u2029\u202f\u205f\u3000");
}

bool ControlFormatterErrorHandler::didFailToFormatString(NumberField& field, const QString& text,
                                                         const std::optional<Binding<double>>& owner)
{
    const NumberFormatter& formatter = field.formatter();
    const std::optional<double> number = readNumber(text, formatter);
    if (!number) {
        Workspace::shared().beep();
        const auto& model = owner ? owner : field.valueBinding();
        field.setDoubleValue(model ? model->get() : 0);
        return true;
    }

    std::optional<double> limit = exceededMinimum(*number, formatter);
    if (!limit)
        limit = exceededMaximum(*number, formatter);
    if (limit)
        Workspace::shared().beep();
    const double result = limit.value_or(*number);
    // Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2, where std::round
    // would give -3.
    field.setDoubleValue(formatter.allowsFloats ? result : std::floor(result + 0.5));
    return true;
}

bool ControlFormatterErrorHandler::didFailToFormatString(NumberField& field, const QString& text)
{
    return didFailToFormatString(field, text, std::nullopt);
}

bool ControlFormatterErrorHandler::textShouldEndEditing(NumberField& field)
{
    const NumberFormatter& formatter = field.formatter();
    // Stands only if the text holds no number. With limits of 1 and 10, "12" is corrected to 10
    // and refused; commitEditing() then marks the 10 as an entry, which the next commit accepts.
    std::optional<double> correction = formatter.minimum.value_or(0);
    if (const std::optional<double> number = readNumber(field.text(), formatter)) {
        correction = exceededMaximum(*number, formatter);
        if (!correction)
            correction = exceededMinimum(*number, formatter);
    }
    if (!correction)
        return true;

    Workspace::shared().beep();
    field.setDoubleValue(correction);
    return false;
}

bool ControlFormatterErrorHandler::doCommand(NumberField& field, Command command)
{
    if (command != Command::MoveUp && command != Command::MoveDown)
        return false;

    // Handlers that run when the text changes may destroy the field, so it is checked before the
    // value is sent.
    const QPointer alive(&field);
    field.setDoubleValue(field.doubleValue() + (command == Command::MoveUp ? 1 : -1));
    if (alive)
        updateBindingValueForTextField(field);
    // The line edit still does not get Up or Down, as NumberField::event() accepts them either
    // way.
    return false;
}

} // namespace vmk

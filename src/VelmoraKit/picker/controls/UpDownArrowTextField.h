#pragma once

#include <VelmoraKit/controls/fields/NumberField.h>
#include <VelmoraKit/picker/controls/BoxedField.h>
#include <VelmoraKit/platform/core/Defer.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <concepts>
#include <limits>

namespace vmk {

/// What a field can step by one.
template <class T>
concept Incrementable = std::signed_integral<T> || std::floating_point<T>;

/// A whole type takes the number's whole part, or the nearest that it can hold.
template <Incrementable T>
T saturated(double number)
{
    using Limits = std::numeric_limits<T>;
    if constexpr (std::integral<T>) {
        if (!(number < double(Limits::max())))
            return Limits::max();
        if (number <= double(Limits::min()))
            return Limits::min();
    }
    return T(number);
}

/// Brings the value within the limits that the formatter has; the minimum has the last word.
template <Incrementable T>
void clamp(T& value, const NumberFormatter& formatter)
{
    if (formatter.maximum && saturated<T>(*formatter.maximum) < value)
        value = saturated<T>(*formatter.maximum);
    if (formatter.minimum && value < saturated<T>(*formatter.minimum))
        value = saturated<T>(*formatter.minimum);
}

/// A bare field for a bound number, which the Up and Down keys step by one within the formatter's limits.
///
/// A step comes just after its key and writes twice: the stepped value, then that value clamped.
template <Incrementable T>
class UpDownArrowTextField : public NumberField {
public:
    UpDownArrowTextField(Binding<T> value, const NumberFormatter& formatter,
                         Qt::Alignment textAlignment = Qt::AlignHCenter, QWidget* parent = nullptr)
        : NumberField(formatter, parent)
        , m_value(std::move(value))
    {
        makeFieldBare(this);
        setAlignment(textAlignment | Qt::AlignVCenter);
        setValueBinding(m_value.template map<double>([](T number) { return double(number); }, saturated<T>));
    }

    const Binding<T>& binding() const { return m_value; }
    T value() const { return m_value.get(); }
    void setValue(T value) { m_value.set(value); }

protected:
    bool event(QEvent* event) override
    {
        const int key = event->type() == QEvent::KeyPress && isEnabled() ? static_cast<QKeyEvent*>(event)->key() : 0;
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return NumberField::event(event);

        // The step works on the bound value, and is made even if the field is gone by then.
        setDoubleValue(double(value()));
        defer(QCoreApplication::instance(), [binding = m_value, limits = formatter(), up = key == Qt::Key_Up] {
            T number = binding.get();
            const T end = up ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
            binding.set(number == end ? number : T(number + (up ? 1 : -1)));
            number = binding.get();
            clamp(number, limits);
            binding.set(number);
        });
        event->accept();
        return true;
    }

private:
    Binding<T> m_value;
};

/// The same field in a rounded, filled and outlined box.
template <Incrementable T>
class BorderedUpDownArrowTextField : public BoxedField<UpDownArrowTextField<T>> {
public:
    BorderedUpDownArrowTextField(Binding<T> value, const NumberFormatter& formatter,
                                 Qt::Alignment textAlignment = Qt::AlignHCenter, QWidget* parent = nullptr)
        : BoxedField<UpDownArrowTextField<T>>(std::move(value), formatter, textAlignment, parent)
    {
        this->setTextMargins(4, 2, 4, 2);
    }
};

} // namespace vmk

#pragma once

#include <QAccessibleWidget>

#include <functional>

class QSlider;

namespace vmk {

/// What assistive technology sees of a widget that stands for a number: the widget, with the value interface that
/// the subclass gives.
class AccessibleValueWidget : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
};

/// The number that a slider stands for, where its positions are not the number that the user sees.
struct SpokenScale {
    std::function<double()> value;
    /// The range, which may change.
    std::function<double()> minimum;
    std::function<double()> maximum;
    /// How the value reads: "120°", "12.5pt".
    std::function<QString()> text;
    /// Shows a number that assistive technology asks for, as the user's own change.
    std::function<void(double)> set;
    /// The smallest change that the value shows, where that is finer than a step of the slider. A reader prints the
    /// value with as many decimals as this has: 12.5 with a step of 0.1, but 12 with a step of 1.
    std::function<double()> precision = {};
};

/// What assistive tools see of such a slider: its value in the user's unit. For a factory of QAccessible.
QAccessibleInterface* accessibleSlider(QSlider* slider, SpokenScale scale);

} // namespace vmk

/*
 * Gives a slider an accessible value in the user's unit, calling the functions of its SpokenScale
 * at each request, so that a changed range counts at once.
 */
#include <VelmoraKit/controls/fields/AccessibleSlider_p.h>

#include <QSlider>

#include <cmath>

namespace vmk {

namespace {

class AccessibleSlider : public AccessibleValueWidget {
public:
    AccessibleSlider(QSlider* slider, SpokenScale scale)
        : AccessibleValueWidget(slider, QAccessible::Slider)
        , m_scale(std::move(scale))
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? m_scale.text() : QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return m_scale.value(); }
    QVariant minimumValue() const override { return m_scale.minimum(); }
    QVariant maximumValue() const override { return m_scale.maximum(); }
    QVariant minimumStepSize() const override
    {
        const auto* slider = static_cast<const QSlider*>(widget());
        // At least 1, so that a slider with a single position does not divide by zero.
        const int positions = std::max(1, slider->maximum() - slider->minimum());
        // A slider step as a share of the number's range: 0 to 360 over 100 positions gives 3.6
        // for a single step of 1, which a precision of 1 lowers to 1.
        const double step = (m_scale.maximum() - m_scale.minimum()) * slider->singleStep() / positions;
        return m_scale.precision ? std::min(step, m_scale.precision()) : step;
    }

    void setCurrentValue(const QVariant& value) override
    {
        const double number = value.toDouble();
        if (widget()->isEnabled() && std::isfinite(number))
            m_scale.set(std::clamp(number, m_scale.minimum(), std::max(m_scale.minimum(), m_scale.maximum())));
    }

private:
    const SpokenScale m_scale;
};

} // namespace

QAccessibleInterface* accessibleSlider(QSlider* slider, SpokenScale scale)
{
    return new AccessibleSlider(slider, std::move(scale));
}

} // namespace vmk

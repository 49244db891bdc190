#include <VelmoraKit/controls/menus/VMKSliderController.h>

#include <VelmoraKit/controls/fields/AccessibleSlider_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/windows/Reprieve_p.h>

#include <QAccessible>
#include <QHBoxLayout>
#include <QSlider>

#include <cmath>

namespace vmk {

namespace {

// The slider moves by tenths, as far as that gives it a sensible number of positions.
constexpr double stepsPerPoint = 10;
constexpr int fewestSteps = 100;
constexpr int mostSteps = 100000;
// The field shows tenths of a point.
constexpr int fractionDigits = 1;

// What is not a number counts as `low`.
int roundedWithin(double value, int low, int high)
{
    return value > low ? qRound(std::min<double>(value, high)) : low;
}

class PopoverSlider : public QSlider {
public:
    using QSlider::QSlider;

protected:
    // Escape closes the popover even in the middle of a drag.
    void hideEvent(QHideEvent*) override { setSliderDown(false); }
};

} // namespace

QAccessibleInterface* VMKSliderController::makeAccessible(const QString& className, QObject* object)
{
    // The slider declares no class of its own; it is the one that its controller holds.
    auto* slider = className == u"QSlider" ? qobject_cast<QSlider*>(object) : nullptr;
    auto* controller = slider ? qobject_cast<VMKSliderController*>(slider->parent()) : nullptr;
    if (!controller || controller->m_slider != slider)
        return nullptr;
    return accessibleSlider(slider, {.value = [controller] { return controller->sliderValue().toDouble(); },
                                     .minimum = [controller] { return controller->m_minimum; },
                                     .maximum = [controller] { return controller->m_maximum; },
                                     .text = [controller] { return controller->m_field->text(); },
                                     .set = [controller](double value) { controller->setSliderValue(value); },
                                     .precision = [] { return std::pow(10.0, -fractionDigits); }});
}

VMKSliderController::VMKSliderController(QWidget* parent)
    : QWidget(parent)
    , m_slider(new PopoverSlider(Qt::Horizontal, this))
    , m_field(new NumberField({}, this))
{
    QAccessible::installFactory(makeAccessible);
    //: accessibility label of the slider pop-up's slider and field, which set a size in points
    m_slider->setAccessibleName(VMKit::tr("Size"));
    m_field->setAccessibleName(VMKit::tr("Size in points"));
    m_slider->setMinimumWidth(140);
    m_field->setFixedWidth(m_field->fontMetrics().horizontalAdvance("000.0pt") + 14);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setDelegate(&m_errorHandler);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    layout->addWidget(m_slider);
    layout->addWidget(m_field);
    showRange();

    connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
        const Reprieve reprieve(m_slider);
        // One division, last, so that tenths come out as exact as they can be.
        const int steps = m_slider->maximum();
        setSliderValue((m_minimum * (steps - position) + m_maximum * position) / steps);
    });
    // Bound, the field can give back the value when what is typed holds no number. No value reads as none.
    m_field->setValueBinding(
        Binding<double>([this] { return isNumber(m_value) ? m_value.toDouble() : qQNaN(); },
                        [this](double value) { setSliderValue(std::max(m_minimum, std::min(value, m_maximum))); },
                        [this](QObject* receiver, std::function<void()> notify) {
                            return connect(this, &VMKSliderController::sliderValueChanged, receiver, std::move(notify));
                        }));
}

VMKSliderController::~VMKSliderController()
{
    // The field commits when it loses the focus, which may be after this.
    m_field->setValueBinding(std::nullopt);
}

VMKSliderController* VMKSliderController::controllerWithMinSliderValue(double minimum, double maximum, QWidget* parent)
{
    auto* controller = new VMKSliderController(parent);
    controller->setMinimumSliderValue(minimum);
    controller->setMaximumSliderValue(maximum);
    return controller;
}

void VMKSliderController::setSliderValue(const QVariant& value)
{
    m_value = value;
    showValue();
    Q_EMIT sliderValueChanged(sliderValue());
}

void VMKSliderController::setMinimumSliderValue(double minimum)
{
    m_minimum = minimum;
    showRange();
}

void VMKSliderController::setMaximumSliderValue(double maximum)
{
    m_maximum = maximum;
    showRange();
}

void VMKSliderController::setupBidirectionalBindingWithObject(QObject* model, const QString& keyPath, void* context)
{
    m_binding.bind(model, keyPath, context);
}

bool VMKSliderController::popoverShouldClose(Popover*)
{
    return !m_slider->isSliderDown();
}

void VMKSliderController::popoverWillClose(Popover*)
{
    m_field->commitEditing();
}

void VMKSliderController::showRange()
{
    //: abbreviation of the unit "points", after a number
    const QString suffix = VMKit::tr("pt");
    m_field->setFormatter({.minimum = m_minimum,
                           .maximum = m_maximum,
                           .maximumFractionDigits = fractionDigits,
                           .positiveSuffix = suffix,
                           .lenient = true});

    const QSignalBlocker quiet(m_slider);
    const int steps = roundedWithin((m_maximum - m_minimum) * stepsPerPoint, fewestSteps, mostSteps);
    m_slider->setRange(0, steps);
    m_slider->setSingleStep(steps > fewestSteps ? stepsPerPoint : 1);
    m_slider->setPageStep(steps / 10);
    showValue();
}

void VMKSliderController::showValue()
{
    const std::optional<double> value = isNumber(m_value) ? std::optional(m_value.toDouble()) : std::nullopt;
    const QSignalBlocker quiet(m_slider);
    const double share = (value.value_or(m_minimum) - m_minimum) / (m_maximum - m_minimum);
    m_slider->setValue(roundedWithin(share * m_slider->maximum(), 0, m_slider->maximum()));
}

} // namespace vmk

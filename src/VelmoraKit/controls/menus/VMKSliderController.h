#pragma once

#include <VelmoraKit/controls/fields/ControlFormatterErrorHandler.h>
#include <VelmoraKit/controls/menus/BidirectionalBinding.h>
#include <VelmoraKit/platform/windows/Popover.h>

class QAccessibleInterface;
class QSlider;

namespace vmk {

/// A slider and a number field for one value in points: the content of a VMKSliderPopUpButton's popover.
class VMK_EXPORT VMKSliderController : public QWidget, public PopoverDelegate {
    Q_OBJECT
    Q_PROPERTY(QVariant sliderValue READ sliderValue WRITE setSliderValue NOTIFY sliderValueChanged)
    Q_PROPERTY(double minimumSliderValue READ minimumSliderValue WRITE setMinimumSliderValue)
    Q_PROPERTY(double maximumSliderValue READ maximumSliderValue WRITE setMaximumSliderValue)

public:
    explicit VMKSliderController(QWidget* parent = nullptr);
    ~VMKSliderController() override;
    static VMKSliderController* controllerWithMinSliderValue(double minimum, double maximum, QWidget* parent = nullptr);

    /// Stored as it is given. Anything but a number leaves the field empty.
    QVariant sliderValue() const { return m_value; }
    void setSliderValue(const QVariant& value);

    /// The range of what the user can enter.
    double minimumSliderValue() const { return m_minimum; }
    void setMinimumSliderValue(double minimum);
    double maximumSliderValue() const { return m_maximum; }
    void setMaximumSliderValue(double maximum);

    /// See BidirectionalBinding.
    void setupBidirectionalBindingWithObject(QObject* model, const QString& keyPath, void* context = nullptr);
    void removeBindings() { m_binding.unbind(); }
    QObject* bindingObject() const { return m_binding.bindingObject(); }
    QString bindingValue() const { return m_binding.bindingValue(); }

    QSlider* slider() const { return m_slider; }
    NumberField* numberField() const { return m_field; }
    const NumberFormatter& numberFormatter() const { return m_field->formatter(); }

    /// Not while the knob is held.
    bool popoverShouldClose(Popover* popover) override;
    /// Commits what has been typed.
    void popoverWillClose(Popover* popover) override;

Q_SIGNALS:
    /// At every assignment.
    void sliderValueChanged(const QVariant& value);

private:
    /// Reads the slider in points, where Qt's own would read its positions.
    static QAccessibleInterface* makeAccessible(const QString& className, QObject* object);
    void showRange();
    void showValue();

    QVariant m_value;
    double m_minimum = 0;
    double m_maximum = 0;
    QSlider* m_slider;
    NumberField* m_field;
    ControlFormatterErrorHandler m_errorHandler;
    BidirectionalBinding m_binding{this, "sliderValue"};
};

} // namespace vmk

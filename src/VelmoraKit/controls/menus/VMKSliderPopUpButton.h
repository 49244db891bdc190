#pragma once

#include <VelmoraKit/controls/menus/VMKSliderController.h>
#include <VelmoraKit/controls/popovers/VMKPopover.h>

#include <QPushButton>

namespace vmk {

/// A button that opens a popover with a slider and a number field. The range is 1 to 50 at first.
/// Value, range and binding are those of its sliderController(); its title and icon are the host's to set.
class VMK_EXPORT VMKSliderPopUpButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QVariant sliderValue READ sliderValue WRITE setSliderValue NOTIFY sliderValueChanged)
    Q_PROPERTY(double minSliderValue READ minSliderValue WRITE setMinSliderValue)
    Q_PROPERTY(double maxSliderValue READ maxSliderValue WRITE setMaxSliderValue)

public:
    explicit VMKSliderPopUpButton(QWidget* parent = nullptr);
    ~VMKSliderPopUpButton() override;

    QVariant sliderValue() const { return m_controller->sliderValue(); }
    void setSliderValue(const QVariant& value) { m_controller->setSliderValue(value); }
    double minSliderValue() const { return m_controller->minimumSliderValue(); }
    void setMinSliderValue(double minimum) { m_controller->setMinimumSliderValue(minimum); }
    double maxSliderValue() const { return m_controller->maximumSliderValue(); }
    void setMaxSliderValue(double maximum) { m_controller->setMaximumSliderValue(maximum); }

    /// An observing model is handed the controller as the changed object, not the button.
    void setupBidirectionalBindingWithObject(QObject* model, const QString& keyPath, void* context = nullptr);
    /// Also closes the popover.
    void removeBindings();

    VMKSliderController* sliderController() const { return m_controller; }
    /// The same one serves every showing.
    VMKPopover* popover() const { return m_popover.get(); }

Q_SIGNALS:
    void sliderValueChanged(const QVariant& value);

protected:
    void changeEvent(QEvent* event) override;

private:
    void buttonClicked();

    VMKSliderController* m_controller;
    std::unique_ptr<VMKPopover> m_popover;
};

} // namespace vmk

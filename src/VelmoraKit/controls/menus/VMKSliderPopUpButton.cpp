#include <VelmoraKit/controls/menus/VMKSliderPopUpButton.h>

#include <QEvent>

namespace vmk {

VMKSliderPopUpButton::VMKSliderPopUpButton(QWidget* parent)
    : QPushButton(parent)
    , m_controller(VMKSliderController::controllerWithMinSliderValue(1, 50, this))
    , m_popover(VMKPopover::popoverForViewController(m_controller))
{
    m_controller->hide();
    connect(m_controller, &VMKSliderController::sliderValueChanged, this, &VMKSliderPopUpButton::sliderValueChanged);
    connect(this, &QPushButton::clicked, this, &VMKSliderPopUpButton::buttonClicked);
}

VMKSliderPopUpButton::~VMKSliderPopUpButton()
{
    // Taking the popover down takes the focus from the field, which would commit a half-typed entry.
    m_controller->blockSignals(true);
}

void VMKSliderPopUpButton::setupBidirectionalBindingWithObject(QObject* model, const QString& keyPath, void* context)
{
    m_controller->setupBidirectionalBindingWithObject(model, keyPath, context);
}

void VMKSliderPopUpButton::removeBindings()
{
    const QPointer self(this);
    m_popover->close();
    if (self)
        m_controller->removeBindings();
}

void VMKSliderPopUpButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_popover->close();
}

void VMKSliderPopUpButton::buttonClicked()
{
    // The button outlives many changes of appearance, and its popover with it.
    m_popover->setAppearance(applicationAppearance());
    m_popover->showRelativeToRect({}, this, RectEdge::MaxY);
}

} // namespace vmk

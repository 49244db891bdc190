/*
 * Opens and closes a popover whose content and model are made anew for each opening.
 * toggleForView() builds the model first, since that already calls the client, and then wraps it
 * in the view and shows it. Closing lets go of the popover alone; the content is deleted through
 * its model, which waits for calls to the host to return.
 */
#include <VelmoraKit/picker/advanced/AdvancedColorPickerController.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/picker/advanced/AdvancedColorPicker_p.h>

namespace vmk {

AdvancedColorPickerController::AdvancedColorPickerController(QObject* parent)
    : QObject(parent)
{
}

AdvancedColorPickerController::~AdvancedColorPickerController()
{
    discardContent();
}

void AdvancedColorPickerController::toggleForView(QWidget* view, PopoverDelegate* popoverDelegate,
                                                  ColorPickerClientDelegate* colorPickerDelegate,
                                                  FrameworkUsageTracker* analyticsDelegate)
{
    if (isColorPickerShowing())
        return forceClose();

    discardContent();
    m_popover = std::make_unique<Popover>();
    m_popover->setDelegate(popoverDelegate);
    m_popover->setBehavior(PopoverBehavior::Transient);
    m_popover->setBackgroundColor(palette::surface_low());

    // The model already talks to the client, who may call the opening off.
    const QPointer anchor(view);
    // A client that calls forceClose() or toggles again while the model is being constructed
    // destroys this popover, and the pointer turns null. The early return then leaves alone
    // whatever a newer opening has stored in the members.
    const QPointer popover(m_popover.get());
    auto model = std::make_unique<AdvancedColorPickerModel>(colorPickerDelegate, analyticsDelegate,
                                                            ColorPickerStore(m_defaults));
    if (!popover)
        return;

    // Set only after construction, so the model asks for no fitting before there is any content.
    model->popoverDelegate = this;
    connect(model->singleColorModel(), &SingleColorModel::eyeDropperWillShow, this,
            &AdvancedColorPickerController::eyeDropperWillShow);
    m_content = new AdvancedColorPicker(std::move(model), width);
    m_popover->setContentViewController(m_content);
    m_popover->showRelativeToRect({}, anchor, RectEdge::MinY);
}

void AdvancedColorPickerController::forceClose()
{
    // Moved out first, so m_popover is already null while close() runs: a delegate that calls back
    // finds no picker showing, and a nested forceClose() does nothing.
    if (const std::unique_ptr<Popover> closing = std::move(m_popover))
        closing->close();
}

QWidget* AdvancedColorPickerController::hostingController() const
{
    return m_content;
}

void AdvancedColorPickerController::popoverContentSizeChanged()
{
    // The popover follows its content's size hint.
    if (m_content)
        m_content->updateGeometry();
}

void AdvancedColorPickerController::discardContent()
{
    if (AdvancedColorPicker* content = std::exchange(m_content, nullptr))
        content->model()->deleteWhenIdle(content);
}

} // namespace vmk

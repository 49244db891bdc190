/*
 * Runs the one shared picker through its showings and closings. A showing first hides what is
 * open, then takes the new client, then puts the lasting classic form in a new popover or makes a
 * new advanced controller. Closing and filling a form call out to other code, which may reopen the
 * picker or destroy objects, so the methods hold weak pointers and look again at the state
 * afterwards. Forms that are let go wait in m_discardedForms for the event loop, or for the
 * routine that runs when the application ends.
 */
#include <VelmoraKit/picker/VMKColorPicker.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/picker/CPBorderlessWindow.h>
#include <VelmoraKit/picker/advanced/AdvancedColorPickerController.h>
#include <VelmoraKit/picker/classic/CPColorPickerViewController.h>
#include <VelmoraKit/platform/core/NotificationCenter.h>

#include <QApplication>

namespace vmk {

VMKColorPicker::VMKColorPicker()
{
    NotificationCenter::defaultCenter().addObserver(this, CPBorderlessWindow::escapeNotification,
                                                    [this](const Notification&) { hideColorPicker(); });
    // The picker outlives the application, but its widgets must not. Only its own forms are deleted here: what
    // else waits to be deleted belongs to others, who may not survive being deleted this late.
    qAddPostRoutine([] {
        VMKColorPicker& picker = sharedColorPicker();
        picker.uninitializeColorPickerWindow();
        // The event loop may no longer run the pending deleteLater() calls, so the forms are
        // deleted by hand; those already gone are null here. The list is emptied first, so that a
        // form's destructor cannot alter the one being walked.
        for (const QPointer<QObject>& form : std::exchange(picker.m_discardedForms, {}))
            delete form.data();
    });
}

// A form is usually let go from inside one of its own calls to the client.
template <class Form>
void VMKColorPicker::discardLater(Form*& form)
{
    if (!form)
        return;
    // Entries that the event loop has deleted have become null; dropping them keeps the list from
    // growing with each showing.
    m_discardedForms.removeAll(nullptr);
    m_discardedForms.append(form);
    // The member is null at once, while the object lives on until its callers have returned.
    std::exchange(form, nullptr)->deleteLater();
}

VMKColorPicker::~VMKColorPicker() = default;

VMKColorPicker& VMKColorPicker::sharedColorPicker()
{
    static auto* picker = new VMKColorPicker;
    return *picker;
}

void VMKColorPicker::setDefaultsForSavedColors(UserDefaults* defaults)
{
    // Only the classic form needs telling, as it is kept between showings; an advanced one gets
    // the store when it is made.
    m_defaults = defaults;
    if (m_classic)
        m_classic->setColorPreferenceDefaults(defaults);
}

void VMKColorPicker::showColorPickerRelativeToView(QWidget* view, RectEdge preferredEdge,
                                                   ColorPickerClientDelegate* client,
                                                   FrameworkUsageTracker* analyticsDelegate)
{
    // Hiding the old picker may destroy the view, the client or the tracker, so all three are held
    // weakly across it.
    const QPointer anchor(view);
    const Weak newClient(client);
    const Weak tracker(analyticsDelegate);
    // Read before hiding, which lets go of m_advanced. With the classic form open and the advanced
    // one asked for, this is false, so the picker changes form instead of just closing.
    const bool togglesOff = m_useAdvancedColorPicker && m_advanced && m_advanced->isColorPickerShowing();
    const bool disablesAnimation = m_disablePopoverCloseAnimation;
    hideColorPicker();
    if (togglesOff || !anchor)
        return;

    // popoverDidClose() of the earlier showing has cleared the flag that was set for this one.
    m_disablePopoverCloseAnimation = disablesAnimation;
    setClient(newClient);
    if (m_useAdvancedColorPicker)
        showAdvancedForm(anchor, tracker);
    else
        showClassicForm(anchor, preferredEdge);
}

void VMKColorPicker::showClassicForm(QWidget* view, RectEdge preferredEdge)
{
    initializeColorPickerWindow();
    const QPointer anchor(view);
    const QPointer form(m_classic);
    form->setColorPickerDelegate(m_client);
    form->setUsageTracker(m_usageTracker);
    form->setColorPreferenceDefaults(m_defaults);

    m_popover = VMKPopover::popoverForViewController(form, this);
    m_popover->setBackgroundColor(palette::surface_low());
    // A showing started from within the updates below replaces m_popover and deletes this popover,
    // which makes the pointer null and ends this attempt.
    const QPointer popover(m_popover.get());
    form->updateSwatches();
    if (form)
        form->updateGradientsView();
    if (popover && form == m_classic && form->colorPickerDelegate() == m_client)
        popover->showRelativeToRect({}, anchor, preferredEdge);
    // Set after the popover is shown, so it bears on the closing and not on the opening.
    if (popover)
        popover->setAnimates(!m_disablePopoverCloseAnimation);
}

void VMKColorPicker::showAdvancedForm(QWidget* view, FrameworkUsageTracker* analyticsDelegate)
{
    // Usually null by now; a controller is left when someone reopened the picker during the
    // closing.
    discardLater(m_advanced);
    m_advanced = new AdvancedColorPickerController(this);
    m_advanced->setColorPreferenceDefaults(m_defaults);
    connect(m_advanced, &AdvancedColorPickerController::eyeDropperWillShow, this,
            &VMKColorPicker::hideColorPickerForMagnifier);
    m_advanced->toggleForView(view, this, m_client, analyticsDelegate);
}

bool VMKColorPicker::isColorPickerShowing() const
{
    return (m_popover && m_popover->isShown()) || (m_advanced && m_advanced->isColorPickerShowing());
}

void VMKColorPicker::setClient(ColorPickerClientDelegate* client)
{
    // Otherwise the end of a former client would close a picker that now serves another.
    disconnect(m_clientWatch);
    m_client = client;
    if (client)
        m_clientWatch = client->whenDestroyed(this, [this] { hideColorPicker(); });
}

void VMKColorPicker::hideColorPicker()
{
    closeAndEndEditing();
    // Whoever heard of the closing may have opened it again.
    if (isColorPickerShowing() && m_client)
        return;
    setClient(nullptr);
    if (m_classic)
        m_classic->setColorPickerDelegate(nullptr);
    discardLater(m_advanced);
}

void VMKColorPicker::closeAndEndEditing()
{
    // Editing is aborted before the popover closes, so typed text is dropped. A click elsewhere
    // goes through popoverShouldClose() instead, which commits it.
    if (m_classic)
        m_classic->abortEditing();
    if (m_popover)
        m_popover->close();
    if (m_advanced)
        m_advanced->forceClose();
}

void VMKColorPicker::hideColorPickerForMagnifier()
{
    // Unlike hideColorPicker(), this keeps the client and the advanced controller, so the sampled
    // colour still has somewhere to go.
    if (m_hidesDuringEyedropper)
        closeAndEndEditing();
}

void VMKColorPicker::initializeColorPickerWindow()
{
    if (m_classic)
        return;
    // It has no parent and stays until uninitializeColorPickerWindow() lets it go.
    m_classic = new CPColorPickerViewController;
    connect(m_classic, &CPColorPickerViewController::finished, this, &VMKColorPicker::hideColorPicker);
    connect(m_classic, &CPColorPickerViewController::eyeDropperDidShow, this,
            &VMKColorPicker::hideColorPickerForMagnifier);
}

void VMKColorPicker::uninitializeColorPickerWindow()
{
    hideColorPicker();
    // The popover goes first, while the form that it shows still exists.
    m_popover.reset();
    discardLater(m_classic);
}

CPColorPickerViewController* VMKColorPicker::classicFormIn(const Popover* popover) const
{
    // The popovers of both forms may report here, but m_popover only ever holds the classic one,
    // so comparing addresses tells them apart.
    return popover && popover == m_popover.get() ? m_classic : nullptr;
}

bool VMKColorPicker::popoverShouldClose(Popover* popover)
{
    // Returns before the focus is cleared, so a refused closing commits nothing.
    if (qobject_cast<CPBorderlessWindow*>(QApplication::activeWindow()))
        return false;
    // Clicking away commits what is being typed, as it does anywhere else.
    if (QWidget* field = popover && popover->window() ? popover->window()->focusWidget() : nullptr)
        field->clearFocus();
    return true;
}

void VMKColorPicker::popoverWillShow(Popover* popover)
{
    if (CPColorPickerViewController* form = classicFormIn(popover))
        form->willShowColorPicker();
    NotificationCenter::defaultCenter().post(kVMKColorPickerPopupWillShowNotification, this);
}

void VMKColorPicker::popoverWillClose(Popover* popover)
{
    if (CPColorPickerViewController* form = classicFormIn(popover))
        form->willCloseColorPicker();
}

void VMKColorPicker::popoverDidClose(Popover* popover)
{
    m_disablePopoverCloseAnimation = false;
    if (CPColorPickerViewController* form = classicFormIn(popover))
        form->didCloseColorPicker();
    // Posted last, when the form has finished its own closing. An observer may open the picker
    // again from here, which hideColorPicker() checks for.
    NotificationCenter::defaultCenter().post(kVMKColorPickerPopupDidCloseNotification, this);
}

} // namespace vmk

/*
 * Keeps one list and one popover for any button it is given, and joins them once, in the
 * constructor.
 */
#include <VelmoraKit/downloads/VMKDownloadsPopoverController.h>

namespace vmk {

VMKDownloadsPopoverController::VMKDownloadsPopoverController(VMKDownloadsAccessoryViewControllerDelegate* delegate,
                                                             QObject* parent)
    : QObject(parent)
{
    m_list.setDelegate(delegate);
    m_popover.setContentViewController(&m_list);
}

void VMKDownloadsPopoverController::toggleDownloadsPopover(VMKDownloadsButton* button)
{
    if (m_popover.isShown())
        closeDownloadsPopover();
    else
        openDownloadsPopover(button);
}

void VMKDownloadsPopoverController::openDownloadsPopover(VMKDownloadsButton* button)
{
    if (m_popover.isShown() || !button)
        return;
    // Taken at each opening, so the list follows the button clicked, and a manager that the button
    // was given since the last time.
    m_list.setDownloadManager(button->downloadManager());
    m_popover.showRelativeToRect({}, button, RectEdge::MinY);
}

} // namespace vmk

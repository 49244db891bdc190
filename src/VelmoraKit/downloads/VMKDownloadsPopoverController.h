#pragma once

#include <VelmoraKit/downloads/VMKDownloadsAccessoryViewController.h>
#include <VelmoraKit/downloads/VMKDownloadsButton.h>
#include <VelmoraKit/platform/windows/Popover.h>

namespace vmk {

/// Shows the list of a downloads button's manager in a popover below that button.
/// The popover stays while the user works elsewhere: this controller or Escape closes it.
class VMK_EXPORT VMKDownloadsPopoverController : public QObject {
    Q_OBJECT

public:
    explicit VMKDownloadsPopoverController(VMKDownloadsAccessoryViewControllerDelegate* delegate,
                                           QObject* parent = nullptr);

    Popover* downloadsPopover() { return &m_popover; }
    VMKDownloadsAccessoryViewController* downloadsViewController() { return &m_list; }

    void toggleDownloadsPopover(VMKDownloadsButton* button);
    /// Does nothing while it is shown.
    void openDownloadsPopover(VMKDownloadsButton* button);
    void closeDownloadsPopover() { m_popover.close(); }

private:
    VMKDownloadsAccessoryViewController m_list;
    // After the list, so that it has given the list back when that is destroyed.
    Popover m_popover;
};

} // namespace vmk

/*
 * Builds transient popovers around a content widget and connects the two, so that content able to
 * change its size can pass a new one to its popover.
 */
#include <VelmoraKit/controls/popovers/VMKPopover.h>

#include <VelmoraKit/platform/windows/WidgetGeometry_p.h>

namespace vmk {

VMKPopover::VMKPopover(QObject* parent)
    : Popover(parent)
{
    setAppearance(applicationAppearance());
    setBehavior(PopoverBehavior::Transient);
}

std::unique_ptr<VMKPopover> VMKPopover::popoverForViewController(QWidget* content)
{
    // The cast gives null for content that is no PopoverDelegate, and the popover then has no
    // delegate.
    return popoverForViewController(content, dynamic_cast<PopoverDelegate*>(content));
}

std::unique_ptr<VMKPopover> VMKPopover::popoverForViewController(QWidget* content, PopoverDelegate* delegate)
{
    auto popover = std::make_unique<VMKPopover>();
    if (auto* resizable = dynamic_cast<ResizableView*>(content))
        resizable->setPopoverResizeDelegate(popover.get());
    popover->setContentViewController(content);
    popover->setContentSize(naturalSize(content));
    popover->setDelegate(delegate);
    return popover;
}

} // namespace vmk

#pragma once

#include <VelmoraKit/platform/windows/Popover.h>

namespace vmk {

/// Lets content ask for another size without knowing what shows it.
class VMK_EXPORT PopoverResizeDelegate : public WeakTarget {
public:
    virtual void resizeToSize(const QSize& size) = 0;
};

/// Adopted by content that changes its size. VMKPopover's factories make the popover its delegate.
class VMK_EXPORT ResizableView {
public:
    virtual ~ResizableView() = default;

    virtual PopoverResizeDelegate* popoverResizeDelegate() const { return m_popoverResizeDelegate; }
    virtual void setPopoverResizeDelegate(PopoverResizeDelegate* delegate) { m_popoverResizeDelegate = delegate; }

private:
    Weak<PopoverResizeDelegate> m_popoverResizeDelegate;
};

/// A transient, animated popover that keeps the appearance which the application had when it was made.
class VMK_EXPORT VMKPopover : public Popover, public PopoverResizeDelegate {
    Q_OBJECT

public:
    explicit VMKPopover(QObject* parent = nullptr);

    /// A popover, not yet shown, of the content's present size; content that was never given a size gets that of
    /// its hint. The content is also the delegate if it is a PopoverDelegate. It stays the caller's.
    static std::unique_ptr<VMKPopover> popoverForViewController(QWidget* content);
    static std::unique_ptr<VMKPopover> popoverForViewController(QWidget* content, PopoverDelegate* delegate);

    void resizeToSize(const QSize& size) override { setContentSize(size); }
};

} // namespace vmk

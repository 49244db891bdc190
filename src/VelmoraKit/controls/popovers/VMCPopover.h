#pragma once

#include <VelmoraKit/controls/popovers/VMCPopoverBackgroundView.h>
#include <VelmoraKit/platform/windows/Popover.h>

namespace vmk {

/// A popover in a balloon of the host's own colours and measures. Unlike a Popover it never holds the pointer:
/// the click that closes it goes on to its target.
///
/// It owns its background view and only borrows its content, as a Popover does. The delegate hears of closing
/// only, and cannot refuse it.
class VMK_EXPORT VMCPopover : public QObject {
    Q_OBJECT

public:
    explicit VMCPopover(QWidget* content = nullptr, QObject* parent = nullptr);
    VMCPopover(QWidget* content, std::unique_ptr<VMCPopoverBackgroundView> backgroundView, QObject* parent = nullptr);
    ~VMCPopover() override;

    /// Opens the popover, or moves it when it is open. `rect` is in the view's Qt coordinates; a null one stands
    /// for the whole view. Nothing happens for a view that is not visible, nor during the click on the view
    /// that closed the popover.
    void showRelativeToRect(const QRect& rect, QWidget* view, RectEdge preferredEdge);
    void close();
    /// Also while it fades out.
    bool isShown() const { return m_window; }
    /// Null while it is closed.
    QWidget* popoverWindow() const;

    /// Takes effect at the next showing, like the size, the anchor point and the behaviour.
    QWidget* contentViewController() const { return m_content; }
    void setContentViewController(QWidget* content) { m_content = content; }
    /// (0, 0) stands for the content's own size.
    QSize contentSize() const { return m_contentSize; }
    void setContentSize(const QSize& size) { m_contentSize = size; }
    /// Where the content lies along the anchor, with y upward: 0 aligns their left or lower sides, 1 the others.
    QPointF anchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(const QPointF& point) { m_anchorPoint = point; }
    PopoverBehavior behavior() const { return m_behavior; }
    void setBehavior(PopoverBehavior behavior) { m_behavior = behavior; }

    PopoverDelegate* delegate() const { return m_delegate; }
    void setDelegate(PopoverDelegate* delegate) { m_delegate = delegate; }
    bool animates() const { return m_animates; }
    void setAnimates(bool animates) { m_animates = animates; }
    /// In seconds.
    float animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(float seconds) { m_animationDuration = seconds; }
    /// For the host's own use; showing does not consult it.
    bool canBecomeKey() const { return m_canBecomeKey; }
    void setCanBecomeKey(bool can) { m_canBecomeKey = can; }

    VMCPopoverBackgroundView* backgroundView() const { return m_backgroundView.get(); }
    /// Null gives a new plain one. A popover that is shown closes at once.
    void setBackgroundView(std::unique_ptr<VMCPopoverBackgroundView> view);

    float arrowHeight() const { return m_backgroundView->arrowHeight(); }
    void setArrowHeight(float height) { m_backgroundView->setArrowHeight(height); }
    float arrowWidth() const { return m_backgroundView->arrowWidth(); }
    void setArrowWidth(float width) { m_backgroundView->setArrowWidth(width); }
    float cornerRadius() const { return m_backgroundView->cornerRadius(); }
    void setCornerRadius(float radius) { m_backgroundView->setCornerRadius(radius); }
    Color fillColor() const { return m_backgroundView->fillColor(); }
    void setFillColor(const Color& color) { m_backgroundView->setFillColor(color); }
    Color pointerColor() const { return m_backgroundView->arrowColor(); }
    void setPointerColor(const Color& color) { m_backgroundView->setArrowColor(color); }
    /// Both of the colours above.
    void setBackgroundColor(const Color& color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Sets the balloon's anchor on the way.
    Placement placementAt(const QWidget* view);
    void openWindow(QWidget* view, const Placement& placement);
    void place(const Placement& placement);
    void mouseEvent(const QPoint& screenPosition);
    void closeAtOnce();
    void didClose();
    void retireWindow();
    int fadeMilliseconds() const;

    QPointer<QWidget> m_content;
    /// Deleted later, since one of its own events may be what lets go of it.
    std::unique_ptr<VMCPopoverBackgroundView, QScopedPointerDeleteLater> m_backgroundView;
    Weak<PopoverDelegate> m_delegate;
    QSize m_contentSize{0, 0};
    QPointF m_anchorPoint{0.5, 0.5};
    PopoverBehavior m_behavior = PopoverBehavior::Transient;
    bool m_animates = true;
    float m_animationDuration = 0.3f;
    bool m_canBecomeKey = false;

    FloatingWindow* m_window = nullptr;
    QRect m_positioningRect;
    RectEdge m_preferredEdge = RectEdge::MinY;
    bool m_isClosing = false;
    /// The anchor, for the rest of the click on it that closed the popover.
    QPointer<QWidget> m_clickedAnchor;
};

} // namespace vmk

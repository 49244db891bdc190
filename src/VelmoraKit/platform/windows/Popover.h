#pragma once

#include <VelmoraKit/platform/core/Weak.h>
#include <VelmoraKit/platform/graphics/Color.h>
#include <VelmoraKit/platform/windows/Placement.h>

#include <QPointer>
#include <QWidget>

namespace vmk {

class FloatingWindow;
class Popover;
class PopoverBalloon;

enum class PopoverBehavior {
    /// Stays until it is told to close, and the other windows go on working.
    ApplicationDefined,
    /// Closes at a click outside it.
    Transient,
    /// Closes at a click in the anchor's window. Only VMCPopover tells this from Transient.
    Semitransient,
};

/// Each call comes just before the Popover's signal of the same name. VMCPopover, which is no Popover, passes null.
class VMK_EXPORT PopoverDelegate : public WeakTarget {
public:
    /// Asked at a click outside and by performClose(). Escape cannot be refused: the user always has a way out.
    virtual bool popoverShouldClose(Popover*) { return true; }
    /// The content and its size may still be changed.
    virtual void popoverWillShow(Popover*) {}
    virtual void popoverDidShow(Popover*) {}
    virtual void popoverWillClose(Popover*) {}
    virtual void popoverDidClose(Popover*) {}
};

/// Shows a widget in a balloon that points at another widget and stays on the screen.
///
///     popover->setContentViewController(editor);
///     popover->setBehavior(PopoverBehavior::Transient);
///     popover->showRelativeToRect({}, button, RectEdge::MinY);
///
/// A transient popover has the keyboard and the pointer, as a menu has, and uses up the click that closes it.
/// Menus and further popovers may open from its content; Escape closes the innermost.
///
/// The content is only borrowed while it shows: it then goes back, hidden, to the parent it had, and is never
/// deleted. When the content is destroyed, or the anchor hidden or destroyed, the popover closes in the next turn
/// of the event loop. The popover itself may be destroyed at any moment, and then tells nobody.
class VMK_EXPORT Popover : public QObject {
    Q_OBJECT

public:
    explicit Popover(QObject* parent = nullptr);
    ~Popover() override;

    QWidget* contentViewController() const { return m_content; }
    /// Other content closes a popover that is shown.
    void setContentViewController(QWidget* content);

    /// Until one is set, the content's size hint, which it follows. It also follows content that resizes itself.
    QSize contentSize() const;
    void setContentSize(const QSize& size);

    PopoverDelegate* delegate() const { return m_delegate; }
    void setDelegate(PopoverDelegate* delegate) { m_delegate = delegate; }

    PopoverBehavior behavior() const { return m_behavior; }
    /// From the next showing on.
    void setBehavior(PopoverBehavior behavior) { m_behavior = behavior; }

    /// Whether it fades in and out, where the desktop can show that. No call or signal waits for a fade.
    bool animates() const { return m_animates; }
    void setAnimates(bool animates) { m_animates = animates; }

    /// Nothing takes the anchor's.
    std::optional<Appearance> appearance() const { return m_appearance; }
    void setAppearance(std::optional<Appearance> appearance);

    /// Fills the balloon and its arrow. Nothing gives the window colour of the appearance.
    std::optional<Color> backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const std::optional<Color>& color);

    /// Opens the popover, or moves it when it is open. `rect` is in the view's Qt coordinates; an empty one stands
    /// for the whole view. Nothing happens without content or for a view that is not visible.
    void showRelativeToRect(const QRect& rect, QWidget* view, RectEdge preferredEdge);
    /// Closes it, and the popovers opened from it, before returning.
    void close();
    /// The same unless the delegate refuses.
    void performClose();

    bool isShown() const { return m_window; }
    /// These two are null while it is closed.
    QWidget* window() const;
    PopoverBalloon* balloon() const { return m_balloon; }
    /// The side of the anchor on which it found room.
    RectEdge edge() const { return m_edge; }

Q_SIGNALS:
    void willShow();
    void didShow();
    void willClose();
    void didClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// False when a listener destroyed the popover.
    bool announce(void (PopoverDelegate::*call)(Popover*), void (Popover::*signal)());
    void openWindow(QWidget* view);
    void retireWindow(int fadeMilliseconds);
    void closeIfContentLeft();
    void pressedOutside(const QPoint& screenPosition, Qt::MouseButton button);
    void applyLook();
    void place();

    QPointer<QWidget> m_content;
    QSize m_contentSize;
    Weak<PopoverDelegate> m_delegate;
    PopoverBehavior m_behavior = PopoverBehavior::ApplicationDefined;
    bool m_animates = true;
    std::optional<Appearance> m_appearance;
    std::optional<Color> m_backgroundColor;

    FloatingWindow* m_window = nullptr;
    PopoverBalloon* m_balloon = nullptr;
    QPointer<Popover> m_outer;
    QRect m_positioningRect;
    RectEdge m_edge = RectEdge::MinY;
    QSize m_placedSize;
    bool m_isOpening = false;
    bool m_isClosing = false;
};

} // namespace vmk

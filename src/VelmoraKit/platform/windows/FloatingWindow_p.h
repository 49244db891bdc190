#pragma once

#include <VelmoraKit/Export_p.h>

#include <VelmoraKit/platform/windows/Loan_p.h>
#include <VelmoraKit/platform/windows/Placement.h>

#include <QPainterPath>

#include <memory>

class QKeyEvent;

namespace vmk {

/// The view's screen, less its panels.
QRect visibleFrameAround(const QWidget* view);
/// Where a balloon goes beside `anchor`, a rectangle of the view on the screen, as choosePlacement() has it within
/// the view's visible frame. The frame for an edge may slide along the anchor's side within the area that it is given.
Placement placeBeside(RectEdge preferred, const QWidget* view, const QRect& anchor,
                      const std::function<QRect(RectEdge, const QRect& area)>& frameForEdge);
/// The frame that the balloon holding `content` keeps inside, which is what the content has room for: the one
/// around the balloon's anchor while it shows, else the one around the content itself.
QRect visibleFrameForContent(const QWidget* content);

/// The borderless, shaped window of one showing of a balloon. It casts a shadow where the desktop blends windows.
/// Where it does not, it is cut to its outline, and it draws under the balloon what the screen showed there, so that
/// the balloon's smooth edge blends with what lies beneath as it does on a blending desktop.
///
/// It has no parent widget, only a transient parent, so no other window's end can take borrowed widgets along.
class VMK_INTERNAL FloatingWindow : public QWidget {
    Q_OBJECT

public:
    /// A window that grabs gets every key and click while it shows, as a menu does. One whose anchor is in
    /// such a window always grabs, or it would get none.
    FloatingWindow(QWidget* anchor, bool grabsInput);

    bool grabsInput() const { return windowType() == Qt::Popup; }
    QWidget* anchor() const { return m_anchor; }

    void setVisible(bool visible) override;

    /// Borrows a widget into `holder` until the window retires.
    void borrow(QWidget* widget, QWidget* holder);
    bool holds(const QWidget* widget) const;

    /// Gives `balloon`, a child, the screen rectangle `frame`. The shadow keeps clear of `keepClear`.
    void place(QWidget* balloon, const QRect& frame, const QRect& keepClear);
    /// In the coordinates of the balloon, which has its place by now.
    void setOutline(const QWidget* balloon, const QPainterPath& outline);
    bool outlineContains(const QPoint& screenPosition) const;

    /// Takes the keyboard where the window has a use for it: it closes at Escape, or it holds a control that takes
    /// focus, of which the first gets the focus; where none does, the window takes it. It gives it back to the
    /// anchor's window when it retires.
    void takeKeyboard(bool closesAtEscape);

    /// Gives a press that closed a balloon opened from this one to what lies under it here, as a menu passes a click
    /// on it to its parent menu. The release that follows reaches it too.
    void replayPress(const QPoint& screenPosition, Qt::MouseButton button);

    /// Whether setWindowOpacity() has an effect.
    bool canFade() const;
    /// Replaces a fade under way. It takes its time also where it cannot be seen.
    void fade(double from, double to, int milliseconds, std::function<void()> finished = {});

    /// Hides the window at once, gives back what it borrowed and deletes it later. It emits nothing more.
    /// With a fade, a picture of it lingers for that long.
    void retire(int fadeMilliseconds = 0);

Q_SIGNALS:
    void anchorMoved();
    /// The anchor was hidden or destroyed. This comes in a later turn of the event loop, never amid a destructor.
    void anchorLost();
    /// The system closed the window.
    void dismissed();
    void escapePressed();
    /// A compositor came or went: the window must be placed again, to cast a shadow or to be cut to its outline.
    void blendingChanged();
    void pressedOutside(const QPoint& screenPosition, Qt::MouseButton button);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void checkAnchorLater();
    void followCompositor();
    bool takeSecondButton(const QMouseEvent& event);
    bool isInside(const QObject* watched) const;
    bool isPressedElsewhere(const QObject* watched, const QEvent* event) const;
    bool passOnKey(QObject* watched, QEvent* event);
    void followKeyboard(const QWidget* receiver);
    quint64 timeOf(const QKeyEvent& key) const;
    void holdKeyboard();
    void giveUpKeyboard();
    void followClickWithKeyboard(const QWindow* clicked);
    void adoptPopUp(QObject* watched);
    void leaveFadingPicture(int milliseconds);
    void takeUnderneath(const QRect& frame);

    QPointer<QWidget> m_anchor;
    const bool m_hasAlpha;
    bool m_isBlended;
    bool m_isResending = false;
    bool m_isSteppingAside = false;
    // Whether the last press went to a widget of this window.
    bool m_hasPressInside = false;
    std::optional<quint64> m_escapeOfAnotherPopUp;
    quint64 m_lastEscapeFromTheDesktop = 0;
    QPainterPath m_outline;
    QPoint m_placedAt;
    QPixmap m_picture;
    // Where the window is cut to its outline: the screen under it before it showed there, and where that lies.
    QPixmap m_underneath;
    QPoint m_underneathAt;
    QPointer<QObject> m_fade;
    std::vector<std::unique_ptr<Loan>> m_loans;
};

} // namespace vmk

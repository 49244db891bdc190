#include <VelmoraKit/platform/windows/Alert.h>

#include <VelmoraKit/platform/core/Log.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/desktop/Service.h>
#include <VelmoraKit/platform/desktop/Session_p.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace vmk {

namespace {

// The box has no way to declare its second text plain, so both are given as markup that means the plain text.
QString asMarkup(const QString& text)
{
    return "<span style=\"white-space: pre-wrap\">" + text.toHtmlEscaped() + "</span>";
}

/// A message box of the size of its texts. Under Wayland, Qt's own title bar offers maximizing to every window, also to
/// one of a fixed size, and a surface that keeps another size than the one the compositor gives a maximized or
/// full-screen window is a protocol error that ends the application's connection. There the box takes any size
/// that holds its texts, and while the compositor has it maximized or full screen it leaves its size to the
/// compositor: it fixes no size of its own until the compositor restores it.
class AlertBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Show && windowHandle() && isWayland() && !m_watchedWindow) {
            m_watchedWindow = windowHandle();
            m_watchedWindow->installEventFilter(this);
            // Qt's title bar offers minimising too, and a Wayland compositor gives a program no way to bring a
            // minimised window back, nor some a user (weston has none): the alert, which the program waits for,
            // comes back at once, shown anew. The compositor does not say that it minimised a window, so Qt takes
            // the state back at once, and the request is all there is to go by.
            connect(m_watchedWindow, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
                if (state == Qt::WindowMinimized)
                    QTimer::singleShot(0, this, [this] {
                        if (m_watchedWindow && isVisible()) {
                            m_watchedWindow->hide();
                            m_watchedWindow->show();
                        }
                    });
            });
        }
        // The box fixes its size as it is shown, as its layout changes and as its style or font changes.
        if (event->type() == QEvent::LayoutRequest && m_sizedByCompositor) {
            m_missedChange = true;
            return QDialog::event(event);
        }
        const bool handled = QMessageBox::event(event);
        if (maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) && isWayland())
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return handled;
    }

    // Showing a maximized window normal shows it again, before the compositor has restored it.
    void showEvent(QShowEvent* event) override
    {
        if (m_sizedByCompositor)
            QDialog::showEvent(event);
        else
            QMessageBox::showEvent(event);
    }

    void changeEvent(QEvent* event) override
    {
        const bool resizes = event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange;
        if (resizes && m_sizedByCompositor) {
            m_missedChange = true;
            QDialog::changeEvent(event);
        } else {
            QMessageBox::changeEvent(event);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window's states change at once when the program asks, and the compositor answers later: only a state
        // that comes from the compositor says whether the surface must keep the compositor's size.
        if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange && event->spontaneous()) {
            m_sizedByCompositor = windowHandle()->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen);
            // What changed meanwhile gives the box its size now.
            if (!m_sizedByCompositor && std::exchange(m_missedChange, false)) {
                QEvent styleChange(QEvent::StyleChange);
                QMessageBox::changeEvent(&styleChange);
            }
        }
        return QMessageBox::eventFilter(watched, event);
    }

private:
    QPointer<QWindow> m_watchedWindow;
    bool m_sizedByCompositor = false;
    bool m_missedChange = false;
};

class MessageBoxPresenter : public AlertPresenter {
public:
    AlertResponse present(const Alert& alert, QWidget* parent) override
    {
        // A host without widgets has no window to show it in: its texts go to the log, and it ends unanswered.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            logLine(QStringList{alert.messageText, alert.informativeText}.join(' ').trimmed());
            return {};
        }
        // A popup closes when the box opens, so it cannot carry it.
        const QPointer<QMessageBox> box =
            new AlertBox(parent && parent->window()->windowType() != Qt::Popup ? parent : nullptr);
        box->setIcon(alert.buttons.size() > 1 ? QMessageBox::Warning : QMessageBox::Information);
        box->setTextFormat(Qt::RichText);
        box->setText("<b>" + asMarkup(alert.messageText) + "</b>");
        if (!alert.informativeText.isEmpty())
            box->setInformativeText(asMarkup(alert.informativeText));
        // Assistive technology reads the box's name and description, which would otherwise be the markup above.
        box->setAccessibleName(alert.messageText);
        box->setAccessibleDescription(alert.informativeText);

        QList<QAbstractButton*> buttons;
        //: The only button of an alert
        for (const QString& title : alert.buttons.isEmpty() ? QStringList{VMKit::tr("OK")} : alert.buttons) {
            const bool cancels = buttons.size() == alert.cancelButton;
            QPushButton* button =
                box->addButton(plainTitle(title), cancels ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
            if (buttons.isEmpty())
                box->setDefaultButton(button);
            buttons.append(button);
        }
        if (alert.showsSuppressionButton) {
            //: The check box of an alert
            box->setCheckBox(new QCheckBox(VMKit::tr("Do not show this message again")));
        }

        box->exec();
        if (!box)
            return {};
        const AlertResponse response{int(buttons.indexOf(box->clickedButton())),
                                     box->checkBox() && box->checkBox()->isChecked()};
        delete box;
        return response;
    }
};

} // namespace

AlertResponse Alert::runModal(QWidget* parent) const
{
    return AlertPresenter::shared().present(*this, parent);
}

AlertPresenter& AlertPresenter::shared()
{
    return sharedService<AlertPresenter, MessageBoxPresenter>();
}

} // namespace vmk

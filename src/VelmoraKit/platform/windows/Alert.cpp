#include <VelmoraKit/platform/windows/Alert.h>

#include <VelmoraKit/platform/core/Log.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/desktop/Service.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace vmk {

namespace {

// The box has no way to declare its second text plain, so both are given as markup that means the plain text.
QString asMarkup(const QString& text)
{
    return "<span style=\"white-space: pre-wrap\">" + text.toHtmlEscaped() + "</span>";
}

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
        const QPointer box = new QMessageBox(parent && parent->window()->windowType() != Qt::Popup ? parent : nullptr);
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

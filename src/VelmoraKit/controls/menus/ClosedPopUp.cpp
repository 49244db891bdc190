#include <VelmoraKit/controls/menus/ClosedPopUp_p.h>

#include <QComboBox>
#include <QKeyEvent>

namespace vmk {

namespace {

class ClosedPopUpFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* popup = qobject_cast<QComboBox*>(watched);
        return popup && keepPicksInTheMenu(popup, event);
    }
};

} // namespace

bool keepPicksInTheMenu(QComboBox* popup, QEvent* event)
{
    if (popup->isEditable())
        return false;
    if (event->type() == QEvent::Wheel) {
        // Ignored, it reaches the parent, which may scroll.
        event->ignore();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;

    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F4:
        popup->showPopup();
        event->accept();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: event->ignore(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return false;
    default:
        // A letter would pick the first item that it begins.
        if (key->text().isEmpty())
            return false;
        event->ignore();
        return true;
    }
}

void keepPicksInTheMenu(QComboBox* popup)
{
    if (popup)
        popup->installEventFilter(new ClosedPopUpFilter(popup));
}

} // namespace vmk

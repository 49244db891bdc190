#include <VelmoraKit/controls/menus/ClosedPopUp_p.h>

#include <QAbstractItemView>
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
        if (!popup)
            return false;
        // Qt makes the list's window when the pop-up first opens, and polishes it as it shows. Asking for the list
        // any earlier would make that window for every pop-up, opened or not.
        if (event->type() == QEvent::ChildPolished
            && static_cast<QChildEvent*>(event)->child()->findChild<QAbstractItemView*>())
            keepKeysOutOfTheClosedList(popup);
        return keepPicksInTheMenu(popup, event);
    }
};

// Qt's list of a combo box picks at Return and Enter, and closes at Escape, as soon as the key is about to be
// pressed (its shortcut override), before the key itself arrives. While a screen reader listens, Qt's bridge holds
// the key back and hands a copy of it on later, to the list that has closed meanwhile, with a shortcut override of
// its own: the list would pick a second time.
class ClosedListFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (!isKey || static_cast<QWidget*>(watched)->isVisible())
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    }
};

} // namespace

void keepKeysOutOfTheClosedList(QComboBox* popup)
{
    constexpr char filteredProperty[] = "vmkKeepsLateKeysOut";
    QAbstractItemView* list = popup->view();
    if (!list || list->property(filteredProperty).toBool())
        return;
    list->setProperty(filteredProperty, true);
    list->installEventFilter(new ClosedListFilter(list));
}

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
    if (!popup)
        return;
    popup->installEventFilter(new ClosedPopUpFilter(popup));
}

} // namespace vmk

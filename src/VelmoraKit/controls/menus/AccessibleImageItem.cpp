#include <VelmoraKit/controls/menus/ImageMenuStyle_p.h>

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace vmk {

namespace {

// An item of a menu that shows only an image. Qt names a menu item after its text alone, which such an item has
// not, so that it names it after its tooltip; everything else is as Qt's own.
class AccessibleImageItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleImageItem(QAction* item, QMenu* menu)
        : m_item(item)
        , m_menu(menu)
    {
    }

    static QAccessibleInterface* make(const QString& className, QObject* object)
    {
        auto* item = qobject_cast<QAction*>(object);
        if (className != u"QAction" || !item || !item->text().isEmpty() || !ImageMenuStyle::image(item))
            return nullptr;
        for (QObject* holder : item->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(holder))
                return new AccessibleImageItem(item, menu);
        }
        return nullptr;
    }

    bool isValid() const override { return m_item && m_menu; }
    QObject* object() const override { return m_item; }
    QWindow* window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && m_item ? m_item->toolTip() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect place = m_menu->actionGeometry(m_item);
        return {m_menu->mapToGlobal(place.topLeft()), place.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid() || !m_menu->isVisible()) {
            state.invisible = true;
            return state;
        }
        state.disabled = !m_item->isEnabled();
        state.focusable = state.selectable = m_item->isEnabled();
        state.focused = state.selected = m_menu->activeAction() == m_item;
        state.checkable = m_item->isCheckable();
        state.checked = m_item->isChecked();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() && m_item->isEnabled() ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString& name) override
    {
        if (name != pressAction() || !isValid() || !m_item->isEnabled())
            return;
        // As a click, it closes the menu; what the item does may end the item, and with it this interface.
        const QPointer<QMenu> menu = m_menu;
        m_item->trigger();
        if (menu)
            menu->hide();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const QPointer<QAction> m_item;
    const QPointer<QMenu> m_menu;
};

} // namespace

void ImageMenuStyle::installAccessibleItems()
{
    // Qt ignores a factory that it already has.
    QAccessible::installFactory(AccessibleImageItem::make);
}

} // namespace vmk

#include <VelmoraKit/controls/menus/AccessibleItem_p.h>
#include <VelmoraKit/controls/menus/ImageMenuStyle_p.h>

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace vmk {

namespace {

// An item of a menu that shows only an image. Qt names a menu item after its text alone, which such an item has
// not, so that it names it after its tooltip; everything else is as Qt's own.
class AccessibleImageItem : public AccessibleItem {
public:
    AccessibleImageItem(QAction* item, QMenu* menu)
        : AccessibleItem(menu)
        , m_item(item)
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

    bool isValid() const override { return AccessibleItem::isValid() && m_item; }
    QObject* object() const override { return m_item; }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

protected:
    QString name() const override { return m_item->toolTip(); }
    QRect placeInHolder() const override { return menu()->actionGeometry(m_item); }

    QAccessible::State shownState() const override
    {
        QAccessible::State state;
        state.disabled = !m_item->isEnabled();
        state.focusable = state.selectable = m_item->isEnabled();
        state.focused = state.selected = menu()->activeAction() == m_item;
        state.checkable = m_item->isCheckable();
        state.checked = m_item->isChecked();
        return state;
    }

    bool canPress() const override { return m_item->isEnabled(); }

    void press() override
    {
        // As a click, it closes the menu; what the item does may end the item, and with it this interface.
        const QPointer<QMenu> menu = this->menu();
        m_item->trigger();
        if (menu)
            menu->hide();
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(holder()); }

    const QPointer<QAction> m_item;
};

} // namespace

void ImageMenuStyle::installAccessibleItems()
{
    // Qt ignores a factory that it already has.
    QAccessible::installFactory(AccessibleImageItem::make);
}

} // namespace vmk

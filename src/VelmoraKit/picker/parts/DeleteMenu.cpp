/*
 * Shows a one-item menu that deletes itself on closing; the owner is also the action's context, so
 * the callback cannot run after the owner is gone.
 */
#include <VelmoraKit/picker/parts/DeleteMenu_p.h>

#include <VelmoraKit/platform/core/Strings.h>

#include <QMenu>

namespace vmk {

void showDeleteMenu(QWidget* owner, const QPoint& screenPosition, std::function<void()> deleteItem)
{
    auto* menu = new QMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAttribute(Qt::WA_WindowPropagation);
    //: delete
    menu->addAction(VMKit::tr("Delete"), owner, std::move(deleteItem));
    menu->popup(screenPosition);
}

} // namespace vmk

#pragma once

#include <VelmoraKit/platform/graphics/Image.h>

#include <QMenu>

namespace vmk {

/// What choosing an item does, for as long as its target lives.
using MenuAction = std::function<void(QAction* item)>;

VMK_EXPORT void removeAllCheckmarks(QMenu* menu);
/// An index outside the menu marks nothing.
VMK_EXPORT void addCheckmarkToItemAtIndex(QMenu* menu, qsizetype index);
VMK_EXPORT void addCheckmark(QAction* item);
/// The first item that is visible and checked, or null.
VMK_EXPORT QAction* firstSelectedItem(const QMenu* menu);

/// Replaces the target and action given before, and leaves other connections alone.
VMK_EXPORT void setTarget(QAction* item, QObject* target, const MenuAction& action);
VMK_EXPORT void setTargets(QMenu* menu, QObject* target, const MenuAction& action);

/// An item without a title. `parent` owns it; it is still to be added to a menu.
VMK_EXPORT QAction* itemWithImage(const Image& image, QObject* target, const MenuAction& action, QObject* parent);
/// Null when imageNamed() has no such image.
VMK_EXPORT QAction* itemWithImageNamed(const QString& name, QObject* target, const MenuAction& action, QObject* parent);

/// Replaces the item's icon by an image that is shown at its own size, not squeezed into an icon's square.
/// To that end the menus that have the item, now or by the next turn of the event loop, get a proxy style.
VMK_EXPORT void setMenuItemImage(QAction* item, const Image& image);
/// Null unless the item's icon is one from setMenuItemImage().
VMK_EXPORT Image menuItemImage(const QAction* item);

} // namespace vmk

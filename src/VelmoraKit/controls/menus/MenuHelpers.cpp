/*
 * Marks menu items, ties them to a target and gives them images. What a later call needs is kept
 * on the item itself: the connection to its target as a dynamic property, the image through
 * ImageMenuStyle.
 */
#include <VelmoraKit/controls/menus/MenuHelpers.h>

#include <VelmoraKit/controls/menus/ImageMenuStyle_p.h>
#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>

namespace vmk {

namespace {

constexpr char connectionProperty[] = "vmkTargetConnection";

} // namespace

void removeAllCheckmarks(QMenu* menu)
{
    for (QAction* item : menu->actions())
        item->setChecked(false);
}

void addCheckmarkToItemAtIndex(QMenu* menu, qsizetype index)
{
    if (QAction* item = menu->actions().value(index))
        addCheckmark(item);
}

void addCheckmark(QAction* item)
{
    item->setCheckable(true);
    item->setChecked(true);
}

QAction* firstSelectedItem(const QMenu* menu)
{
    for (QAction* item : menu->actions()) {
        if (item->isVisible() && item->isChecked())
            return item;
    }
    return nullptr;
}

void setTarget(QAction* item, QObject* target, const MenuAction& action)
{
    // An item that had no target yet yields an empty connection here, and disconnecting that does
    // nothing. A null target or an empty action therefore just clears the old one.
    QObject::disconnect(item->property(connectionProperty).value<QMetaObject::Connection>());
    if (!target || !action)
        return;
    // The target is the context of the connection, so Qt drops it when either the target or the
    // item is destroyed, and the captured item is valid whenever the action runs.
    const auto connection = QObject::connect(item, &QAction::triggered, target, [item, action] { action(item); });
    item->setProperty(connectionProperty, QVariant::fromValue(connection));
}

void setTargets(QMenu* menu, QObject* target, const MenuAction& action)
{
    for (QAction* item : menu->actions())
        setTarget(item, target, action);
}

QAction* itemWithImage(const Image& image, QObject* target, const MenuAction& action, QObject* parent)
{
    auto* item = new QAction(parent);
    setTarget(item, target, action);
    setMenuItemImage(item, image);
    return item;
}

QAction* itemWithImageNamed(const QString& name, QObject* target, const MenuAction& action, QObject* parent)
{
    const Image image = imageNamed(name);
    return image ? itemWithImage(image, target, action, parent) : nullptr;
}

void setMenuItemImage(QAction* item, const Image& image)
{
    ImageMenuStyle::setImage(item, image);
    const auto styleMenus = [item] {
        for (QObject* holder : item->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(holder))
                ImageMenuStyle::of(menu);
        }
    };
    styleMenus();
    // The first pass styles the menus that have the item already. The second finds those it is
    // added to after this call, as with an item fresh from itemWithImage(). A menu met twice keeps
    // its style.
    defer(item, styleMenus);
}

Image menuItemImage(const QAction* item)
{
    return ImageMenuStyle::image(item);
}

} // namespace vmk

/*
 * Drops the accessible objects of a widget and its descendants so that Qt makes new ones when next
 * asked, and can announce the focus again.
 */
#include <VelmoraKit/platform/windows/AccessibleRenewal_p.h>

#include <QAccessible>
#include <QWidget>

namespace vmk {

void renewAccessibleObjects(QWidget* widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    QList<QWidget*> widgets = widget->findChildren<QWidget*>();
    widgets.prepend(widget);
    for (QWidget* inside : std::as_const(widgets)) {
        if (QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(inside))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interface));
    }
}

void announceAnew(QWidget* widget)
{
    if (!widget || !QAccessible::isActive())
        return;
    // Must come before the event, which would otherwise refer to the old object.
    renewAccessibleObjects(widget);
    if (widget->hasFocus()) {
        QAccessibleEvent focus(widget, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace vmk

#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace vmk {

/// For assistive technology, one item that a widget draws and that the user presses: a leaf of that widget, named
/// and placed by the subclass, invisible while the widget is hidden or gone.
class AccessibleItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit AccessibleItem(QWidget* holder)
        : m_holder(holder)
    {
    }

    bool isValid() const override { return m_holder; }
    QWindow* window() const override { return m_holder ? m_holder->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_holder); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const final
    {
        return kind == QAccessible::Name && isValid() ? name() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const final
    {
        if (!isValid())
            return {};
        const QRect place = placeInHolder();
        return {m_holder->mapToGlobal(place.topLeft()), place.size()};
    }

    QAccessible::State state() const final
    {
        if (!isValid() || !m_holder->isVisible()) {
            QAccessible::State hidden;
            hidden.invisible = true;
            return hidden;
        }
        return shownState();
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const final
    {
        return isValid() && canPress() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& action) final
    {
        if (action == pressAction() && isValid() && canPress())
            press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    QWidget* holder() const { return m_holder; }

    /// These are asked only while the item is valid.
    virtual QString name() const = 0;
    /// In the holder's coordinates.
    virtual QRect placeInHolder() const = 0;
    /// While the holder shows.
    virtual QAccessible::State shownState() const = 0;
    virtual bool canPress() const { return true; }
    /// May end the item, and with it this interface.
    virtual void press() = 0;

private:
    const QPointer<QWidget> m_holder;
};

} // namespace vmk

#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <utility>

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
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name: return name();
        case QAccessible::Description: return description();
        default: return {};
        }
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
    /// What a reader says after the name and the role, where the item shows more than its name.
    virtual QString description() const { return {}; }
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

/// For assistive technology, a widget whose children are the items that it draws: each is made when first asked for,
/// by its index, and lives as long as the holder's interface.
class AccessibleItemHolder : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    ~AccessibleItemHolder() override
    {
        for (const QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (m_items.size() <= index)
            m_items.append(QAccessible::registerAccessibleInterface(makeItem(int(m_items.size()))));
        return QAccessible::accessibleInterface(m_items[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(m_items.indexOf(QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child))));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int index = 0; index < childCount(); ++index) {
            if (child(index)->rect().contains(x, y))
                return child(index);
        }
        return nullptr;
    }

    /// Gives every item a new object for assistive technology, as a reader says an item again only when it meets it
    /// anew: Qt 6.4 tells it of no changed name or description that it would speak.
    void renewItems()
    {
        for (const QAccessible::Id id : std::exchange(m_items, {}))
            QAccessible::deleteAccessibleInterface(id);
    }

protected:
    /// The interface of the item at the index, which it keeps for as long as it lives.
    virtual AccessibleItem* makeItem(int index) const = 0;

private:
    mutable QList<QAccessible::Id> m_items;
};

} // namespace vmk

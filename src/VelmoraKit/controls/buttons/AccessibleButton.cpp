/*
 * Describes this library's buttons to assistive tools. A factory registered with Qt picks an
 * adapter by class name, and the adapter answers every question from the live button, keeping no
 * state of its own beyond a naming function. Presses, toggles and changes of a switch's value all
 * go through click(), so the host is notified as for a mouse click. Other button classes can get
 * the same adapter from accessibleButton() in a factory of their own.
 */
#include <VelmoraKit/controls/buttons/AccessibleButton_p.h>

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace vmk {

namespace {

class AccessibleButton : public QAccessibleWidget {
public:
    using Naming = std::function<QString()>;

    AccessibleButton(QWidget* widget, QAccessible::Role role, Naming name = {})
        : QAccessibleWidget(widget, role)
        , m_name(std::move(name))
    {
    }

    // A checkable button says so by its role, as Qt's own do: assistive technology announces the checked state of
    // check boxes and radio buttons only.
    QAccessible::Role role() const override
    {
        // Only a plain button role is refined; a role such as the switch's CheckBox is passed on
        // unchanged.
        const QAccessible::Role given = QAccessibleWidget::role();
        if (given != QAccessible::Button || !button()->isCheckable())
            return given;
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QString text(QAccessible::Text kind) const override
    {
        // The candidates are tried in order and the first that is not empty wins: with no
        // accessible name and a "title" property of "Save", the answer is "Save". An unset naming
        // function must not be called, as that would throw.
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        // As Qt's own buttons, it goes by its own words before those of a label that names it.
        for (const QString& name : {button()->accessibleName(), button()->property("title").toString(),
                                    m_name ? m_name() : QString(), QAccessibleWidget::text(kind)}) {
            if (!name.isEmpty())
                return name;
        }
        // A button without any words, such as one with just an icon, falls back on its tooltip.
        return button()->toolTip();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        // A disabled button offers no action at all, not even those of the base class.
        if (!button()->isEnabled())
            return {};
        QStringList names{pressAction()};
        if (button()->isCheckable())
            names.append(toggleAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        // Both names lead to the same click(), which toggles a checkable button, and does nothing
        // on a disabled one.
        if (name == pressAction() || name == toggleAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

protected:
    // The cast is unchecked, so an adapter must be made for nothing but a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(object()); }

private:
    const Naming m_name;
};

class AccessibleSwitch : public AccessibleButton, public QAccessibleValueInterface {
public:
    explicit AccessibleSwitch(QWidget* widget)
        : AccessibleButton(widget, QAccessible::CheckBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The result travels as a void pointer, so it must first be cast to the second base, whose
        // address differs from that of this object.
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : AccessibleButton::interface_cast(type);
    }

    QVariant currentValue() const override { return int(button()->isChecked()); }
    QVariant minimumValue() const override { return 0; }
    QVariant maximumValue() const override { return 1; }
    QVariant minimumStepSize() const override { return 1; }

    void setCurrentValue(const QVariant& value) override
    {
        // Setting 1 on a switch that is on does nothing; setting 0 clicks it once.
        if (value.toBool() != button()->isChecked())
            button()->click();
    }
};

QAccessibleInterface* makeAccessible(const QString& className, QObject* object)
{
    // Qt asks with the name of the object's class and then of each base, so subclasses arrive here
    // too. The strings must match the meta-object names, and null leaves the object to other
    // factories.
    if (className == u"vmk::VMKSwitch")
        return new AccessibleSwitch(static_cast<QWidget*>(object));
    if (className == u"vmk::VMKButton")
        return new AccessibleButton(static_cast<QWidget*>(object), QAccessible::Button);
    return nullptr;
}

} // namespace

QAccessibleInterface* accessibleButton(QAbstractButton* button, QAccessible::Role role, std::function<QString()> name)
{
    return new AccessibleButton(button, role, std::move(name));
}

void installAccessibleButtons()
{
    // Qt ignores a factory that it already has.
    QAccessible::installFactory(makeAccessible);
}

} // namespace vmk

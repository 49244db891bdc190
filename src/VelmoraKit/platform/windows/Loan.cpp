#include <VelmoraKit/platform/windows/Loan_p.h>

#include <VelmoraKit/platform/windows/AccessibleRenewal_p.h>

#include <QAccessible>

namespace vmk {

namespace {

// Assistive technology keeps what it learned of each object, its parent among it, so a widget that changes holder
// tells it: it leaves the children of the one that it had, joins those of the new one and has a new parent. Else a
// reader walks up to a holder that has gone, and drops what the widget says from then on. A reader does not always
// learn a new parent from those events: Orca keeps the parent that it first read of each object, whatever it hears
// later. So the widget and everything inside it also come to assistive technology as new objects in the new holder, as
// content made anew for each balloon does.
void moveAnnounced(QWidget* widget, QWidget* holder)
{
    const bool announces = QAccessible::isActive() && widget->parentWidget() != holder;
    if (announces) {
        QAccessibleEvent leaves(widget, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&leaves);
    }
    widget->setParent(holder);
    if (announces) {
        renewAccessibleObjects(widget);
        QAccessibleEvent joins(widget, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&joins);
        QAccessibleEvent parent(widget, QAccessible::ParentChanged);
        QAccessible::updateAccessibility(&parent);
    }
}

QList<Loan*>& loans()
{
    static auto* list = new QList<Loan*>;
    return *list;
}

} // namespace

Loan::Loan(QWidget* widget, QWidget* holder)
    : m_widget(widget)
    , m_owner(widget ? widget->parentWidget() : nullptr)
    , m_holder(holder)
{
    // A widget taken straight from another borrower still belongs to its first owner.
    for (Loan* earlier : std::as_const(loans())) {
        if (widget && earlier->widget() == widget) {
            m_owner = earlier->m_owner;
            earlier->m_widget = nullptr;
        }
    }
    loans().append(this);
    if (!widget)
        return;

    // A QPointer turns null only after a widget has announced its end.
    connect(widget, &QObject::destroyed, this, [this] { m_widget = nullptr; });
    if (m_owner)
        connect(m_owner, &QObject::destroyed, this, [this] { delete this->widget(); });
    moveAnnounced(widget, holder);
    widget->show();
}

Loan::~Loan()
{
    loans().removeOne(this);
    const QPointer<QWidget> borrowed = widget();
    if (borrowed)
        borrowed->hide();
    if (!borrowed)
        return;

    // A window that is being destroyed has left its focus chain, and Qt crashes if a widget moves into it then.
    if (m_owner && !m_owner->window()->nextInFocusChain()) {
        connect(m_owner, &QObject::destroyed, borrowed, [borrowed] { delete borrowed; });
        moveAnnounced(borrowed, nullptr);
    } else {
        moveAnnounced(borrowed, m_owner);
    }
}

QWidget* Loan::widget() const
{
    return m_widget && m_widget->parentWidget() == m_holder ? m_widget.data() : nullptr;
}

} // namespace vmk

#pragma once

#include <VelmoraKit/Export.h>

#include <QList>
#include <QObject>

#include <functional>

namespace vmk {

struct VMKSplitButtonAction {
    /// What is remembered of a choice.
    QString id;
    /// Shown as it stands.
    QString label;
    std::function<void()> action;
};

/// The actions of a split button and the choice among them, which is remembered in the standard user defaults.
class VMK_EXPORT VMKSplitButtonViewModel : public QObject {
    Q_OBJECT

public:
    /// The primary action is the one remembered under this id, else the first, else an "OK" that does nothing.
    VMKSplitButtonViewModel(const QString& id, const QList<VMKSplitButtonAction>& actions, QObject* parent = nullptr);

    QString id() const { return m_id; }
    QString defaultActionKey() const;
    const QList<VMKSplitButtonAction>& actions() const { return m_actions; }

    VMKSplitButtonAction primaryAction() const { return m_primaryAction; }
    /// Neither runs nor remembers it.
    void setPrimaryAction(const VMKSplitButtonAction& action);

    /// Remembers the action, makes it the primary one and runs it.
    void selectedAction(VMKSplitButtonAction action);

Q_SIGNALS:
    void primaryActionChanged();

private:
    const QString m_id;
    const QList<VMKSplitButtonAction> m_actions;
    VMKSplitButtonAction m_primaryAction;
};

} // namespace vmk

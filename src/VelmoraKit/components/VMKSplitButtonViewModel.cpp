/*
 * Keeps the current primary action of a split button, with the constructor restoring the choice
 * whose id selectedAction() stored in the user defaults.
 */
#include <VelmoraKit/components/VMKSplitButtonViewModel.h>

#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/core/UserDefaults.h>

#include <QPointer>

namespace vmk {

VMKSplitButtonViewModel::VMKSplitButtonViewModel(const QString& id, const QList<VMKSplitButtonAction>& actions,
                                                 QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_actions(actions)
{
    //: OK
    m_primaryAction = actions.value(0, {"OK", VMKit::tr("OK"), [] {}});

    const QVariant remembered = UserDefaults::standard().value(defaultActionKey());
    // A stored value that is no string is ignored, as is an id that none of the actions has; the
    // fallback set above then stands.
    if (remembered.typeId() != QMetaType::QString)
        return;
    if (const auto found = std::ranges::find(actions, remembered.toString(), &VMKSplitButtonAction::id);
        found != actions.end())
        m_primaryAction = *found;
}

QString VMKSplitButtonViewModel::defaultActionKey() const
{
    return m_id + "_primaryActionId";
}

void VMKSplitButtonViewModel::setPrimaryAction(const VMKSplitButtonAction& action)
{
    m_primaryAction = action;
    Q_EMIT primaryActionChanged();
}

void VMKSplitButtonViewModel::selectedAction(VMKSplitButtonAction action)
{
    // Storing the id and announcing the change may both run code that deletes this model, hence a
    // test before each later step.
    const QPointer alive(this);
    UserDefaults::standard().setValue(defaultActionKey(), action.id);
    if (alive)
        setPrimaryAction(action);
    if (alive && action.action)
        action.action();
}

} // namespace vmk

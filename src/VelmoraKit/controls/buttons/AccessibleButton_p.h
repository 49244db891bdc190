#pragma once

#include <QAccessible>

#include <functional>

class QAbstractButton;

namespace vmk {

/// Makes the drawn button and the switch known to assistive tools. Qt's own adapter toggles a button without
/// emitting clicked(), so a host would never hear what the user did.
void installAccessibleButtons();

/// What assistive tools see of a button of ours that is no drawn button: `name` speaks for it where the host gave
/// it no accessible name. For a factory of QAccessible.
QAccessibleInterface* accessibleButton(QAbstractButton* button, QAccessible::Role role, std::function<QString()> name);

} // namespace vmk

#pragma once

namespace vmk {

/// Makes the drawn button and the switch known to assistive tools. Qt's own adapter toggles a button without
/// emitting clicked(), so a host would never hear what the user did.
void installAccessibleButtons();

} // namespace vmk

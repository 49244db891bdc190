#pragma once

#include <VelmoraKit/platform/desktop/Privacy.h>

namespace vmk {

/// Starts the running desktop's own settings program, as near to the pane as it goes. False when there is none.
bool startSettingsProgram(PrivacyPane pane);

} // namespace vmk

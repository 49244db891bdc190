#pragma once

namespace vmk {

/// While on, and the host has chosen no appearance of its own, the application's palette is that of the
/// desktop's light or dark setting, from now on and at each of its changes. Off leaves the palette as it is.
void setApplicationAppearanceFollowsDesktop(bool follows);

} // namespace vmk

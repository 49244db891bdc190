#pragma once

#include <VelmoraKit/picker/VMKColorWell.h>
#include <VelmoraKit/platform/core/UserDefaults.h>

namespace gallery {

/// The application's store, which the shared picker is given too. The first time it gets a few saved colours.
vmk::UserDefaults* savedColors();

const vmk::Color& sampleColor();
const vmk::VMKGradient& sampleGradient();

vmk::VMKColorWell* sampleWell(vmk::VMKColorWellDrawingStyle style, const vmk::VMKGradient& value);

/// The well with the form that it opens held still beside it, its arrow pointing at the well. A click on the
/// well opens the real form below the well (or above it), so that it shows next to the still one, not over it.
QWidget* heldOpen(vmk::VMKColorWell* well, QWidget* form);

} // namespace gallery

#pragma once

#include <VelmoraKit/picker/VMKColorWell.h>
#include <VelmoraKit/platform/core/UserDefaults.h>

namespace gallery {

/// The application's store, which the shared picker is given too. The first time it gets a few saved colours.
vmk::UserDefaults* savedColors();

const vmk::Color& sampleColor();
const vmk::VMKGradient& sampleGradient();

vmk::VMKColorWell* sampleWell(vmk::VMKColorWellDrawingStyle style, const vmk::VMKGradient& value);

} // namespace gallery

#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

namespace vmk {

// Chequers to draw behind translucent colours. `width` is the side of one square in points, from 1 to 1024.

/// Two squares by two: `color2` at the bottom left and the top right, `color1` in the others.
VMK_EXPORT QImage checkerboardImageWithWidth(int width, const Color& color1, const Color& color2);
/// In the palette's checkerboard colours.
VMK_EXPORT QImage checkerboardImageWithWidth(int width, Appearance appearance = applicationAppearance());

VMK_EXPORT Color checkerboardPatternWithWidth(int width, const Color& color1, const Color& color2);

// These three are cached, and may be asked for from any thread.

/// In light greys.
VMK_EXPORT Color checkerboardPatternWithWidth(int width);
/// In middle greys.
VMK_EXPORT Color darkCheckerboardPatternWithWidth(int width);
/// In the palette's checkerboard colours, following the appearance in which it is drawn.
VMK_EXPORT Color themedCheckerboardPatternWithWidth(int width);

} // namespace vmk

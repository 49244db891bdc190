#pragma once

#include <VelmoraKit/appearance/VMKGradient.h>
#include <VelmoraKit/platform/graphics/Image.h>

#include <QPainter>

namespace vmk {

/// The application's image for the theme in force: "NAME-dark" under DarkTheme, else "NAME", else null.
/// See imageNamed().
VMK_EXPORT Image themedImage(const QString& name);

/// The image with the colour laid over it; by default the colour replaces the image's own and keeps its
/// alpha. Without a colour the result is the image itself. Keep the result to keep its rendered pixels.
VMK_EXPORT Image imageTinted(const Image& image, const std::optional<Color>& color,
                             QPainter::CompositionMode operation = QPainter::CompositionMode_SourceAtop);

/// A swatch: a translucent colour lies over a black and a white triangle.
VMK_EXPORT Image imageWithColor(const Color& color, const QSizeF& size);
/// Translucent colours stay translucent.
VMK_EXPORT Image imageWithGradient(const VMKGradient& gradient, const QSizeF& size);

} // namespace vmk

#pragma once

#include <VelmoraKit/platform/graphics/Image.h>

namespace vmk {

/// The application's image of that name: the one registered under it, else NAME.svg or NAME.png among
/// the Qt resources at ":/" or ":/images". Null when there is none.
VMK_EXPORT Image imageNamed(const QString& name);
/// A null image frees the name.
VMK_EXPORT void registerImage(const QString& name, const Image& image);
/// Whether it is one that imageNamed() or bundleImage() gives, and not a picture made from it.
VMK_EXPORT bool isNamedImage(const Image& image);

/// One of the library's own images, icons/NAME.svg of its bundle.
VMK_EXPORT Image bundleImage(const QString& name);

/// A one-colour symbol to be tinted, by its freedesktop.org icon name: the icon theme's symbolic icon,
/// else the library's own icons/symbols/NAME.svg.
VMK_EXPORT Image systemSymbol(const QString& name, double side = 16);

} // namespace vmk

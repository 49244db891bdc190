#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QStringList>

/// The named design colours. Each is a light/dark pair that follows the appearance in which it is drawn,
/// not the theme, and each has a function named after its asset path: "Text/Strong" is text_strong().
/// They may be read from any thread.
namespace vmk::palette {

/// Red when the palette has no such colour.
VMK_EXPORT Color named(const QString& assetPath);

/// Every asset path, family by family.
VMK_EXPORT QStringList assetPaths();

} // namespace vmk::palette

#include <VelmoraKit/appearance/PaletteTokens.h>

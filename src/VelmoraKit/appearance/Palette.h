#pragma once

#include <VelmoraKit/appearance/PaletteTokens.h>

#include <QStringList>

/// The named design colours. Each is a light/dark pair that follows the appearance in which it is drawn,
/// not the theme, and each has a function named after its asset path: "Text/Strong" is text_strong().
/// They may be read from any thread; named() gives one by its asset path.
namespace vmk::palette {

/// Every asset path, family by family.
VMK_EXPORT QStringList assetPaths();

} // namespace vmk::palette

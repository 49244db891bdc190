#pragma once

#include <VelmoraKit/Export.h>

#include <QFont>

namespace vmk {

/// Sizes in device-independent pixels, like all the library's measures.
constexpr double systemFontSize = 13;
constexpr double smallSystemFontSize = 11;
constexpr double labelFontSize = 10;

/// The application's font at that size, taken to a whole pixel and at least 1.
VMK_EXPORT QFont systemFont(double size = systemFontSize, QFont::Weight weight = QFont::Normal);

} // namespace vmk

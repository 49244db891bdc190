#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QVariant>

namespace vmk {

/// The colour as the ArchivedObject of an NSColor. A pair is stored as it looks in the application's
/// appearance; a pattern has no stored form.
VMK_EXPORT std::optional<QVariant> encodedColor(const Color& color);

/// Nothing unless `value` is an NSColor of a known space with finite components.
VMK_EXPORT std::optional<Color> decodedColor(const QVariant& value);

} // namespace vmk

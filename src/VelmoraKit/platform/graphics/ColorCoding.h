#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QVariant>

namespace vmk {

/// The colour as the ArchivedObject of an NSColor. A pair is stored as it looks in the application's
/// appearance; a pattern has no stored form.
VMK_EXPORT std::optional<QVariant> encodedColor(const Color& color);

/// Nothing unless `value` is an NSColor of a known space with finite components.
VMK_EXPORT std::optional<Color> decodedColor(const QVariant& value);
/// The colours of one archive, or nothing unless each can be decoded. A colour, or a colour profile, that the
/// archive shares is read once.
VMK_EXPORT std::optional<QList<Color>> decodedColors(const QVariantList& values);

} // namespace vmk

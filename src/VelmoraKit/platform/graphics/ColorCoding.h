#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <VelmoraKit/platform/core/KeyedArchive.h>

#include <QColorTransform>
#include <QHash>
#include <QVariant>

namespace vmk {

/// The colour as the ArchivedObject of an NSColor. A pair is stored as it looks in the application's
/// appearance; a pattern has no stored form.
VMK_EXPORT std::optional<QVariant> encodedColor(const Color& color);

/// Nothing unless `value` is an NSColor of a known space with finite components.
VMK_EXPORT std::optional<Color> decodedColor(const QVariant& value);

/// Reads the colours of one archive, each colour profile that they share once.
class VMK_EXPORT ColorDecoder {
public:
    /// As decodedColor; a Color already read, as the NSColor that a catalogue colour holds may be, is taken as it is.
    std::optional<Color> decoded(const QVariant& value);
    std::optional<Color> decoded(const ArchivedObject& object);

private:
    std::optional<QColorTransform> transformToSrgb(const QByteArray& profile);
    std::optional<Color> customColor(const ArchivedObject& color, const ArchivedObject& space);

    // Each profile's transform, by where its bytes lie, with a copy of the bytes that keeps that place theirs.
    QHash<std::pair<const char*, qsizetype>, std::pair<QByteArray, std::optional<QColorTransform>>> m_transforms;
};

} // namespace vmk

#pragma once

#include <VelmoraKit/appearance/VMKGradient.h>

#include <QUrl>

#include <variant>

namespace vmk {

/// What can be stored as a keyed archive, in the format that macOS hosts read and write.
using Archivable = std::variant<Color, VMKGradient>;

/// Nothing for no object. A value without a stored form (a pattern, an angle that is not finite) gives
/// nothing and a log line. A gradient's angle is stored in single precision.
VMK_EXPORT std::optional<QByteArray> archivedDataWithObject(const std::optional<Archivable>& object);

/// Writes the archive to a local file, replacing what was there only once all of it is written.
/// A failure is logged; an empty URL does nothing. Every Archivable satisfies `requireSecureCoding`.
VMK_EXPORT void archiveRootObject(const Archivable& object, const QUrl& url, bool requireSecureCoding = false);

/// Nothing when the data is no sound archive of that type. Any data may be given.
VMK_EXPORT std::optional<Color> unarchivedColor(const QByteArray& data);
/// A gradient whose colours are missing, or not all colours that can be read, has none, and keeps its style
/// and angle.
VMK_EXPORT std::optional<VMKGradient> unarchivedGradient(const QByteArray& data);

} // namespace vmk

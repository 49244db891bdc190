#pragma once

#include <VelmoraKit/Export_p.h>

#include <VelmoraKit/platform/desktop/AppBundle.h>

#include <QRect>

namespace vmk {

/// The application that the support tool belongs to: the tool's own bundle lies two folders below it. Nothing where
/// that folder or one on the way up to it is not trusted, as in a build tree below /tmp, where anybody could have
/// put a list that names the program to start.
inline std::optional<AppBundle> hostBundle()
{
    return AppBundle::main().trustedEnclosing(3);
}

/// The system's name, such as "Linux". On macOS it is the given one.
QString systemName(const QString& onMacOS);

/// A display's line of the report. Its origin is its lower left corner, seen from the main display's with y upward.
VMK_INTERNAL QString displayLine(const QString& name, const QRect& geometry, const QRect& mainGeometry);

} // namespace vmk

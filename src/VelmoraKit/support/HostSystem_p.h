#pragma once

#include <VelmoraKit/Export_p.h>

#include <VelmoraKit/platform/desktop/AppBundle.h>

#include <QRect>

namespace vmk {

/// The application that the support tool belongs to. The tool's own bundle lies two folders below it.
inline AppBundle hostBundle()
{
    return AppBundle::main().enclosing(3);
}

/// The system's name, such as "Linux". On macOS it is the given one.
QString systemName(const QString& onMacOS);

/// A display's line of the report. Its origin is its lower left corner, seen from the main display's with y upward.
VMK_INTERNAL QString displayLine(const QString& name, const QRect& geometry, const QRect& mainGeometry);

} // namespace vmk

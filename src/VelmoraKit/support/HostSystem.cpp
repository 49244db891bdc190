#include <VelmoraKit/support/HostSystem_p.h>

#include <VelmoraKit/platform/core/Strings.h>

#include <sys/utsname.h>

namespace vmk {

QString systemName(const QString& onMacOS)
{
    utsname system{};
    uname(&system);
    const QString name = QString::fromLocal8Bit(system.sysname);
    return name == "Darwin" ? onMacOS : name;
}

// Qt knows no colour space of a screen, so the line ends without one.
QString displayLine(const QString& name, const QRect& geometry, const QRect& mainGeometry)
{
    return formatted("Display: %@, %i x %i (%i, %i), colorspace: ", name, geometry.width(), geometry.height(),
                     geometry.left() - mainGeometry.left(), mainGeometry.bottom() - geometry.bottom());
}

} // namespace vmk

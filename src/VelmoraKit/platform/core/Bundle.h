#pragma once

#include <QDir>

namespace vmk {

/// The library's own resources, compiled into it, whichever application loads it.
inline QDir VMKBundle()
{
    return QDir(QStringLiteral(":/VelmoraKit"));
}

} // namespace vmk

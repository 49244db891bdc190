#pragma once

#include <VelmoraKit/Export.h>

#include <QLoggingCategory>

namespace vmk {

/// The category "velmorakit", under which the library writes all its log lines.
VMK_EXPORT const QLoggingCategory& logCategory();

/// Writes one line of plain text to the log.
VMK_EXPORT void logLine(const QString& line);

} // namespace vmk

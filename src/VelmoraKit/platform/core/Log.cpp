/*
 * Sends each line as a warning under one Qt logging category.
 */
#include <VelmoraKit/platform/core/Log.h>

namespace vmk {

Q_LOGGING_CATEGORY(logCategory, "velmorakit")

void logLine(const QString& line)
{
    qCWarning(logCategory).noquote() << line;
}

} // namespace vmk

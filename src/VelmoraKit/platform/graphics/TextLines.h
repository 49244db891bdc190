#pragma once

#include <VelmoraKit/Export.h>

#include <QFont>
#include <QStringList>

namespace vmk {

/// Plain text wrapped to a width. What does not fit `lineLimit` lines is cut off with an ellipsis.
VMK_EXPORT QStringList wrappedLines(const QString& text, const QFont& font, int width, int lineLimit);

} // namespace vmk

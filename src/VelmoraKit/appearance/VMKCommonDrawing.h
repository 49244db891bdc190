#pragma once

#include <VelmoraKit/Export.h>

#include <QRectF>

class QPainter;

namespace vmk::VMKCommonDrawing {

/// The crossed-out frame that a pop-up shows in place of a selection that is not valid.
VMK_EXPORT void renderInvalidSelectionIndicatorInRect(QPainter& painter, const QRectF& rect);

} // namespace vmk::VMKCommonDrawing

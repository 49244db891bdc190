#pragma once

#include <VelmoraKit/platform/graphics/Color.h>
#include <VelmoraKit/platform/graphics/Geometry.h>
#include <VelmoraKit/platform/graphics/Paths.h>

#include <QPainter>

namespace vmk {

/// Saves the painter's state and restores it at the end of the scope.
class PainterState {
public:
    explicit PainterState(QPainter& painter)
        : m_painter(painter)
    {
        m_painter.save();
    }
    ~PainterState() { m_painter.restore(); }
    Q_DISABLE_COPY_MOVE(PainterState)

private:
    QPainter& m_painter;
};

/// These draw antialiased, resolve the colour for the widget being painted, and leave the painter as it was.
VMK_EXPORT void fill(QPainter& painter, const QPainterPath& path, const Color& color);
VMK_EXPORT void fill(QPainter& painter, const QRectF& rect, const Color& color);
/// With mitred joins and flat ends. A width of 0 or less draws nothing.
VMK_EXPORT void stroke(QPainter& painter, const QPainterPath& path, const Color& color, double width = 1);

/// Makes y run upward from the bottom edge of a view of that height. See flipped() for its events.
VMK_EXPORT void flip(QPainter& painter, double height);

/// Device pixels for each point of what the painter draws now.
VMK_EXPORT double pixelRatio(const QPainter& painter);

} // namespace vmk

#pragma once

#include <VelmoraKit/platform/graphics/Shadow.h>

#include <functional>

namespace vmk {

// These draw around the widget, on its parent: leave room there. Each takes the place of the widget's
// graphics effect.

/// Makes whatever the widget and its children paint cast a shadow; nothing takes the shadow away.
/// Here a positive height of the offset moves the shadow down.
VMK_EXPORT void shadow(QWidget* view, const std::optional<Shadow>& shadow);

/// The same for a widget whose outline is known, which is much cheaper. `shape` is given the widget's
/// rectangle. Nothing of this shadow shows inside the shape.
VMK_EXPORT void shadow(QWidget* view, const std::optional<Shadow>& shadow,
                       std::function<QPainterPath(const QRectF&)> shape);

/// The shadow with its offset read as y downward, as shadow() does.
VMK_EXPORT Shadow withDownwardOffset(Shadow shadow);

} // namespace vmk

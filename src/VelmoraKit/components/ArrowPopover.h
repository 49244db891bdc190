#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

namespace vmk {

/// The room that a callout keeps around its balloon for the shadow, on every side.
constexpr int arrowPopoverShadowMargin = 13;

/// Wraps `content` in a callout for hints inside a window: a balloon with an arrow pointing down from
/// the middle of its bottom edge. It is an ordinary widget, which owns the content; the caller places it.
///
/// `height` and `width` fix the size of the padded content. Below that lies a band of `padding` plus half
/// of `triangleHeight`, which ends at the arrow's tip.
VMK_EXPORT QWidget* vmkRectangleWithArrowPopover(QWidget* content, const Color& backgroundColor, double cornerRadius,
                                                 double padding, std::optional<double> height,
                                                 std::optional<double> width, double triangleHeight,
                                                 double triangleWidth, QWidget* parent = nullptr);

} // namespace vmk

#pragma once

#include <VelmoraKit/Export.h>

#include <QRect>

#include <functional>

namespace vmk {

/// The side of an anchor on which a balloon sits, named with y upward whatever the anchor is:
/// to its left, below it, to its right, above it.
enum class RectEdge : unsigned { MinX, MinY, MaxX, MaxY };

/// Whether the balloon is to the left or the right.
constexpr bool isSideways(RectEdge edge)
{
    return edge == RectEdge::MinX || edge == RectEdge::MaxX;
}

/// MinY for a value that is no edge.
constexpr RectEdge opposite(RectEdge edge)
{
    return edge <= RectEdge::MaxY ? RectEdge((unsigned(edge) + 2) % 4) : RectEdge::MinY;
}

/// Moves the frame along one axis until it touches that side of the anchor. Both are in Qt's coordinates.
VMK_EXPORT QRect movedBeside(QRect frame, const QRect& anchor, RectEdge edge);

struct Placement {
    RectEdge edge;
    /// In Qt's screen coordinates.
    QRect frame;
};

/// The first edge whose frame lies wholly in `visible`, of: the preferred one, its opposite, and the two others
/// (above before below, right before left). When none does, the preferred edge if it has room in its own
/// direction, else its opposite, pushed into `visible`; a frame too large for that keeps its top right corner in.
VMK_EXPORT Placement choosePlacement(RectEdge preferred, const QRect& visible,
                                     const std::function<QRect(RectEdge)>& frameForEdge);

} // namespace vmk

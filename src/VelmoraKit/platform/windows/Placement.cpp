/*
 * Works out on which side of an anchor a balloon goes and where its rectangle lies.
 * choosePlacement() asks its caller for a frame for each side it tries, and can ask for the same
 * side again, so the callback has to give a repeatable answer.
 */
#include <VelmoraKit/platform/windows/Placement.h>

namespace vmk {

namespace {

bool fitsAlongAxis(RectEdge edge, const QRect& frame, const QRect& visible)
{
    switch (edge) {
    case RectEdge::MinX: return frame.left() >= visible.left();
    case RectEdge::MinY: return frame.bottom() <= visible.bottom();
    case RectEdge::MaxX: return frame.right() <= visible.right();
    case RectEdge::MaxY: return frame.top() >= visible.top();
    }
    return false;
}

} // namespace

QRect movedBeside(QRect frame, const QRect& anchor, RectEdge edge)
{
    // QRect counts right() and bottom() as pixels inside it, so the 1 makes the two touch without
    // overlap: beside an anchor over x 100 to 119, MaxX starts at 120.
    switch (edge) {
    case RectEdge::MinX: frame.moveRight(anchor.left() - 1); break;
    case RectEdge::MinY: frame.moveTop(anchor.bottom() + 1); break;
    case RectEdge::MaxX: frame.moveLeft(anchor.right() + 1); break;
    case RectEdge::MaxY: frame.moveBottom(anchor.top() - 1); break;
    }
    return frame;
}

Placement choosePlacement(RectEdge preferred, const QRect& visible, const std::function<QRect(RectEdge)>& frameForEdge)
{
    if (preferred > RectEdge::MaxY)
        preferred = RectEdge::MinY;
    const RectEdge across = isSideways(preferred) ? RectEdge::MaxY : RectEdge::MaxX;
    for (const RectEdge edge : {preferred, opposite(preferred), across, opposite(across)}) {
        if (const QRect frame = frameForEdge(edge); visible.contains(frame))
            return {edge, frame};
    }

    const RectEdge edge = fitsAlongAxis(preferred, frameForEdge(preferred), visible) ? preferred : opposite(preferred);
    QRect frame = frameForEdge(edge);
    // Later moves win, which keeps the top right corner: 120 wide from x 10, in a visible 0 to 99,
    // ends at -20 to 99.
    frame.moveBottom(std::min(frame.bottom(), visible.bottom()));
    frame.moveLeft(std::max(frame.left(), visible.left()));
    frame.moveTop(std::max(frame.top(), visible.top()));
    frame.moveRight(std::min(frame.right(), visible.right()));
    return {edge, frame};
}

} // namespace vmk

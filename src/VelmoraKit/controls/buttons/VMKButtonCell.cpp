/*
 * Sizes the cell from its button's measures: the plain size, widened if the content and both
 * margins need more.
 */
#include <VelmoraKit/controls/buttons/VMKButtonCell.h>

#include <VelmoraKit/controls/buttons/VMKButton.h>

namespace vmk {

QSizeF VMKButtonCell::cellSizeForBounds(const QRectF&) const
{
    if (!m_controlView)
        return {0, 0};
    const double needed = m_controlView->contentWidth() + 2 * m_controlView->effectiveMargin();
    return m_controlView->plainSize().expandedTo({needed, 0});
}

} // namespace vmk

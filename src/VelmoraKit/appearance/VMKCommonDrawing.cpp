#include <VelmoraKit/appearance/VMKCommonDrawing.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/platform/graphics/Painting.h>

namespace vmk {

void VMKCommonDrawing::renderInvalidSelectionIndicatorInRect(QPainter& painter, const QRectF& rect)
{
    constexpr double outerInset = 2;
    constexpr double bandInset = 5;
    constexpr double innerInset = 8.5;
    constexpr double edgeWidth = 0.5;
    constexpr double crossWidth = 2;
    const Color lightGray = Color::gray(2.0 / 3);

    const QRectF outer = inset(rect, outerInset);
    stroke(painter, rectPath(inset(rect, bandInset)), lightGray, rect.width() / 5);
    stroke(painter, rectPath(outer), palette::text_strong(), edgeWidth);
    stroke(painter, rectPath(inset(rect, innerInset)), palette::text_strong(), edgeWidth);
    stroke(painter, crossPath(outer), lightGray, crossWidth);
}

} // namespace vmk

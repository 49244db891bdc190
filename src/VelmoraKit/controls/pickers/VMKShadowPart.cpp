/*
 * Paints one cell in either of two looks; colours and image come from the caller each time.
 */
#include <VelmoraKit/controls/pickers/VMKShadowPart.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/platform/graphics/Painting.h>

namespace vmk {

void VMKShadowPart::drawPart(QPainter& painter, bool enabled, bool byPath, const Image& selectedImage,
                             const Color& color, const Color& selectedColor) const
{
    constexpr double cornerRadius = 1;
    constexpr double imageInset = 3;
    constexpr double disabledAlpha = 0.3;

    Color fillColor = isSelected ? selectedColor : color;
    if (!enabled)
        fillColor = fillColor.withAlpha(disabledAlpha);
    // The half point off each side keeps neighbouring flat cells apart.
    if (!byPath)
        return fill(painter, inset(rect, 0.5), fillColor);

    const QPainterPath path = roundedRectPath(rect, cornerRadius);
    fill(painter, path, fillColor);
    stroke(painter, path, enabled ? palette::border_strong() : palette::border_weak());
    // With 3 points off each side, a cell 6 points wide or high has no room for the image.
    if (isSelected && inset(rect, imageInset).isValid())
        selectedImage.draw(painter, inset(rect, imageInset));
}

} // namespace vmk

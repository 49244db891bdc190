#pragma once

#include <VelmoraKit/platform/graphics/Color.h>
#include <VelmoraKit/platform/graphics/Image.h>

namespace vmk {

/// One cell of a VMKShadowPickerView.
struct VMK_EXPORT VMKShadowPart {
    /// With y upward.
    QRectF rect;
    bool isSelected = false;

    /// By path it has an outline and, when selected, the image; otherwise it is a flat rectangle.
    void drawPart(QPainter& painter, bool enabled, bool byPath, const Image& selectedImage, const Color& color,
                  const Color& selectedColor) const;
};

} // namespace vmk

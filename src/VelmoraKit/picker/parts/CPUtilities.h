#pragma once

#include <VelmoraKit/platform/graphics/NamedImages.h>

#include <QColorSpace>

namespace vmk::CPUtilities {

/// Null when the library has no such image.
inline Image imageFromBundle(const QString& name)
{
    return bundleImage(name);
}

/// The image's pixels, taken as sRGB and converted.
VMK_EXPORT QImage bitmapImageRepFromImage(const Image& image, const QColorSpace& colorSpace);

/// Every saturation, growing to the right, and brightness, growing upward, of one hue, in sRGB.
/// The size is in points; the last point of each axis has the extreme. Null for a side below 2.
VMK_EXPORT QImage imageWithHue(double hue, int width, int height, double pixelRatio = 1);

} // namespace vmk::CPUtilities

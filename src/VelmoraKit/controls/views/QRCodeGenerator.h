#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QImage>
#include <QUrl>

/// QR codes as bitmaps, with a quiet zone of one module. They may be made on any thread.
namespace vmk::QRCodeGenerator {

/// The code is at least `desiredWidth` pixels wide, in whole pixels for each module; when that is 0, a module
/// is `scale` pixels wide. Without a background the ground is transparent. A logo, unless null, is fitted into
/// a cleared square at the centre, and raises the error correction from level M to H.
///
/// Null when the message fits no code, or the size is below a pixel or beyond reason.
VMK_EXPORT QImage generateQRCode(const QString& message, const Color& foregroundColor,
                                 const std::optional<Color>& backgroundColor, const QImage& logoImage,
                                 double desiredWidth, double scale = 1);
VMK_EXPORT QImage generateQRCode(const QUrl& url, const Color& foregroundColor,
                                 const std::optional<Color>& backgroundColor, const QImage& logoImage,
                                 double desiredWidth, double scale = 1);

} // namespace vmk::QRCodeGenerator

/*
 * Encodes text with libqrencode and paints it into a bitmap. encode() makes a small image with one
 * pixel for each module, quiet zone included; generateQRCode() scales it over the background and
 * lets drawLogo() replace the centre. A failure at any step comes out as a null image.
 */
#include <VelmoraKit/controls/views/QRCodeGenerator.h>

#include <VelmoraKit/platform/graphics/Geometry.h>

#include <QPainter>

#include <qrencode.h>

#include <cmath>

namespace vmk::QRCodeGenerator {

namespace {

constexpr int quietZone = 1;
constexpr double logoShare = 0.3;
constexpr double widestImage = 16384;

// One pixel for each module, on a transparent ground.
QImage encode(const QByteArray& bytes, QRecLevel level, const QColor& color)
{
    const std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, level), QRinput_free);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    // Version 0 lets the library choose the smallest code that fits. It refuses a chunk of length
    // zero, so an empty message appends none.
    if (!input || (!bytes.isEmpty() && QRinput_append(input.get(), QR_MODE_8, bytes.size(), data) != 0))
        return {};
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeInput(input.get()), QRcode_free);
    if (!code)
        return {};

    QImage modules(code->width + 2 * quietZone, code->width + 2 * quietZone, QImage::Format_ARGB32_Premultiplied);
    modules.fill(Qt::transparent);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of each byte tells dark from light; the others describe the module's
            // role.
            if (code->data[y * code->width + x] & 1)
                modules.setPixelColor(x + quietZone, y + quietZone, color);
        }
    }
    return modules;
}

void drawLogo(QPainter& painter, const QImage& logo, int modules, double moduleSize, const QColor& ground)
{
    // Counted in whole modules: of 27, the logo takes ceil(8.1) = 9, starting at 9.
    const double side = std::ceil(modules * logoShare);
    const double offset = std::ceil((modules - side) / 2);
    const QRectF square =
        flipped(QRectF(QPointF(offset, offset) * moduleSize, QSizeF(side, side) * moduleSize), modules * moduleSize);
    // Source mode overwrites the modules even when the ground is transparent; painting over them
    // would leave them visible.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(square, ground);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const QRectF room = inset(square, moduleSize * std::max(1.0, std::floor(side / 10)));
    const QImage fitted = logo.scaled(room.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(centered(fitted.size(), room.center()), fitted);
}

} // namespace

QImage generateQRCode(const QString& message, const Color& foregroundColor, const std::optional<Color>& backgroundColor,
                      const QImage& logoImage, double desiredWidth, double scale)
{
    const QImage code =
        encode(message.toUtf8(), logoImage.isNull() ? QR_ECLEVEL_M : QR_ECLEVEL_H, foregroundColor.toQColor());
    if (code.isNull())
        return {};
    // Rounding up keeps modules whole: 100 pixels wanted for 27 modules give 4 each, so the image
    // is 108 wide.
    const double moduleSize = desiredWidth != 0 ? std::ceil(desiredWidth / code.width()) : scale;
    const double width = std::ceil(code.width() * moduleSize);
    // Written as a negation so that a width that is not a number is rejected too.
    if (!(width >= 1 && width <= widestImage))
        return {};

    QImage image(QSizeF(width, width).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const QColor ground = backgroundColor.value_or(Color::clear()).toQColor();
    image.fill(ground);
    QPainter painter(&image);
    // The default fast scaling copies pixels without blending, which keeps module edges sharp.
    painter.drawImage(0, 0, code.scaled(image.size()));
    if (!logoImage.isNull())
        drawLogo(painter, logoImage, code.width(), moduleSize, ground);
    painter.end();
    return image;
}

QImage generateQRCode(const QUrl& url, const Color& foregroundColor, const std::optional<Color>& backgroundColor,
                      const QImage& logoImage, double desiredWidth, double scale)
{
    return generateQRCode(url.toString(QUrl::FullyEncoded), foregroundColor, backgroundColor, logoImage, desiredWidth,
                          scale);
}

} // namespace vmk::QRCodeGenerator

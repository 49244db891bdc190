/*
 * Converts an image's pixels to a colour space, and draws the saturation and brightness plane of
 * one hue. For the plane, the row of full brightness is worked out once in floating point and
 * packed into integers; each row is then that one darkened, at one multiplication a pixel.
 */
#include <VelmoraKit/picker/parts/CPUtilities.h>

#include <VelmoraKit/platform/graphics/Color.h>

#include <QtMath>

#include <vector>

namespace vmk {

namespace {

// The three channels of a pixel lie side by side in one integer, so that one multiplication darkens all:
// 8 bits and 2 of fraction for the channel, and 11 for the brightness.
constexpr int channelFraction = 2;
constexpr int brightnessFraction = 11;
constexpr int laneWidth = 21;
constexpr int resultShift = channelFraction + brightnessFraction;

constexpr quint64 lanes(quint64 red, quint64 green, quint64 blue)
{
    return red << 2 * laneWidth | green << laneWidth | blue;
}

constexpr QRgb darkened(quint64 channels, quint64 brightness)
{
    // Half a unit in each lane rounds to the nearest instead of down. A lane reaches at most 1020
    // * 2048 + 4096 = 2093056, which is below 2 to the power of 21, so none carries into the next.
    constexpr quint64 half = 1 << (resultShift - 1);
    const quint64 product = (channels * brightness + lanes(half, half, half)) >> resultShift;
    return 0xFF000000 | (product >> (2 * laneWidth - 16) & 0xFF0000) | (product >> (laneWidth - 8) & 0xFF00)
           | (product & 0xFF);
}

} // namespace

QImage CPUtilities::bitmapImageRepFromImage(const Image& image, const QColorSpace& colorSpace)
{
    QImage pixels = image.toImage();
    // This only labels the pixels; their values change in the conversion that follows.
    pixels.setColorSpace(QColorSpace::SRgb);
    return pixels.convertedToColorSpace(colorSpace);
}

QImage CPUtilities::imageWithHue(double hue, int width, int height, double pixelRatio)
{
    // A side of 1 would divide by zero in the fraction below, and the negated comparison turns
    // away NaN as well.
    if (width < 2 || height < 2 || !(pixelRatio > 0))
        return {};
    QImage plane(qCeil(width * pixelRatio), qCeil(height * pixelRatio), QImage::Format_RGB32);
    if (plane.isNull())
        return {};
    plane.setDevicePixelRatio(pixelRatio);
    const auto fraction = [pixelRatio](int pixel, int points) {
        // With 230 points at a pixel ratio of 2, pixel 458 gives 229 / 229 = 1 and pixel 459 would
        // pass it, hence the limit.
        return std::min(1.0, pixel / pixelRatio / (points - 1));
    };

    const Color pure = Color::hsb(hue, 1, 1);
    const double red = pure.red(), green = pure.green(), blue = pure.blue();
    const int columns = plane.width();
    std::vector<quint64> topRow(columns);
    for (int x = 0; x < columns; ++x) {
        const double saturation = fraction(x, width);
        const auto channel = [&](double full) {
            return qRound((1 - saturation * (1 - full)) * (255 << channelFraction));
        };
        topRow[x] = lanes(channel(red), channel(green), channel(blue));
    }

    for (int y = 0; y < plane.height(); ++y) {
        const quint64 brightness = qRound((1 - fraction(y, height)) * (1 << brightnessFraction));
        auto* row = reinterpret_cast<QRgb*>(plane.scanLine(y));
        for (int x = 0; x < columns; ++x)
            row[x] = darkened(topRow[x], brightness);
    }
    return plane;
}

} // namespace vmk

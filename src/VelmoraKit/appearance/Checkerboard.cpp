/*
 * Draws a tile of two by two squares and wraps it as a pattern colour that repeats it. The image
 * functions and the pattern for two given colours make a new result on each call. The three
 * patterns that take just a width go through one cache, keyed by variant and width.
 */
#include <VelmoraKit/appearance/Checkerboard.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QMutex>

namespace vmk {

namespace {

constexpr int largestWidth = 1024;

enum class Variant { Light, Dark, Themed };

Color grayPattern(int width, double ground, double squares)
{
    const auto gray = [](double level) { return Color::rgb(level, level, level, 1, ColorSpace::GenericRGB); };
    return checkerboardPatternWithWidth(width, gray(ground), gray(squares));
}

// The themed pattern draws both images at once and leaves the choice between them to the time of
// drawing, so a single cache entry serves both appearances.
Color makePattern(Variant variant, int width)
{
    switch (variant) {
    case Variant::Light: return grayPattern(width, 0.99, 0.9);
    case Variant::Dark: return grayPattern(width, 0.8, 0.7);
    case Variant::Themed: break;
    }
    return Color::dynamic(Color::pattern(checkerboardImageWithWidth(width, Appearance::Light)),
                          Color::pattern(checkerboardImageWithWidth(width, Appearance::Dark)));
}

// The lock is held while a pattern is made, so a second thread that asks for it waits instead of
// making it again. The mutex is not recursive: what makePattern calls must not come back here, and
// grayPattern uses the overload that skips the cache.
Color cachedPattern(Variant variant, int width)
{
    static QMutex mutex;
    static std::map<std::pair<Variant, int>, Color> patterns;
    const QMutexLocker lock(&mutex);
    const auto [entry, isNew] = patterns.try_emplace({variant, width});
    if (isNew)
        entry->second = makePattern(variant, width);
    return entry->second;
}

} // namespace

QImage checkerboardImageWithWidth(int width, const Color& color1, const Color& color2)
{
    // A width of 0 gives squares of one pixel. The upper limit keeps the image to 2048 by 2048
    // pixels, or 16 MiB.
    const int side = std::clamp(width, 1, largestWidth);
    QImage image(2 * side, 2 * side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show through translucent colours.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    fill(painter, image.rect(), color1);
    fill(painter, QRectF(0, side, side, side), color2);
    fill(painter, QRectF(side, 0, side, side), color2);
    return image;
}

QImage checkerboardImageWithWidth(int width, Appearance appearance)
{
    // The colours are resolved here, so the finished image stays as it is when the appearance
    // changes later.
    return checkerboardImageWithWidth(width, palette::surface_checkerboard_light().resolved(appearance),
                                      palette::surface_checkerboard_dark().resolved(appearance));
}

Color checkerboardPatternWithWidth(int width, const Color& color1, const Color& color2)
{
    return Color::pattern(checkerboardImageWithWidth(width, color1, color2));
}

Color checkerboardPatternWithWidth(int width)
{
    return cachedPattern(Variant::Light, width);
}

Color darkCheckerboardPatternWithWidth(int width)
{
    return cachedPattern(Variant::Dark, width);
}

Color themedCheckerboardPatternWithWidth(int width)
{
    return cachedPattern(Variant::Themed, width);
}

} // namespace vmk

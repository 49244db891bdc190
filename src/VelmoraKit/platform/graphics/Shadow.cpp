/*
 * Draws shadows by painting the shape's coverage into an alpha mask, blurring that in pixels and
 * colouring it. renderShadow() does this for both kinds: a path goes through cachedShadow(), which
 * keeps finished pictures, while a picture is rendered directly. A path is moved into pixel
 * coordinates near the origin before the lookup, so that a shift by whole pixels finds the same
 * entry. The fill at the end draws the shadow first and the shape over it.
 */
#include <VelmoraKit/platform/graphics/Shadow.h>

#include <VelmoraKit/platform/graphics/Painting.h>

#include <QCache>
#include <QMutex>

#include <cmath>
#include <numeric>
#include <vector>

namespace vmk {

namespace {

constexpr double largestBlur = 200;
constexpr double largestSide = 8192;
constexpr qsizetype cacheBytes = 16 << 20;
// Positions that differ by less than this part of a pixel share a cached picture.
constexpr double keyPrecision = 64;

// A blur radius is two standard deviations; at three, nothing visible is left.
int blurReach(double blur)
{
    // For a blur of 10 the deviation is 5 and the reach 15.
    return int(std::ceil(blur * 1.5));
}

std::vector<float> gaussianKernel(double blur)
{
    const int reach = blurReach(blur);
    const double sigma = blur / 2;
    std::vector<float> kernel;
    for (int i = -reach; i <= reach; ++i)
        kernel.push_back(float(std::exp(-i * i / (2 * sigma * sigma))));
    // The weights are made to sum to 1, so that blurring keeps a flat area's level.
    const float sum = std::accumulate(kernel.begin(), kernel.end(), 0.0f);
    for (float& weight : kernel)
        weight /= sum;
    return kernel;
}

// Blurs along the rows and swaps the axes, so that doing it twice blurs both ways.
QImage blurredAndTransposed(const QImage& mask, const std::vector<float>& kernel)
{
    const int width = mask.width();
    const int reach = int(kernel.size() / 2);
    QImage result(mask.height(), width, QImage::Format_Alpha8);
    uchar* const target = result.bits();
    const qsizetype stride = result.bytesPerLine();
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        int runStart = 0;
        int seen = 0;
        for (int x = 0; x < width; ++x) {
            const int first = std::max(0, x - reach);
            const int last = std::min(width - 1, x + reach);
            // `runStart` is where the run of equal pixels that ends at `seen` began. Both only
            // move forward, so each row is compared once. If the run covers the window, the pixel
            // keeps its value.
            for (; seen < last; ++seen) {
                if (row[seen + 1] != row[seen])
                    runStart = seen + 1;
            }
            // Most of a large shape is flat, and a flat stretch blurs to itself.
            float sum = row[x];
            if (runStart > first) {
                sum = 0;
                for (int i = first; i <= last; ++i)
                    sum += row[i] * kernel[i - x + reach];
            }
            target[x * stride + y] = uchar(qRound(sum));
        }
    }
    return result;
}

double pixelBlur(const Shadow& shadow, double ratio)
{
    return shadow.shadowBlurRadius > 0 ? std::min(shadow.shadowBlurRadius, largestBlur) * ratio : 0;
}

// Invalid for a shadow that cannot be seen.
QColor visibleColor(const Shadow& shadow, const QPainter& painter)
{
    const QColor color = shadow.shadowColor.value_or(Color()).toQColor(effectiveAppearance(painter));
    const bool isNear = std::abs(shadow.shadowOffset.width()) + std::abs(shadow.shadowOffset.height()) < largestSide;
    return color.alpha() > 0 && isNear ? color : QColor();
}

// Size, blur and what `drawShape` draws are in pixels.
QImage renderShadow(QSize size, double blur, const QColor& color, const std::function<void(QPainter&)>& drawShape)
{
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The scope ends the painter before the mask is read.
        QPainter painter(&mask);
        drawShape(painter);
    }
    // Below a 64th of a pixel there is nothing to blur, and a deviation of 0 would divide by zero
    // in the kernel.
    if (blur * keyPrecision >= 1) {
        const std::vector<float> kernel = gaussianKernel(blur);
        mask = blurredAndTransposed(blurredAndTransposed(mask, kernel), kernel);
    }

    QImage picture = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    // Takes the colour and multiplies it by the mask's alpha, so that clear pixels stay clear.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(picture.rect(), color);
    return picture;
}

QImage cachedShadow(const QPainterPath& shape, QSize size, double blur, const QColor& color)
{
    // Positions enter as 64ths: 10.25 becomes 656. The fill rule counts because the same points
    // can enclose different areas.
    QList<int> key{int(color.rgba()), qRound(blur * keyPrecision), shape.fillRule()};
    key.reserve(key.size() + qsizetype(shape.elementCount()) * 3);
    for (int i = 0; i < shape.elementCount(); ++i) {
        const QPainterPath::Element element = shape.elementAt(i);
        key << element.type << qRound(element.x * keyPrecision) << qRound(element.y * keyPrecision);
    }

    static QMutex mutex;
    static QCache<QList<int>, QImage> cache(cacheBytes);
    // Held through the rendering too, so that two threads do not blur the same shadow twice.
    const QMutexLocker lock(&mutex);
    if (const QImage* picture = cache.object(key))
        return *picture;
    QImage picture = renderShadow(size, blur, color, [&](QPainter& painter) { fill(painter, shape, Color::black()); });
    // The cache owns its copy and may delete it at once when it costs more than the whole limit,
    // so the local picture is returned.
    cache.insert(key, new QImage(picture), picture.sizeInBytes());
    return picture;
}

} // namespace

QSizeF Shadow::calculateInset() const
{
    return {std::abs(shadowOffset.width()) + shadowBlurRadius, std::abs(shadowOffset.height()) + shadowBlurRadius};
}

bool Shadow::operator==(const Shadow& other) const
{
    // QSizeF's own comparison is fuzzy.
    return ((!shadowColor && !other.shadowColor) || isEqualToColor(shadowColor, other.shadowColor))
           && shadowOffset.width() == other.shadowOffset.width() && shadowOffset.height() == other.shadowOffset.height()
           && shadowBlurRadius == other.shadowBlurRadius;
}

void drawShadow(QPainter& painter, const QPainterPath& shape, const Shadow& shadow)
{
    const QColor color = visibleColor(shadow, painter);
    const QSizeF offset = shadow.shadowOffset;
    if (!color.isValid() || shape.isEmpty())
        return;

    const QTransform world = painter.worldTransform();
    // The offset must not turn or scale with the painter, so the world transform is applied to the
    // shape by hand. What is left gives the device's ratio.
    painter.setWorldTransform({});
    const double ratio = pixelRatio(painter);
    const double blur = pixelBlur(shadow, ratio);

    // In order: place the shape, shift it with y upward, go to pixels. At ratio 2 an offset of (0,
    // -3) moves it 6 pixels down.
    QPainterPath cast =
        (world * QTransform::fromTranslate(offset.width(), -offset.height()) * QTransform::fromScale(ratio, ratio))
            .map(shape);
    const QRectF area = inset(cast.controlPointRect(), -blurReach(blur) - 1);
    if (area.width() < largestSide && area.height() < largestSide) {
        // Whole pixels, so the fraction stays in the path and its key, and the picture lands on
        // the pixel grid.
        const QPointF origin(std::floor(area.left()), std::floor(area.top()));
        const QSize size(qCeil(area.right() - origin.x()), qCeil(area.bottom() - origin.y()));
        cast.translate(-origin);
        const QImage picture = cachedShadow(cast, size, blur, color);
        painter.drawImage(QRectF(origin / ratio, QSizeF(picture.size()) / ratio), picture);
    }
    painter.setWorldTransform(world);
}

void drawShadow(QPainter& painter, const QImage& picture, const QPointF& position, const Shadow& shadow)
{
    const QColor color = visibleColor(shadow, painter);
    if (!color.isValid() || picture.isNull())
        return;

    const double ratio = picture.devicePixelRatio();
    const double blur = pixelBlur(shadow, ratio);
    // Room for the blur on each side, taken off the position again below.
    const QPoint margin(blurReach(blur), blurReach(blur));
    QImage cast = renderShadow(picture.size() + QSize(margin.x(), margin.y()) * 2, blur, color,
                               [&](QPainter& mask) { mask.drawImage(QRect(margin, picture.size()), picture); });
    cast.setDevicePixelRatio(ratio);
    painter.drawImage(
        position - QPointF(margin) / ratio + QPointF(shadow.shadowOffset.width(), -shadow.shadowOffset.height()), cast);
}

void fill(QPainter& painter, const QPainterPath& shape, const Color& color, const std::optional<Shadow>& shadow)
{
    if (shadow) {
        const double opacity = painter.opacity();
        // A half-transparent fill casts half the shadow.
        painter.setOpacity(opacity * color.resolved(effectiveAppearance(painter)).alpha());
        drawShadow(painter, shape, *shadow);
        painter.setOpacity(opacity);
    }
    fill(painter, shape, color);
}

} // namespace vmk

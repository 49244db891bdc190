/*
 * Turns a drawing handler, a bitmap, an icon or an SVG into one kind of value: a size in points
 * and a handler that paints it. Whatever the source, the constructor that takes a handler makes
 * the shared data. Drawing, conversion to QImage and the icon engine come to rendered(), which
 * runs the handler into a picture of the needed pixel size and keeps the latest one for each
 * appearance. Copies share that data under its mutex.
 */
#include <VelmoraKit/platform/graphics/Image.h>

#include <VelmoraKit/platform/graphics/Painting.h>

#include <QFile>
#include <QIconEngine>
#include <QMutex>
#include <QSvgRenderer>

namespace vmk {

namespace {

constexpr double largestSide = 16384;
constexpr double disabledIconOpacity = 0.4;

class ImageIconEngine : public QIconEngine {
public:
    explicit ImageIconEngine(Image image)
        : m_image(std::move(image))
    {
    }

    QIconEngine* clone() const override { return new ImageIconEngine(m_image); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_image.size().toSize()}; }
    // The largest size of the picture's own proportions that fits: a 32 by 16 image asked for 64
    // by 64 gives 64 by 32.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return fitted(size).toSize(); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        m_image.draw(*painter, centered(fitted(rect.size()), QRectF(rect).center()),
                     mode == QIcon::Disabled ? disabledIconOpacity : 1);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(actualSize(size, mode, state));
        if (!pixmap.isNull()) {
            // A new pixmap's contents are undefined, and the picture may leave parts clear.
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            paint(&painter, pixmap.rect(), mode, state);
        }
        return pixmap;
    }

private:
    QSizeF fitted(const QSizeF& room) const { return m_image.size().scaled(room, Qt::KeepAspectRatio); }

    Image m_image;
};

} // namespace

struct Image::Data {
    QSizeF size;
    DrawingHandler handler;
    bool caches = true;

    // The latest rendering for each appearance.
    QMutex mutex;
    std::array<QImage, 2> renderings;
};

Image::Image(const QSizeF& size, DrawingHandler handler)
{
    // Written as a negation so that a NaN side is refused too; the image then stays null.
    if (!(size.width() > 0 && size.height() > 0) || !handler)
        return;
    m_data = std::make_shared<Data>();
    m_data->size = size;
    m_data->handler = std::move(handler);
}

Image::Image(const QImage& image)
    : Image(image.deviceIndependentSize(), [image](QPainter& painter, const QRectF& rect, Appearance) {
        // QPainter samples only four pixels, which is too few when shrinking.
        const QSize pixels = painter.deviceTransform().mapRect(rect).size().toSize();
        painter.drawImage(rect, image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    })
{
}

Image::Image(const QPixmap& pixmap)
    : Image(pixmap.toImage())
{
}

Image::Image(const QIcon& icon, const QSizeF& size)
    : Image(icon.isNull() ? QSizeF() : size, [icon](QPainter& painter, const QRectF& rect, Appearance) {
        // Asked for in device pixels. The icon may give a smaller pixmap, so it is then fitted to
        // the rectangle in its own proportions.
        const QPixmap pixmap = icon.pixmap((rect.size() * pixelRatio(painter)).toSize(), 1.0);
        const QSizeF fitted = QSizeF(pixmap.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(centered(fitted, rect.center()), pixmap, pixmap.rect());
    })
{
}

Image Image::fromFile(const QString& path)
{
    if (!QFile::exists(path))
        return {};
    // An unreadable bitmap has no size, which makes the image null.
    if (!path.endsWith(".svg", Qt::CaseInsensitive))
        return QImage(path);

    // Shared because std::function copies its handler; the renderer lives as long as a handler
    // holds it.
    const auto renderer = std::make_shared<QSvgRenderer>(path);
    if (!renderer->isValid())
        return {};
    return {renderer->defaultSize(),
            [renderer](QPainter& painter, const QRectF& rect, Appearance) { renderer->render(&painter, rect); }};
}

Image Image::uncached(const QSizeF& size, DrawingHandler handler)
{
    Image image(size, std::move(handler));
    if (image)
        image.m_data->caches = false;
    return image;
}

QSizeF Image::size() const
{
    return m_data ? m_data->size : QSizeF(0, 0);
}

Image Image::withSize(const QSizeF& size) const
{
    if (!m_data)
        return {};
    // New data with its own cache, so the result is not equal to this image even at the same size.
    return m_data->caches ? Image(size, m_data->handler) : uncached(size, m_data->handler);
}

void Image::draw(QPainter& painter, const QRectF& rect, double opacity) const
{
    draw(painter, rect, opacity, effectiveAppearance(painter));
}

void Image::draw(QPainter& painter, const QRectF& rect, double opacity, Appearance appearance) const
{
    const QTransform device = painter.deviceTransform();
    // The lengths of the transformed axes, which hold under rotation: 100 by 50 points turned a
    // quarter and doubled need 200 by 100 pixels.
    const QImage picture = rendered(
        {rect.width() * std::hypot(device.m11(), device.m12()), rect.height() * std::hypot(device.m21(), device.m22())},
        appearance);
    if (picture.isNull())
        return;

    const PainterState state(painter);
    // A mirrored painter is flipped back about the rectangle's own middle: from 10 to 30, y
    // becomes 40 - y, and the rectangle stays in place.
    if (device.determinant() < 0)
        flip(painter, rect.top() + rect.bottom());
    painter.setOpacity(painter.opacity() * opacity);
    // Unturned, the pixels are the device's own and smoothing would only blur them.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, device.isRotating());
    painter.drawImage(rect, picture);
}

QImage Image::toImage(double pixelRatio, Appearance appearance) const
{
    QImage picture = rendered(size() * pixelRatio, appearance);
    picture.setDevicePixelRatio(pixelRatio);
    return picture;
}

QIcon Image::toIcon() const
{
    return m_data ? QIcon(new ImageIconEngine(*this)) : QIcon();
}

QImage Image::rendered(const QSizeF& pixels, Appearance appearance) const
{
    // From 0.5 a side rounds to at least one pixel. NaN fails both comparisons.
    const auto isSane = [](double side) { return side >= 0.5 && side <= largestSide; };
    if (!m_data || !isSane(pixels.width()) || !isSane(pixels.height()))
        return {};

    // Held while the handler runs. QMutex is not recursive, so a handler must not draw the image
    // it belongs to.
    const QMutexLocker lock(&m_data->mutex);
    QImage& picture = m_data->renderings[int(appearance)];
    if (!m_data->caches || picture.size() != pixels.toSize()) {
        picture = QImage(pixels.toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        // Enlarged through the pixel ratio, which unlike the painter's scale also applies to shadows.
        const double ratio = std::max(1.0, picture.width() / m_data->size.width());
        // For 16 points on 32 pixels the ratio is 2 and the scale below is 1; on 8 pixels the
        // ratio stays 1 and the scale is 0.5.
        picture.setDevicePixelRatio(ratio);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(picture.width() / m_data->size.width() / ratio, picture.height() / m_data->size.height() / ratio);
        m_data->handler(painter, QRectF(QPointF(), m_data->size), appearance);
        painter.end();
        picture.setDevicePixelRatio(1);
    }
    return picture;
}

} // namespace vmk

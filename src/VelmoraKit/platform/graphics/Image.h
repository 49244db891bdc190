#pragma once

#include <VelmoraKit/platform/graphics/Appearance.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <functional>
#include <memory>

namespace vmk {

/// A picture with a size in points, rendered for the pixel ratio and the appearance in which it is drawn.
///
/// It is an immutable value that is cheap to copy; copies are equal, and share their rendered pixels.
/// A default-constructed image is null, which stands for "no image".
class VMK_EXPORT Image {
public:
    /// Draws the picture into the rectangle, with y downward.
    using DrawingHandler = std::function<void(QPainter&, const QRectF&, Appearance)>;

    Image() = default;
    Image(const QImage& image);
    Image(const QPixmap& pixmap);
    Image(const QIcon& icon, const QSizeF& size);
    Image(const QSizeF& size, DrawingHandler handler);

    /// An SVG or a bitmap, also from Qt's resources; null when it cannot be read.
    static Image fromFile(const QString& path);

    /// For a handler whose result may change: it is asked anew at each drawing.
    static Image uncached(const QSizeF& size, DrawingHandler handler);

    bool isNull() const { return !m_data; }
    explicit operator bool() const { return !isNull(); }
    /// (0, 0) for a null image.
    QSizeF size() const;
    /// The same picture stretched to another size.
    Image withSize(const QSizeF& size) const;

    /// Stretches the picture over `rect`, in the appearance of the widget being painted. It stays upright
    /// under a flipped painter.
    void draw(QPainter& painter, const QRectF& rect, double opacity = 1) const;
    void draw(QPainter& painter, const QRectF& rect, double opacity, Appearance appearance) const;

    QImage toImage(double pixelRatio = 1, Appearance appearance = applicationAppearance()) const;
    /// For Qt's own widgets, menus and item views; it stays sharp at any size.
    QIcon toIcon() const;

    bool operator==(const Image&) const = default;

private:
    struct Data;
    QImage rendered(const QSizeF& pixels, Appearance appearance) const;

    std::shared_ptr<Data> m_data;
};

} // namespace vmk

#include <VelmoraKit/appearance/Images.h>

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Painting.h>

namespace vmk {

Image themedImage(const QString& name)
{
    const Image variant = imageNamed(name + '-' + theme().themeKey().toLower());
    return variant ? variant : imageNamed(name);
}

Image imageTinted(const Image& image, const std::optional<Color>& color, QPainter::CompositionMode operation)
{
    if (!color)
        return image;
    return {image.size(), [=](QPainter& painter, const QRectF& rect, Appearance appearance) {
                image.draw(painter, rect, 1, appearance);
                painter.setCompositionMode(operation);
                painter.fillRect(rect, color->toBrush(appearance));
            }};
}

Image imageWithColor(const Color& color, const QSizeF& size)
{
    return {size, [color](QPainter& painter, const QRectF& rect, Appearance appearance) {
                QPainterPath upperLeft;
                upperLeft.addPolygon(QPolygonF({rect.bottomLeft(), rect.topLeft(), rect.topRight()}));
                fill(painter, rect, Color::white());
                fill(painter, upperLeft, Color::black());
                fill(painter, rect, color.resolved(appearance));
            }};
}

Image imageWithGradient(const VMKGradient& gradient, const QSizeF& size)
{
    return {size, [gradient](QPainter& painter, const QRectF& rect, Appearance appearance) {
                painter.fillRect(rect, gradient.toBrush(rect, appearance));
            }};
}

} // namespace vmk

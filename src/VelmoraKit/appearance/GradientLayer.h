#pragma once

#include <VelmoraKit/appearance/VMKGradient.h>
#include <VelmoraKit/platform/graphics/Image.h>

namespace vmk {

/// What a host keeps in order to show a gradient in a view of its own: a background colour, a gradient
/// over it and an image over both. Call paint() from the view's paintEvent().
struct VMK_EXPORT GradientLayer {
    enum class Type { Axial, Radial };

    QRectF frame;
    Type type = Type::Axial;
    QList<Color> colors;
    /// In unit coordinates of the frame, with y upward. A radial layer fills the ellipse around the
    /// start whose bounding box has a corner at the end.
    QPointF startPoint{0.5, 0};
    QPointF endPoint{0.5, 1};
    std::optional<Color> backgroundColor;
    Image contents;

    /// Shows the gradient through the layer's own properties. No gradient, or a solid one that cannot be
    /// seen, shows a checkerboard.
    void drawGradient(const std::optional<VMKGradient>& gradient);
    /// Shows the gradient exactly as it draws itself, through `contents` unless it is one opaque colour.
    void drawGradientAsImage(const std::optional<VMKGradient>& gradient, bool showTransparency);

    void paint(QPainter& painter) const;

private:
    void drawLinearGradient(float angle);
    void showPlain(const Color& color);
};

} // namespace vmk

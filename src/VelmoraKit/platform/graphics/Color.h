#pragma once

#include <VelmoraKit/platform/graphics/Appearance.h>

#include <QBrush>
#include <QColor>
#include <QImage>

#include <array>
#include <memory>
#include <optional>

namespace vmk {

/// Device RGB is taken as sRGB, and device grey as its grey axis. The generic spaces have gamma 1.8.
enum class ColorSpace { SRGB, DeviceRGB, GenericRGB, DeviceGray, GenericGray };

/// A colour as a cheap value: components in a colour space, a tiling pattern, or a pair of colours of
/// which the appearance chooses one when it is drawn.
///
/// Components lie from 0 to 1; others are clamped, and what is not a number becomes 0.
class VMK_EXPORT Color {
public:
    enum class Type { Components, Pattern, Dynamic };

    /// Clear.
    Color() = default;
    /// In sRGB. An invalid QColor is clear.
    Color(const QColor& color);
    Color(Qt::GlobalColor color);

    static Color rgb(double red, double green, double blue, double alpha = 1, ColorSpace space = ColorSpace::SRGB);
    /// In sRGB, from components of 0 to 255.
    static Color rgb8(int red, int green, int blue, double alpha = 1);
    /// The same in generic RGB.
    static Color genericRGB8(int red, int green, int blue, double alpha = 1);
    /// The hue is a fraction of a full turn.
    static Color hsb(double hue, double saturation, double brightness, double alpha = 1,
                     ColorSpace space = ColorSpace::SRGB);
    static Color gray(double white, double alpha = 1, ColorSpace space = ColorSpace::DeviceGray);
    static Color pattern(const QImage& tile);
    static Color dynamic(const Color& light, const Color& dark);

    static Color black() { return gray(0); }
    static Color white() { return gray(1); }
    static Color clear() { return gray(0, 0); }

    Type type() const;
    /// Of a colour of components.
    ColorSpace space() const { return m_space; }
    /// 4 for RGB and 2 for grey, alpha included; 0 for a pattern or a pair.
    int numberOfComponents() const;

    /// Components in the colour's own space, unconverted. A grey has its white level for all three;
    /// a pair answers for the application's appearance; a pattern reads as black.
    double red() const;
    double green() const;
    double blue() const;
    double alpha() const;
    /// From 0 up to 1; 0 for a grey.
    double hue() const;
    double saturation() const;
    double brightness() const;

    /// The alpha is replaced, not multiplied.
    Color withAlpha(double alpha) const;
    /// The side of a pair; any other colour is itself.
    Color resolved(Appearance appearance) const;
    /// Nothing for a pattern. A pair is resolved for the application's appearance.
    std::optional<Color> usingColorSpace(ColorSpace space) const;

    /// In sRGB; a pattern gives white.
    QColor toQColor(Appearance appearance) const;
    /// For the appearance of `widget`, or of the application.
    QColor toQColor(const QWidget* widget = nullptr) const;
    QBrush toBrush(Appearance appearance) const;
    QBrush toBrush(const QWidget* widget = nullptr) const;

    /// The very same value. To ask whether two colours look alike, use isEqualToColor().
    bool operator==(const Color& other) const;

private:
    struct Extra;
    double component(int index) const;

    std::array<double, 4> m_rgba{};
    ColorSpace m_space = ColorSpace::SRGB;
    std::shared_ptr<const Extra> m_extra;
};

/// Whether no component, alpha included, differs by more than half a step of 255. Two RGB colours of one
/// space are compared in it, all others in generic RGB. A pattern or an absent colour equals nothing.
VMK_EXPORT bool isEqualToColor(const std::optional<Color>& a, const std::optional<Color>& b);
/// Whether red, green and blue each differ by less than half a step of 255. A pattern reads as black.
VMK_EXPORT bool isEqualToColorIgnoringAlpha(const Color& a, const Color& b);

/// The colour `fraction` of the way from one to the other, in sRGB and with its alpha. Resolve a pair first.
VMK_EXPORT Color blendedColor(const Color& from, const Color& to, double fraction);

/// The background of a stock window in each appearance.
VMK_EXPORT Color windowBackgroundColor();
/// What floats over a window, a tooltip or a popover: lighter than the window, in light and dark alike.
VMK_EXPORT Color floatingSurfaceColor();

/// Whether the colour hides what lies beneath it, in either appearance. A pattern does not count.
VMK_EXPORT bool isOpaque(const Color& color);

VMK_EXPORT QDebug operator<<(QDebug debug, const Color& color);

} // namespace vmk

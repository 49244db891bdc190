/*
 * Builds colour values, converts them between the sRGB and generic families, compares and blends
 * them, and turns them into Qt colours and brushes. A value is four doubles and a space, plus an
 * optional shared Extra whose contents alone decide whether it is a pattern or a pair. Drawing
 * goes one way: resolved() picks the side of a pair, usingColorSpace() converts its components
 * through linear sRGB, and toQColor() or toBrush() hands the result to Qt. A grey is held as three
 * equal components, and the conversions rely on that.
 */
#include <VelmoraKit/platform/graphics/Color.h>

#include <QDebug>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vmk {

namespace {

using Triple = std::array<double, 3>;
using Matrix = std::array<Triple, 3>;

constexpr double tolerance = 0.5 / 255;
constexpr double genericGamma = 1.8;

// Between linear sRGB and linear generic RGB, whose primaries are (0.630, 0.340), (0.295, 0.605) and
// (0.155, 0.077). Both have the white D65.
constexpr Matrix srgbToGeneric = {{
    {0.974849505276, 0.027295350214, -0.002144855490},
    {-0.020000287401, 1.054209044684, -0.034208757283},
    {0.001690749653, 0.001563786839, 0.996745463508},
}};
// The inverse of srgbToGeneric, so the two must change together. Each row of both sums to 1 up to
// rounding, which keeps white at white.
constexpr Matrix genericToSrgb = {{
    {1.025252458600, -0.026547533697, 0.001295075097},
    {0.019393506875, 0.948028008935, 0.032578484190},
    {-0.001769531554, -0.001442322581, 1.003211854136},
}};
constexpr Triple srgbLuminance = {0.2126, 0.7152, 0.0722};

double unit(double value)
{
    // The comparison is false for NaN, which so becomes 0; std::min alone would let it through.
    return value > 0 ? std::min(value, 1.0) : 0;
}

bool isGraySpace(ColorSpace space)
{
    return space == ColorSpace::DeviceGray || space == ColorSpace::GenericGray;
}

bool isGenericSpace(ColorSpace space)
{
    return space == ColorSpace::GenericRGB || space == ColorSpace::GenericGray;
}

double dot(const Triple& a, const Triple& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The rows sum to 1 only up to rounding, so multiplying a grey out could leave its channels
// slightly apart and give it a hue.
Triple transformed(const Matrix& matrix, const Triple& v)
{
    // A grey stays exactly grey.
    if (v[0] == v[1] && v[1] == v[2])
        return v;
    return {dot(matrix[0], v), dot(matrix[1], v), dot(matrix[2], v)};
}

double toLinear(double value, ColorSpace space)
{
    if (isGenericSpace(space))
        return std::pow(value, genericGamma);
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double fromLinear(double value, ColorSpace space)
{
    // The matrices can push a component out of range, and pow() of a negative base would be NaN.
    // Pure sRGB red has a linear generic green of -0.020, which is clipped to 0 here, so a trip to
    // generic RGB and back can lose colour.
    if (value >= 1 || value <= 0)
        return unit(value);
    if (isGenericSpace(space))
        return std::pow(value, 1 / genericGamma);
    return value <= 0.0031308 ? value * 12.92 : 1.055 * std::pow(value, 1 / 2.4) - 0.055;
}

Triple converted(Triple v, ColorSpace from, ColorSpace to)
{
    // Within one family only RGB to grey needs work: DeviceGray to SRGB keeps its three equal
    // components, but SRGB to DeviceGray must go on to the luminance. Red then becomes 0.2126 in
    // linear light and about 0.498 once encoded.
    if (isGenericSpace(from) == isGenericSpace(to) && (isGraySpace(from) || !isGraySpace(to)))
        return v;

    for (double& component : v)
        component = toLinear(component, from);
    // Linear sRGB is the meeting point. GenericGray needs no matrix, as equal components would
    // pass through unchanged.
    if (from == ColorSpace::GenericRGB)
        v = transformed(genericToSrgb, v);
    if (to == ColorSpace::GenericRGB)
        v = transformed(srgbToGeneric, v);
    else if (isGraySpace(to))
        v.fill(dot(srgbLuminance, v));
    for (double& component : v)
        component = fromLinear(component, to);
    return v;
}

// Generic RGB cannot tell the most saturated sRGB colours apart, so it is used only between unlike spaces.
ColorSpace comparisonSpace(const Color& a, const Color& b)
{
    const auto isSrgb = [](const Color& color) {
        // A pair is resolved first because its own m_space stays at the default and says nothing
        // of its sides.
        const ColorSpace space = color.resolved(applicationAppearance()).space();
        return space == ColorSpace::SRGB || space == ColorSpace::DeviceRGB;
    };
    return isSrgb(a) && isSrgb(b) ? ColorSpace::SRGB : ColorSpace::GenericRGB;
}

double largestDifference(const Color& a, const Color& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

// The tile of a pattern, or else the sides of a pair.
struct Color::Extra {
    // Null for a pair: type() tells the two kinds apart by this alone.
    QImage tile;
    // Neither side is itself a pair, since dynamic() resolves both before storing them, so one
    // call of resolved() is enough.
    Color light;
    Color dark;
};

Color::Color(const QColor& color)
{
    if (!color.isValid())
        return;
    constexpr double full = 65535;
    // Read at 16 bits a channel. As 65535 is 255 × 257, an 8-bit 128 arrives as 32896 and gives
    // the same fraction as 128 / 255 in rgb8().
    const QRgba64 value = color.rgba64();
    m_rgba = {value.red() / full, value.green() / full, value.blue() / full, value.alpha() / full};
}

Color::Color(Qt::GlobalColor color)
    : Color(QColor(color))
{
}

Color Color::rgb(double red, double green, double blue, double alpha, ColorSpace space)
{
    Color color;
    color.m_rgba = {unit(red), unit(green), unit(blue), unit(alpha)};
    // Three components may differ, so a grey space is not accepted here; only gray() sets one.
    color.m_space = isGraySpace(space) ? ColorSpace::SRGB : space;
    return color;
}

Color Color::rgb8(int red, int green, int blue, double alpha)
{
    return rgb(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

Color Color::genericRGB8(int red, int green, int blue, double alpha)
{
    return rgb(red / 255.0, green / 255.0, blue / 255.0, alpha, ColorSpace::GenericRGB);
}

Color Color::hsb(double hue, double saturation, double brightness, double alpha, ColorSpace space)
{
    // Each channel is the same trapezoid over six sectors, shifted by its offset. For hue 1/3 at
    // full saturation and brightness, red has sector 1 and blue 3, which both give 0, while green
    // has 5, where 4 - 5 is clamped to 0 and gives 1. A hue beyond 1 is clamped, not wrapped.
    const auto channel = [&](double offset) {
        const double sector = std::fmod(offset + unit(hue) * 6, 6);
        return unit(brightness) * (1 - unit(saturation) * unit(std::min(sector, 4 - sector)));
    };
    return rgb(channel(5), channel(3), channel(1), alpha, space);
}

Color Color::gray(double white, double alpha, ColorSpace space)
{
    // Built as RGB for the clamping, then relabelled. An RGB space is taken as its grey partner:
    // GenericRGB gives GenericGray, the other two DeviceGray.
    Color color = rgb(white, white, white, alpha);
    color.m_space = isGenericSpace(space) ? ColorSpace::GenericGray : ColorSpace::DeviceGray;
    return color;
}

Color Color::pattern(const QImage& tile)
{
    // An Extra with a null tile would count as a pair.
    if (tile.isNull())
        return {};
    Color color = rgb(0, 0, 0);
    color.m_extra = std::make_shared<Extra>(Extra{tile, {}, {}});
    return color;
}

Color Color::dynamic(const Color& light, const Color& dark)
{
    Color color;
    color.m_extra =
        std::make_shared<Extra>(Extra{{}, light.resolved(Appearance::Light), dark.resolved(Appearance::Dark)});
    return color;
}

Color::Type Color::type() const
{
    if (!m_extra)
        return Type::Components;
    return m_extra->tile.isNull() ? Type::Dynamic : Type::Pattern;
}

int Color::numberOfComponents() const
{
    if (type() != Type::Components)
        return 0;
    return isGraySpace(m_space) ? 2 : 4;
}

double Color::component(int index) const
{
    // A pair's own m_rgba stays zero, so a side must be read instead. The index must be 0 to 3.
    return type() == Type::Dynamic ? resolved(applicationAppearance()).m_rgba[index] : m_rgba[index];
}

double Color::red() const
{
    return component(0);
}

double Color::green() const
{
    return component(1);
}

double Color::blue() const
{
    return component(2);
}

double Color::alpha() const
{
    return component(3);
}

double Color::hue() const
{
    const double r = red(), g = green(), b = blue();
    const double highest = std::max({r, g, b});
    const double chroma = highest - std::min({r, g, b});
    if (chroma == 0)
        return 0;
    // Negative when red leads and blue exceeds green: (1, 0, 0.5) gives -0.5, which the added 6
    // turns into 5.5, a hue of about 0.917.
    const double sector = highest == r ? (g - b) / chroma : highest == g ? 2 + (b - r) / chroma : 4 + (r - g) / chroma;
    return std::fmod(sector + 6, 6) / 6;
}

double Color::saturation() const
{
    const double highest = brightness();
    return highest > 0 ? 1 - std::min({red(), green(), blue()}) / highest : 0;
}

double Color::brightness() const
{
    return std::max({red(), green(), blue()});
}

Color Color::withAlpha(double alpha) const
{
    // Setting m_rgba would not show on a pair, so a new pair is made from both sides. A pattern
    // keeps its alpha in m_rgba, and toBrush() applies it to the tile.
    if (type() == Type::Dynamic)
        return dynamic(m_extra->light.withAlpha(alpha), m_extra->dark.withAlpha(alpha));
    Color color = *this;
    color.m_rgba[3] = unit(alpha);
    return color;
}

Color Color::resolved(Appearance appearance) const
{
    if (type() != Type::Dynamic)
        return *this;
    return appearance == Appearance::Dark ? m_extra->dark : m_extra->light;
}

std::optional<Color> Color::usingColorSpace(ColorSpace space) const
{
    if (type() == Type::Dynamic)
        return resolved(applicationAppearance()).usingColorSpace(space);
    if (type() == Type::Pattern)
        return std::nullopt;
    // For a grey space the three results are equal, so r alone is passed on.
    const auto [r, g, b] = converted({red(), green(), blue()}, m_space, space);
    return isGraySpace(space) ? gray(r, alpha(), space) : rgb(r, g, b, alpha(), space);
}

QColor Color::toQColor(Appearance appearance) const
{
    // Only a pattern yields nothing here; its alpha is dropped too, as white() is opaque.
    const Color srgb = resolved(appearance).usingColorSpace(ColorSpace::SRGB).value_or(white());
    return QColor::fromRgbF(float(srgb.red()), float(srgb.green()), float(srgb.blue()), float(srgb.alpha()));
}

QColor Color::toQColor(const QWidget* widget) const
{
    return toQColor(type() == Type::Dynamic ? effectiveAppearance(widget) : Appearance::Light);
}

QBrush Color::toBrush(Appearance appearance) const
{
    // Resolved before the type is tested, because a side of a pair may be a pattern.
    const Color color = resolved(appearance);
    if (color.type() != Type::Pattern)
        return color.toQColor(appearance);
    if (color.alpha() == 1)
        return color.m_extra->tile;

    // Works on a copy with an alpha channel, leaving the shared tile as it was. DestinationIn
    // multiplies each pixel by the fill's alpha, so a pixel of alpha 0.8 under a colour of 0.5
    // ends at 0.4; the black itself does not show.
    QImage tile = color.m_extra->tile.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tile);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(tile.rect(), black().withAlpha(color.alpha()).toQColor());
    // The painter's destructor would run only after the returned brush is made from the image.
    painter.end();
    return tile;
}

QBrush Color::toBrush(const QWidget* widget) const
{
    return toBrush(type() == Type::Dynamic ? effectiveAppearance(widget) : Appearance::Light);
}

bool Color::operator==(const Color& other) const
{
    if (m_rgba != other.m_rgba || m_space != other.m_space || type() != other.type())
        return false;
    // Equal types mean that both have an Extra or neither has. Two null pointers compare equal
    // here, so the dereferences are reached only when both exist.
    return m_extra == other.m_extra
           || (m_extra->tile == other.m_extra->tile && m_extra->light == other.m_extra->light
               && m_extra->dark == other.m_extra->dark);
}

bool isEqualToColor(const std::optional<Color>& a, const std::optional<Color>& b)
{
    if (!a || !b)
        return false;
    const ColorSpace space = comparisonSpace(*a, *b);
    const auto first = a->usingColorSpace(space);
    const auto second = b->usingColorSpace(space);
    return first && second && largestDifference(*first, *second) <= tolerance
           && std::abs(first->alpha() - second->alpha()) <= tolerance;
}

bool isEqualToColorIgnoringAlpha(const Color& a, const Color& b)
{
    const ColorSpace space = comparisonSpace(a, b);
    // Any two patterns match here, as both stand as Color(), whereas isEqualToColor() rejects
    // them.
    return largestDifference(a.usingColorSpace(space).value_or(Color()), b.usingColorSpace(space).value_or(Color()))
           < tolerance;
}

Color blendedColor(const Color& from, const Color& to, double fraction)
{
    const Color a = from.usingColorSpace(ColorSpace::SRGB).value_or(Color::white());
    const Color b = to.usingColorSpace(ColorSpace::SRGB).value_or(Color::white());
    // The fraction is clamped, so 1.5 gives the second colour. Alpha does not weight the channels:
    // halfway from white to clear() is a grey of 0.5 with alpha 0.5.
    const auto mix = [share = unit(fraction)](double x, double y) { return std::lerp(x, y, share); };
    return Color::rgb(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                      mix(a.alpha(), b.alpha()));
}

Color windowBackgroundColor()
{
    // Made on the first call and kept. It still follows the appearance, since the pair holds both
    // sides.
    static const Color color = Color::dynamic(widgetPalette(Appearance::Light).color(QPalette::Window),
                                              widgetPalette(Appearance::Dark).color(QPalette::Window));
    return color;
}

Color floatingSurfaceColor()
{
    static const Color color = Color::dynamic(widgetPalette(Appearance::Light).color(QPalette::ToolTipBase),
                                              widgetPalette(Appearance::Dark).color(QPalette::ToolTipBase));
    return color;
}

bool isOpaque(const Color& color)
{
    // A pair must pass on both sides. A pattern fails even at alpha 1, as its tile may have
    // transparent pixels.
    return std::ranges::all_of(std::array{Appearance::Light, Appearance::Dark}, [&](Appearance appearance) {
        const Color resolved = color.resolved(appearance);
        return resolved.type() == Color::Type::Components && resolved.alpha() >= 1;
    });
}

QDebug operator<<(QDebug debug, const Color& color)
{
    // Restores the caller's spacing on return, which nospace() would otherwise leave changed.
    const QDebugStateSaver saver(debug);
    debug.nospace() << "Color(";
    switch (color.type()) {
    case Color::Type::Pattern: debug << "pattern"; break;
    case Color::Type::Dynamic:
        debug << color.resolved(Appearance::Light) << ", " << color.resolved(Appearance::Dark);
        break;
    case Color::Type::Components:
        debug << color.red() << ' ' << color.green() << ' ' << color.blue() << ' ' << color.alpha() << " in space "
              << int(color.space());
        break;
    }
    return debug << ')';
}

namespace {

// Qt's generic property tools (QObject::setProperty, QDataWidgetMapper, item delegates) speak QColor. With these,
// a QVariant of either type converts to the other, so a colour property of ours takes a QColor and gives one.
const bool conversionsRegistered = [] {
    // One way this loses information: a pattern becomes white and a pair only one of its sides,
    // and converting back does not restore them.
    QMetaType::registerConverter<Color, QColor>([](const Color& color) { return color.toQColor(); });
    QMetaType::registerConverter<QColor, Color>([](const QColor& color) { return Color(color); });
    return true;
}();

} // namespace

} // namespace vmk

/*
 * Turns colours into hex and decimal texts and back, and judges them for contrast. Texts are made
 * from bytes taken after a conversion to sRGB, so a colour from another space is written by its
 * sRGB look. In the other direction, text becomes a 32-bit number first, and the variants differ
 * in where they expect alpha; they all end in colorFromARGBHexInt. The focus ring colours are
 * built on contrastRatio.
 */
#include <VelmoraKit/appearance/ColorAdditions.h>

#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/Appearance.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>
#include <limits>

namespace vmk {

namespace {

struct Bytes {
    int red;
    int green;
    int blue;
    int alpha;
};

// Converts once and reads all four components from the result, so the bytes of one text belong
// together.
Bytes bytesOf(const Color& color)
{
    const Color srgb = convertToSRGBColorSpace(color);
    return {hexByte(srgb.red()), hexByte(srgb.green()), hexByte(srgb.blue()), hexByte(srgb.alpha())};
}

// "#" and two upper-case digits a byte. Fields and tooltips make this at every step of a drag.
QString hexText(std::initializer_list<int> bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // The string is filled with "#" and all but the first character are overwritten: 24, 64 and
    // 112 become "#184070".
    QString text(1 + 2 * qsizetype(bytes.size()), '#');
    QChar* digit = text.data() + 1;
    for (int byte : bytes) {
        byte = std::clamp(byte, 0, 255);
        *digit++ = QLatin1Char(digits[(byte >> 4) & 15]);
        *digit++ = QLatin1Char(digits[byte & 15]);
    }
    return text;
}

} // namespace

int hexByte(double component)
{
    // Just under 256: it cuts 0 to 1 into 256 equal steps, with 1 in the last.
    constexpr double scale = 255.9999847412109375;
    const double byte = component * scale;
    // The fraction is cut off, not rounded: 0.5 gives 127 and 1 gives 255. Components below 0 give
    // 0 and those above 1 give 255. A NaN fails the comparison and gives 0 too, so it never
    // reaches the conversion to int, which would be undefined.
    return byte > 0 ? int(std::min(byte, 255.0)) : 0;
}

QString hexadecimalValue(const Color& color)
{
    const Bytes bytes = bytesOf(color);
    return hexText({bytes.red, bytes.green, bytes.blue});
}

QString ARGBhexadecimalValue(const Color& color)
{
    const Bytes bytes = bytesOf(color);
    return hexText({bytes.alpha, bytes.red, bytes.green, bytes.blue});
}

QString RGBAhexadecimalValue(const Color& color)
{
    const Bytes bytes = bytesOf(color);
    return hexText({bytes.red, bytes.green, bytes.blue, bytes.alpha});
}

QString RGBValue(const Color& color)
{
    const Bytes bytes = bytesOf(color);
    return QString::asprintf("(%d, %d, %d)", bytes.red, bytes.green, bytes.blue);
}

QString colorToolTip(const Color& color)
{
    //: tooltip for a color - Color: hexcolor
    return formatted(VMKit::tr("Color: %@"), hexadecimalValue(color));
}

quint32 colorCodeFromHex(const QString& text)
{
    QString code = text.startsWith('#') ? text.sliced(1) : text;
    // Only three equal characters are doubled: "FFF" becomes "FFFFFF", while "ABC" stays the
    // number 0xABC. The size is tested first, because front() needs a text that is not empty.
    if (code.size() == 3 && code.count(code.front()) == 3)
        code += code;

    // Reads the digits at the start, after optional spaces and 0x, and ignores what follows them:
    // "12zz" is 0x12.
    static const QRegularExpression number(R"(^\s*(?:0[xX])?([0-9A-Fa-f]+))");
    const QString digits = number.match(code).captured(1);
    bool fits = false;
    const quint32 value = digits.toUInt(&fits, 16);
    // Without any digits the result is 0. A number too large for 32 bits, such as "1FFFFFFFF",
    // gives the largest value.
    return fits || digits.isEmpty() ? value : std::numeric_limits<quint32>::max();
}

Color colorFromHexInt(quint32 rgb)
{
    // Sets the alpha byte to full, whatever the caller had there: 0x184070 becomes 0xFF184070.
    return colorFromARGBHexInt(rgb | 0xFF000000);
}

Color colorFromARGBHexInt(quint32 argb)
{
    return Color::rgb8(qRed(argb), qGreen(argb), qBlue(argb), qAlpha(argb) / 255.0);
}

Color colorFromRGBAHexInt(quint32 rgba)
{
    // Moves alpha from the lowest byte to the highest: 0x18407080 becomes 0x80184070.
    return colorFromARGBHexInt(rgba >> 8 | rgba << 24);
}

Color colorFromHexString(const QString& text)
{
    return colorFromHexInt(colorCodeFromHex(text));
}

Color colorFromARGBHexString(const QString& text)
{
    return colorFromARGBHexInt(colorCodeFromHex(text));
}

Color colorFromRGBAHexString(const QString& text)
{
    // Seven characters are "#" and six digits. Texts up to that length are read as opaque RGB, so
    // "#184070" needs no alpha, and longer ones as RGBA.
    constexpr qsizetype longestRgbText = 7;
    return text.size() <= longestRgbText ? colorFromHexString(text) : colorFromRGBAHexInt(colorCodeFromHex(text));
}

Color convertToSRGBColorSpace(const Color& color)
{
    // A colour that cannot be converted comes back as opaque white, so callers can read its
    // components without a check.
    return color.usingColorSpace(ColorSpace::SRGB).value_or(Color::rgb(1, 1, 1));
}

Color convertToRGBColorSpaceCalibrated(const Color& color, bool calibrated)
{
    return color.usingColorSpace(calibrated ? ColorSpace::SRGB : ColorSpace::DeviceRGB)
        .value_or(Color::rgb(1, 1, 1, 1, calibrated ? ColorSpace::GenericRGB : ColorSpace::DeviceRGB));
}

bool isTransparent(const Color& color)
{
    return color.numberOfComponents() == 4 && color.alpha() == 0;
}

bool isGray(const Color& color)
{
    // The count includes alpha.
    return color.numberOfComponents() == 2;
}

Color contrastingColor(const Color& color)
{
    // A plain mean of the components as they are stored, without the weights of contrastRatio. For
    // 24, 64 and 112 of 255 it is about 0.26, which gives white; exactly 0.5 gives black.
    return (color.red() + color.green() + color.blue()) / 3 >= 0.5 ? Color::black() : Color::white();
}

// Dynamic colours are resolved for the given appearance first. Alpha plays no part, so translucent
// colours have to be blended beforehand.
double contrastRatio(const Color& a, const Color& b, Appearance appearance)
{
    const auto luminance = [&](const Color& color) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        const Color srgb = convertToRGBColorSpaceCalibrated(color.resolved(appearance), true);
        // The flare that the guidelines add, so that black is not infinitely far from anything.
        constexpr double flare = 0.05;
        return 0.2126 * linear(srgb.red()) + 0.7152 * linear(srgb.green()) + 0.0722 * linear(srgb.blue()) + flare;
    };
    const double first = luminance(a);
    const double second = luminance(b);
    // The lighter goes over the darker, so the order of the arguments does not matter. Equal
    // colours give 1, and black with white gives 1.05 / 0.05 = 21.
    return std::max(first, second) / std::min(first, second);
}

// Finds two colours, one to stand out from the window around the control and one from the
// control's fill. The highlight is tried for the first only, and gives way to black or white when
// its ratio to the window is below 3.
FocusRingColors focusRingColors(const QWidget* control, const Color& fill)
{
    constexpr double enough = 3;
    const Appearance appearance = effectiveAppearance(control);
    const QPalette palette = control ? control->palette() : QApplication::palette();
    const Color outside(palette.color(QPalette::Window));
    const Color highlight(palette.color(QPalette::Highlight));
    // Takes whichever contrasts more with the neighbouring colour; black wins a tie.
    const auto blackOrWhite = [&](const Color& beside) {
        return contrastRatio(Color::black(), beside, appearance) >= contrastRatio(Color::white(), beside, appearance)
                   ? Color::black()
                   : Color::white();
    };
    // A translucent fill is judged as it looks over the window: its opaque form is blended in by
    // its alpha, so an alpha of 0 leaves the window's colour.
    const Color shownFill = fill.resolved(appearance);
    return {contrastRatio(highlight, outside, appearance) >= enough ? highlight : blackOrWhite(outside),
            blackOrWhite(blendedColor(outside, shownFill.withAlpha(1), shownFill.alpha()))};
}

Color randomColor()
{
    // The generator stays below 1, but the narrowing to float can round up to exactly 1, which is
    // still a valid component.
    const auto component = [] { return float(QRandomGenerator::global()->generateDouble()); };
    return Color::rgb(component(), component(), component(), 1, ColorSpace::GenericRGB);
}

} // namespace vmk

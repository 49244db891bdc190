#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QString>

namespace vmk {

// Colours as text, always in sRGB. What is read and then printed gives the same digits.

/// The byte that a component from 0 to 1 has in the hex text, from 0 to 255.
VMK_EXPORT int hexByte(double component);

/// "#RRGGBB"
VMK_EXPORT QString hexadecimalValue(const Color& color);
/// "#AARRGGBB"
VMK_EXPORT QString ARGBhexadecimalValue(const Color& color);
/// "#RRGGBBAA"
VMK_EXPORT QString RGBAhexadecimalValue(const Color& color);
/// "(255, 128, 0)"
VMK_EXPORT QString RGBValue(const Color& color);
/// "Color: #RRGGBB", translated.
VMK_EXPORT QString colorToolTip(const Color& color);

/// The hex number at the start of `text`, after an optional "#"; 0 when there is none.
/// Three equal digits stand for six.
VMK_EXPORT quint32 colorCodeFromHex(const QString& text);
/// Opaque; the top byte is ignored.
VMK_EXPORT Color colorFromHexInt(quint32 rgb);
VMK_EXPORT Color colorFromARGBHexInt(quint32 argb);
VMK_EXPORT Color colorFromRGBAHexInt(quint32 rgba);
VMK_EXPORT Color colorFromHexString(const QString& text);
/// Six digits give an alpha of 0.
VMK_EXPORT Color colorFromARGBHexString(const QString& text);
/// A text of up to seven characters is read as opaque RGB.
VMK_EXPORT Color colorFromRGBAHexString(const QString& text);

/// White for a colour that cannot be converted.
VMK_EXPORT Color convertToSRGBColorSpace(const Color& color);
/// To sRGB when `calibrated`, else to device RGB. White for a colour that cannot be converted.
VMK_EXPORT Color convertToRGBColorSpaceCalibrated(const Color& color, bool calibrated);

/// Whether it is an RGB colour with an alpha of exactly 0. A clear grey or pair is not.
VMK_EXPORT bool isTransparent(const Color& color);
/// Whether it has a single colour component: it is made in a grey space.
VMK_EXPORT bool isGray(const Color& color);
/// Black or white, whichever reads on the colour.
VMK_EXPORT Color contrastingColor(const Color& color);
/// Opaque, in generic RGB.
VMK_EXPORT Color randomColor();

} // namespace vmk

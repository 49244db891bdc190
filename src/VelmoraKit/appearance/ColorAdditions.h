#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QString>

class QWidget;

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
/// The contrast ratio of two colours, from 1 (none) to 21 (black and white), as accessibility guidelines reckon it
/// from their luminance in sRGB. Alpha is not read.
VMK_EXPORT double contrastRatio(const Color& a, const Color& b, Appearance appearance = Appearance::Light);

/// The two colours of a focus ring that lies just inside the edge of a control's fill.
struct FocusRingColors {
    /// Of the outer line, which borders on what lies around the control.
    Color ring;
    /// Of the line inside it, which borders on the fill.
    Color line;
};
/// Each stands out by 3:1 from what lies beside it, as a focus indicator must: the ring from the window colour of
/// the control's palette, in its highlight colour where that stands out so, else in black or white; the line from
/// the fill (drawn over that window colour), in black or white. Without a control, of the application's palette and
/// appearance.
VMK_EXPORT FocusRingColors focusRingColors(const QWidget* control, const Color& fill);
/// Opaque, in generic RGB.
VMK_EXPORT Color randomColor();

} // namespace vmk

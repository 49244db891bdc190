#pragma once

#include <VelmoraKit/platform/graphics/Fonts.h>

#include <QList>

#include <optional>

namespace vmk {

/// An installed font. These may be looked up from any thread.
struct VMK_EXPORT FontFace {
    QString familyName;
    QString faceName;

    /// "FAMILY-FACE", as in "DejaVu Sans-Bold".
    QString fontName() const { return familyName + QLatin1Char('-') + faceName; }
    QFont font(double size = systemFontSize) const;

    bool operator==(const FontFace&) const = default;
};

/// Each installed family once, by the name that its users know, in the font database's order.
VMK_EXPORT QStringList installedFontFamilies();

/// The regular face first, then from light to heavy. Empty for a family that is not installed.
VMK_EXPORT QList<FontFace> availableMembersOfFontFamily(const QString& family);

/// By its font name; the name of a family stands for its first face.
VMK_EXPORT std::optional<FontFace> fontFaceWithName(const QString& name);

/// The face that systemFont() is drawn in.
VMK_EXPORT FontFace systemFontFace();

} // namespace vmk

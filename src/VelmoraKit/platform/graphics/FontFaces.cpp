#include <VelmoraKit/platform/graphics/FontFaces.h>

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>

namespace vmk {

QFont FontFace::font(double size) const
{
    QFont font = QFontDatabase::font(familyName, faceName, 12);
    font.setPixelSize(systemFont(size).pixelSize());
    return font;
}

QStringList installedFontFamilies()
{
    // Where foundries make families of one name, the database tells them apart as "Name [Foundry]", the
    // foundry padded with blanks. Looked up by name alone, they are one family with the faces of all.
    QStringList families;
    for (QString family : QFontDatabase::families()) {
        if (const qsizetype bracket = family.lastIndexOf(" ["); bracket > 0 && family.endsWith(']'))
            family.truncate(bracket);
        families.append(family);
    }
    families.removeDuplicates();
    return families;
}

QList<FontFace> availableMembersOfFontFamily(const QString& family)
{
    // Of equal weight and slant, the plain face has the shortest name: "Bold" before "Condensed Bold".
    std::vector<std::tuple<bool, int, bool, qsizetype, QString>> ranked;
    for (const QString& style : QFontDatabase::styles(family)) {
        const int weight = QFontDatabase::weight(family, style);
        ranked.emplace_back(weight != QFont::Normal, weight, QFontDatabase::italic(family, style), style.size(), style);
    }
    std::ranges::sort(ranked);

    QList<FontFace> faces;
    for (const auto& entry : ranked)
        faces.append({family, std::get<QString>(entry)});
    return faces;
}

std::optional<FontFace> fontFaceWithName(const QString& name)
{
    if (const QList<FontFace> faces = availableMembersOfFontFamily(name); !faces.isEmpty())
        return faces.first();

    // Both halves may have hyphens of their own.
    for (qsizetype hyphen = name.indexOf('-'); hyphen > 0; hyphen = name.indexOf('-', hyphen + 1)) {
        const FontFace face{name.left(hyphen), name.mid(hyphen + 1)};
        if (QFontDatabase::styles(face.familyName).contains(face.faceName))
            return face;
    }
    return {};
}

FontFace systemFontFace()
{
    const QString family = QFontInfo(systemFont()).family();
    return fontFaceWithName(family).value_or(FontFace{family, {}});
}

} // namespace vmk

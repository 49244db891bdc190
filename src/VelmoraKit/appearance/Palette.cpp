#include <VelmoraKit/appearance/Palette.h>

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/platform/core/Bundle.h>

#include <QFile>

namespace vmk::palette {

namespace {

QMap<QString, Color> readTable()
{
    QMap<QString, Color> colors;
    QFile file(VMKBundle().filePath("palette.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return colors;
    for (const QString& row : QString::fromUtf8(file.readAll()).split('\n')) {
        const QStringList cells = row.split('#');
        if (cells.size() == 3 && !row.startsWith("//")) {
            colors.insert(cells[0].trimmed(), Color::dynamic(colorFromRGBAHexString(cells[1].trimmed()),
                                                             colorFromRGBAHexString(cells[2].trimmed())));
        }
    }
    return colors;
}

const QMap<QString, Color>& table()
{
    static const QMap<QString, Color> colors = readTable();
    return colors;
}

} // namespace

Color named(const QString& assetPath)
{
    return table().value(assetPath, Qt::red);
}

QStringList assetPaths()
{
    return table().keys();
}

} // namespace vmk::palette

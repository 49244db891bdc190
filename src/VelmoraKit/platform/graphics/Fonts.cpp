/*
 * Gives the application's font in whole pixels from 1 to 1024; a NaN size fails the comparison and
 * becomes 1.
 */
#include <VelmoraKit/platform/graphics/Fonts.h>

#include <QGuiApplication>

namespace vmk {

QFont systemFont(double size, QFont::Weight weight)
{
    constexpr double largestSize = 1024;
    QFont font = QGuiApplication::font();
    font.setPixelSize(size > 1 ? qRound(std::min(size, largestSize)) : 1);
    font.setWeight(weight);
    return font;
}

} // namespace vmk

/*
 * Checks that a program using the library gets the theme and its resources without loading the web
 * engine, and tells the result by its exit code, 0 or 1.
 */
#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/ReelmarkTheme.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>

#include <QApplication>
#include <QFile>

int main(int argc, char** argv)
{
    const QApplication app(argc, argv);
    vmk::VMKThemeManager::sharedInstance().setCurrentTheme(std::make_shared<vmk::ReelmarkTheme>());

    const bool themed = vmk::hexadecimalValue(vmk::theme().productBrandingColor()) == "#528400";
    const bool hasResources = vmk::theme().dropdownIcon() && vmk::palette::text_strong() != vmk::Color(Qt::red);
    // Lists the files mapped into this process, loaded libraries among them. Failing to open it
    // fails the check.
    QFile maps("/proc/self/maps");
    const bool withoutWebEngine = maps.open(QFile::ReadOnly) && !maps.readAll().contains("WebEngine");
    return themed && hasResources && withoutWebEngine ? 0 : 1;
}

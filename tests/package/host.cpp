#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/ReelmarkTheme.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication app(argc, argv);
    vmk::VMKThemeManager::sharedInstance().setCurrentTheme(std::make_shared<vmk::ReelmarkTheme>());

    const bool themed = vmk::hexadecimalValue(vmk::theme().productBrandingColor()) == "#528400";
    const bool hasResources = vmk::theme().dropdownIcon() && vmk::palette::text_strong() != vmk::Color(Qt::red);
    return themed && hasResources ? 0 : 1;
}

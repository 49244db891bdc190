#include "harness/Testing.h"

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/ReelmarkLightTheme.h>
#include <VelmoraKit/appearance/themes/ReelmarkTheme.h>
#include <VelmoraKit/appearance/themes/VMKTestTheme.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/buttons/VMKSegmentedControl.h>
#include <VelmoraKit/controls/menus/VMKPopUpButton.h>
#include <VelmoraKit/controls/menus/VMKPopUpButtonCell.h>
#include <VelmoraKit/picker/parts/CPColorHueSlider.h>

#include <QBoxLayout>

using namespace vmk;
using namespace vmk::test;

namespace {

// How many pixels the ring changes by at least the contrast that a focus indicator needs (3:1).
int standingOut(QWidget& control)
{
    control.clearFocus();
    settle();
    const QImage before = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    control.setFocus(Qt::TabFocusReason);
    // As Tab would.
    control.window()->setAttribute(Qt::WA_KeyboardFocusChange);
    control.update();
    settle();
    const QImage after = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x)
            count += contrast(QColor(before.pixel(x, y)), QColor(after.pixel(x, y))) >= 3;
    }
    return count;
}

TEST(FocusRing, StandsOutAgainstEachControlsOwnFillInEveryTheme)
{
    const VMKThemeManager::Theme themes[] = {
        VMKThemeManager::lightTheme(),     VMKThemeManager::darkTheme(),     std::make_shared<ReelmarkLightTheme>(),
        std::make_shared<ReelmarkTheme>(), std::make_shared<VMKTestTheme>(),
    };
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme->themeKey().toStdString());
        setApplicationAppearance(theme->popoverAppearance());
        VMKThemeManager::sharedInstance().setCurrentTheme(theme);

        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* coloured = new VMKPopUpButton;
        coloured->addItem("Triangle");
        coloured->cell().setBackgroundColor(palette::pixora_product_colors_accent());
        coloured->cell().setTextColor(Color::white());
        coloured->cell().setCornerRadius(6);
        coloured->setViewHeight(32);
        auto* header = new VMKSegmentedControl;
        header->setFocusPolicy(Qt::StrongFocus);
        for (const char* title : {"Name", "Size", "Kind"})
            header->addButtonSegment(title);
        auto* hue = new CPColorHueSlider(Qt::Horizontal);
        hue->setDoubleValue(0.6);
        auto* button = new VMKButton;
        button->setTitle("Export");
        const struct {
            QWidget* control;
            // Half the ring's length: a ring that stands out on one side only is no ring.
            int atLeast;
        } cases[] = {{coloured, 60}, {header, 150}, {hue, 15}, {button, 40}};
        for (const auto& each : cases)
            row->addWidget(each.control);
        show(window);
        for (const auto& [control, atLeast] : cases) {
            SCOPED_TRACE(control->metaObject()->className());
            EXPECT_GE(standingOut(*control), atLeast);
        }
    }
}

} // namespace

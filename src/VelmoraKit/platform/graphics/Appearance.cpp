#include <VelmoraKit/platform/graphics/Appearance.h>

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace vmk {

namespace {

constexpr auto appearanceProperty = "vmkAppearance";

struct RoleColors {
    QPalette::ColorRole role;
    QRgb light;
    QRgb dark;
};

constexpr RoleColors roleColors[] = {
    {QPalette::Window, 0xF5F7FA, 0x23282F},      {QPalette::WindowText, 0x26323A, 0xE6EBEF},
    {QPalette::Base, 0xFFFFFF, 0x181C21},        {QPalette::AlternateBase, 0xF5F7FA, 0x1E2329},
    {QPalette::Text, 0x26323A, 0xE6EBEF},        {QPalette::PlaceholderText, 0x64727C, 0x87939C},
    {QPalette::Button, 0xF7FAFC, 0x363E45},      {QPalette::ButtonText, 0x26323A, 0xE6EBEF},
    {QPalette::BrightText, 0xFFFFFF, 0xFFFFFF},  {QPalette::Light, 0xFFFFFF, 0x56626B},
    {QPalette::Midlight, 0xE8EEF2, 0x444F57},    {QPalette::Mid, 0xBAC5CD, 0x2F363D},
    {QPalette::Dark, 0x9AA7B1, 0x161B1F},        {QPalette::Shadow, 0x5C6A74, 0x0B0D0F},
    {QPalette::Highlight, 0x2973A6, 0x2C7CB2},   {QPalette::HighlightedText, 0xFFFFFF, 0xFFFFFF},
    {QPalette::Link, 0x21679A, 0x7DBBEA},        {QPalette::LinkVisited, 0x6B4FA3, 0xB7A1E3},
    {QPalette::ToolTipBase, 0xFFFFFF, 0x363E45}, {QPalette::ToolTipText, 0x26323A, 0xE6EBEF},
};

constexpr RoleColors disabledRoleColors[] = {
    {QPalette::WindowText, 0x9AA7B1, 0x6B7780},
    {QPalette::Text, 0x9AA7B1, 0x6B7780},
    {QPalette::ButtonText, 0x9AA7B1, 0x6B7780},
    {QPalette::Highlight, 0xBAC5CD, 0x444F57},
};

// The host's choice, for a host without a QGuiApplication, which has no palette.
std::optional<Appearance> chosenAppearance;

// qGuiApp is only a cast, which a console host's QCoreApplication would pass.
bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

Appearance applicationAppearance()
{
    if (!hasGuiApplication())
        return chosenAppearance.value_or(Appearance::Light);
    const QPalette palette = QGuiApplication::palette();
    const bool dark = palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
    return dark ? Appearance::Dark : Appearance::Light;
}

void setApplicationAppearance(std::optional<Appearance> appearance)
{
    chosenAppearance = appearance;
    const QPalette palette = appearance ? widgetPalette(*appearance) : QPalette();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setPalette(palette);
    else if (hasGuiApplication())
        QGuiApplication::setPalette(palette);
}

void setAppearance(QWidget* widget, std::optional<Appearance> appearance)
{
    widget->setProperty(appearanceProperty, appearance ? QVariant(int(*appearance)) : QVariant());
    widget->setPalette(appearance ? widgetPalette(*appearance) : QPalette());
    widget->update();
}

Appearance effectiveAppearance(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        // Asked at every drawing of a colour: looking among the few dynamic properties first spares a search
        // through all the declared ones of the widget's classes.
        if (widget->dynamicPropertyNames().contains(appearanceProperty))
            return Appearance(widget->property(appearanceProperty).toInt());
        // Like its palette, a window's appearance is its own unless it asks to inherit.
        if (widget->isWindow() && !widget->testAttribute(Qt::WA_WindowPropagation))
            break;
    }
    return applicationAppearance();
}

Appearance effectiveAppearance(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const bool isWidget = device && device->devType() == QInternal::Widget;
    return effectiveAppearance(isWidget ? static_cast<const QWidget*>(device) : nullptr);
}

QPalette widgetPalette(Appearance appearance)
{
    const bool dark = appearance == Appearance::Dark;
    QPalette palette;
    for (const RoleColors& colors : roleColors)
        palette.setColor(colors.role, dark ? colors.dark : colors.light);
    for (const RoleColors& colors : disabledRoleColors)
        palette.setColor(QPalette::Disabled, colors.role, dark ? colors.dark : colors.light);
    return palette;
}

} // namespace vmk

#include <VelmoraKit/platform/graphics/Appearance.h>
#include <VelmoraKit/platform/graphics/Appearance_p.h>

#include <VelmoraKit/platform/desktop/SystemTheme.h>

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionButton>

namespace vmk {

namespace {

constexpr auto appearanceProperty = "vmkAppearance";

struct RoleColors {
    QPalette::ColorRole role;
    QRgb light;
    QRgb dark;
};

// Stock widgets draw their focus frame in the highlight colour darkened by a fifth, but brought to a set lightness
// where that is still bright. On dark surfaces only a frame of that lightness stands out by 3:1: so the dark look's
// highlight is bright enough to reach it. It is the palette's accent blue, the themes' branding colour, which marks
// what is switched on in the dark look, and it takes black text (5.9:1; white would not read on it). A darker blue
// gives a frame that does not stand out. Buttons are as dark as the window, so that the light inner edge of a combo
// box's face still lies 3:1 from the frame in that bluer hue.
constexpr RoleColors roleColors[] = {
    {QPalette::Window, 0xF5F7FA, 0x23282F},      {QPalette::WindowText, 0x26323A, 0xE6EBEF},
    {QPalette::Base, 0xFFFFFF, 0x181C21},        {QPalette::AlternateBase, 0xF5F7FA, 0x1E2329},
    {QPalette::Text, 0x26323A, 0xE6EBEF},        {QPalette::PlaceholderText, 0x64727C, 0x87939C},
    {QPalette::Button, 0xF7FAFC, 0x242A30},      {QPalette::ButtonText, 0x26323A, 0xE6EBEF},
    {QPalette::BrightText, 0xFFFFFF, 0xFFFFFF},  {QPalette::Light, 0xFFFFFF, 0x56626B},
    {QPalette::Midlight, 0xE8EEF2, 0x444F57},    {QPalette::Mid, 0xBAC5CD, 0x2F363D},
    {QPalette::Dark, 0x9AA7B1, 0x161B1F},        {QPalette::Shadow, 0x5C6A74, 0x0B0D0F},
    {QPalette::Highlight, 0x2973A6, 0x448CCB},   {QPalette::HighlightedText, 0xFFFFFF, 0x000000},
    {QPalette::Link, 0x21679A, 0x7DBBEA},        {QPalette::LinkVisited, 0x6B4FA3, 0xB7A1E3},
    {QPalette::ToolTipBase, 0xFFFFFF, 0x363E45}, {QPalette::ToolTipText, 0x26323A, 0xE6EBEF},
};

constexpr RoleColors disabledRoleColors[] = {
    {QPalette::WindowText, 0x9AA7B1, 0x6B7780},      {QPalette::Text, 0x9AA7B1, 0x6B7780},
    {QPalette::ButtonText, 0x9AA7B1, 0x6B7780},      {QPalette::Highlight, 0xBAC5CD, 0x444F57},
    {QPalette::HighlightedText, 0xFFFFFF, 0xFFFFFF},
};

// Fusion draws a check box's edge in the window colour darkened and lightened again, 1.5 to 1.8:1 from the window
// itself: too faint for the boundary of a control, which wants 3:1. A check box paints nothing else in its own window
// colour, so in our looks each gets one from which that edge comes out as the palette's border of a binary input.
constexpr RoleColors checkBoxEdge = {QPalette::Window, 0x7A8892, 0x87939C};
constexpr auto checkBoxEdgeProperty = "vmkCheckBoxEdge";

// The application's palette is the one thing that stock widgets follow. The host's choice comes first; while
// the desktop is followed, its setting comes next.
struct ApplicationLook {
    std::optional<Appearance> chosen;
    QMetaObject::Connection desktopObservation;

    std::optional<Appearance> wanted() const
    {
        if (chosen || !desktopObservation)
            return chosen;
        return SystemTheme::shared().isDark() ? Appearance::Dark : Appearance::Light;
    }
};

ApplicationLook& applicationLook()
{
    static ApplicationLook look;
    return look;
}

// qGuiApp is only a cast, which a console host's QCoreApplication would pass.
bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The look that a widget or one of its ancestors in its window was given, if any.
std::optional<Appearance> ownAppearance(const QWidget* widget)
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
    return std::nullopt;
}

// The edge that Fusion draws around a check box of that window colour: darkened by 140 %, lightened by 110 %.
QColor fusionEdge(const QColor& window)
{
    return window.darker(140).lighter(110);
}

// The window colour that Fusion draws the given edge from.
QColor windowForEdge(const QColor& edge)
{
    const auto distance = [&](const QColor& window) {
        const QColor drawn = fusionEdge(window);
        return std::abs(drawn.red() - edge.red()) + std::abs(drawn.green() - edge.green())
               + std::abs(drawn.blue() - edge.blue());
    };
    const int value = std::min(255, edge.value() * 140 / 110);
    QColor best = QColor::fromHsv(edge.hsvHue(), edge.hsvSaturation(), value);
    for (int step = -3; step <= 3; ++step) {
        const QColor window = QColor::fromHsv(edge.hsvHue(), edge.hsvSaturation(), std::clamp(value + step, 0, 255));
        if (distance(window) < distance(best))
            best = window;
    }
    return best;
}

// Whether the box's window colour is still the one that it was given for its edge, and not a palette of the host's.
bool hasEdgeOfOurs(const QCheckBox* box)
{
    const QVariant given = box->property(checkBoxEdgeProperty);
    return given.isValid() && box->palette().color(QPalette::Window).rgba() == given.toUInt();
}

// Gives a check box in one of our looks the window colour for its edge, and takes it back elsewhere. A palette
// that the host set on the box is left alone, as are styles that draw the edge otherwise. The colour given is kept
// with the box, so that a palette of the host's that replaces it is known as the host's.
void giveEdge(QCheckBox* box)
{
    const bool ours = hasEdgeOfOurs(box);
    if (box->testAttribute(Qt::WA_SetPalette) && !ours) {
        box->setProperty(checkBoxEdgeProperty, {});
        return;
    }
    const bool fusion = box->style()->name().compare("fusion", Qt::CaseInsensitive) == 0;
    std::optional<Appearance> look = fusion ? ownAppearance(box) : std::nullopt;
    if (fusion && !look)
        look = applicationLook().wanted();
    if (!look) {
        if (ours) {
            box->setProperty(checkBoxEdgeProperty, {});
            box->setPalette(QPalette());
        }
        return;
    }
    const QColor window = windowForEdge(*look == Appearance::Dark ? checkBoxEdge.dark : checkBoxEdge.light);
    if (ours && box->palette().color(QPalette::Window) == window)
        return;
    box->setProperty(checkBoxEdgeProperty, window.rgba());
    QPalette edge;
    edge.setColor(QPalette::Window, window);
    box->setPalette(edge);
}

// Fusion draws the edge with a pen of one point, which at a scale between whole pixels falls across two rows or
// columns of pixels and covers neither fully, so the edge shows fainter than its colour: 2.6:1 at 1.25, say. Over
// the box as it painted itself, the pixel that the pen covers most on each side takes the edge's colour whole. Only
// a plain check box with the edge of ours is painted over, and not while it shows the focus in its edge.
bool paintWholeEdge(QCheckBox* box, QEvent* event)
{
    static bool isPainting = false;
    if (isPainting || box->metaObject() != &QCheckBox::staticMetaObject || !hasEdgeOfOurs(box)
        || (box->hasFocus() && box->window()->testAttribute(Qt::WA_KeyboardFocusChange)))
        return false;
    // The box paints itself first, through every filter as it would have.
    const QPointer alive(box);
    {
        const QScopedValueRollback painting(isPainting, true);
        QCoreApplication::sendEvent(box, event);
    }
    if (!alive)
        return true;

    QPainter painter(box);
    const QTransform toDevice = painter.deviceTransform();
    const bool whole = toDevice.m11() == std::floor(toDevice.m11()) && toDevice.m22() == std::floor(toDevice.m22());
    if (whole || toDevice.type() > QTransform::TxScale)
        return true;
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    // The pen runs along the middle of the indicator's outermost points.
    const QPointF from = toDevice.map(QPointF(indicator.topLeft()) + QPointF(0.5, 0.5));
    const QPointF to = toDevice.map(QPointF(indicator.bottomRight()) + QPointF(0.5, 0.5));
    const QRect pixels(QPoint(qFloor(from.x()), qFloor(from.y())), QPoint(qFloor(to.x()), qFloor(to.y())));
    painter.setWorldTransform(toDevice.inverted());
    const QColor edge = fusionEdge(box->palette().color(QPalette::Window));
    painter.fillRect(QRect(pixels.topLeft(), QSize(pixels.width(), 1)), edge);
    painter.fillRect(QRect(pixels.bottomLeft(), QSize(pixels.width(), 1)), edge);
    painter.fillRect(QRect(pixels.topLeft(), QSize(1, pixels.height())), edge);
    painter.fillRect(QRect(pixels.topRight(), QSize(1, pixels.height())), edge);
    return true;
}

class CheckBoxEdges : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::PaletteChange:
        case QEvent::ParentChange:
        case QEvent::StyleChange:
            // Before its first showing a box is still being made, and its host may yet give it a palette.
            if (auto* box = qobject_cast<QCheckBox*>(watched);
                box && (event->type() == QEvent::Polish || box->testAttribute(Qt::WA_WState_Polished)))
                giveEdge(box);
            break;
        case QEvent::Paint:
            if (auto* box = qobject_cast<QCheckBox*>(watched))
                return paintWholeEdge(box, event);
            break;
        default: break;
        }
        return false;
    }
};

// From the first look that we give on, every check box is watched: the application's palette reaches each one as a
// palette change, a balloon's or view's as one too.
void watchCheckBoxes()
{
    static QPointer<QObject> watcher;
    QCoreApplication* application = QCoreApplication::instance();
    if (watcher || !qobject_cast<QApplication*>(application))
        return;
    watcher = new CheckBoxEdges(application);
    application->installEventFilter(watcher);
}

void applyApplicationLook()
{
    if (!hasGuiApplication())
        return;
    const std::optional<Appearance> look = applicationLook().wanted();
    if (look)
        watchCheckBoxes();
    const QPalette palette = look ? widgetPalette(*look) : QPalette();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setPalette(palette);
    else
        QGuiApplication::setPalette(palette);
}

} // namespace

Appearance applicationAppearance()
{
    if (!hasGuiApplication())
        return applicationLook().chosen.value_or(Appearance::Light);
    const QPalette palette = QGuiApplication::palette();
    const bool dark = palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
    return dark ? Appearance::Dark : Appearance::Light;
}

void setApplicationAppearance(std::optional<Appearance> appearance)
{
    applicationLook().chosen = appearance;
    applyApplicationLook();
}

void setApplicationAppearanceFollowsDesktop(bool follows)
{
    ApplicationLook& look = applicationLook();
    if (bool(look.desktopObservation) == follows)
        return;
    if (!follows) {
        QObject::disconnect(std::exchange(look.desktopObservation, {}));
        return;
    }
    // Queued like the theme manager's own assignment, so that the two arrive in one turn of the event loop.
    SystemTheme& desktop = SystemTheme::shared();
    look.desktopObservation =
        QObject::connect(&desktop, &SystemTheme::changed, &desktop, applyApplicationLook, Qt::QueuedConnection);
    if (!look.chosen)
        applyApplicationLook();
}

void setAppearance(QWidget* widget, std::optional<Appearance> appearance)
{
    if (appearance)
        watchCheckBoxes();
    widget->setProperty(appearanceProperty, appearance ? QVariant(int(*appearance)) : QVariant());
    widget->setPalette(appearance ? widgetPalette(*appearance) : QPalette());
    widget->update();
}

Appearance effectiveAppearance(const QWidget* widget)
{
    return ownAppearance(widget).value_or(applicationAppearance());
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

/*
 * Drives the colour well and both of its pickers on a real desktop, with clicks, drags and typed
 * keys, and compares the colour or gradient that the well ends with. The picker is one object
 * shared by the fixtures, so what a test sets on it or leaves open can reach the next. Two tests
 * run in two launches: the first stores colours in a settings file under the home directory, and
 * the second reads them back through a fresh window. Others compare the balloon's place with the
 * screen, collect the events meant for a screen reader, and answer the eye-dropper's D-Bus request
 * with a portal of their own.
 */
#include "Desktop.h"
#include "picker/PickerTesting.h"

#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/picker/ColorPickerStore.h>
#include <VelmoraKit/picker/advanced/SwatchGrid_p.h>
#include <VelmoraKit/picker/classic/CPColorSaveGrid.h>
#include <VelmoraKit/picker/classic/CPColorSwatchGrid.h>
#include <VelmoraKit/picker/controls/CircularDialControl.h>
#include <VelmoraKit/picker/controls/VUISegmentedControl.h>
#include <VelmoraKit/picker/parts/CPColorHueSlider.h>
#include <VelmoraKit/picker/parts/CPColorSelectionView.h>
#include <VelmoraKit/platform/windows/PopoverBalloon.h>

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>

using namespace vmk;
using namespace vmk::test;
using namespace vmk::test::desktop;

namespace {

template <class Widget = QWidget>
Widget* find(const QString& name = {})
{
    return PickerTest::find<Widget>(name);
}

// The eye-dropper is known by its cross cursor on the active pop-up. An open picker alone is a
// pop-up too, so the cursor has to be looked at as well.
bool isGrabbing()
{
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->cursor().shape() == Qt::CrossCursor;
}

// A host whose store lies in the desktop's home, where its next launch finds it.
struct DesktopColorPicker : testing::Test {
    DesktopColorPicker()
    {
        picker.setDefaultsForSavedColors(&defaults);
        well.setColor(Qt::red);
        well.setSupportsGradients(true);
        // The well covers x 200 to 241 and y 10 to 51 of the window, so the clicks at (10, 10)
        // that dismiss the picker miss it.
        well.setGeometry(200, 10, 42, 42);
        window.setGeometry(300, 100, 440, 200);
        show(window);
    }

    // An ASSERT that fails in here ends only this helper; the calling test goes on to its next
    // line.
    void openPicker()
    {
        click(at(&well));
        ASSERT_TRUE(eventually([&] { return picker.isColorPickerShowing(); }));
    }

    // Selecting everything first makes the typed text replace the old value, and Return commits
    // it. The field must be on show already, since it gets its focus from a click.
    static void typeInto(const QString& field, const QString& text)
    {
        click(at(find(field)));
        pressKey("ctrl+a");
        typeText(text);
        pressKey("Return");
    }

    // The grid must already hold an item at this index, because the item is used without a check.
    static QPoint swatch(const QString& gridName, int index)
    {
        const auto* grid = find<SwatchGrid>(gridName);
        return at(grid, grid->visualItemRect(grid->item(index)).center());
    }

    UserDefaults defaults{QDir::home().filePath("colors.ini")};
    VMKColorPicker& picker = VMKColorPicker::sharedColorPicker();
    QWidget window;
    // A child of window, declared after it so that it is destroyed first and leaves its parent. In
    // the other order the window would delete a member that it does not own.
    VMKColorWell well{&window};
};

TEST_F(DesktopColorPicker, APresetOfTheColourShownClosesThePickerAtOnce)
{
    // The well starts with the very colour of preset 1, so that the click below chooses what is
    // shown already.
    well.setColor(ColorPickerStore::defaultSwatchColors().at(1));
    openPicker();
    click(at(find<CPColorSwatchGrid>()->swatches().at(1)));
    EXPECT_TRUE(eventually([&] { return !picker.isColorPickerShowing(); }));

    openPicker();
    const QWidget* square = find<CPColorSelectionView>();
    // The drag ends 40 pixels left of the square and 5 above it. The choice is held to the nearest
    // corner, which is white, and unlike the click on a preset it leaves the picker open.
    drag(at(square), at(square, {-40, -5}));
    EXPECT_TRUE(picker.isColorPickerShowing());
    EXPECT_EQ(described(well.color()), "#FFFFFF");
    click(at(&window, {10, 10}));
}

TEST_F(DesktopColorPicker, ClassicFromFirstClickToNextLaunch)
{
    if (isSecondLaunch()) {
        openPicker();
        click(at(find<CPColorSaveGrid>()->colorSwatches().at(0)));
        // The constructor has made the well red again, so this colour can only come from the
        // swatch that the first launch saved.
        EXPECT_EQ(described(well.color()), "#1A2B3C");
        EXPECT_FALSE(picker.isColorPickerShowing());
        return;
    }

    QWidget other;
    other.setPalette(QColor(0x12, 0xAB, 0x34));
    // Window covers x 300 to 739 and y 100 to 299, so this one lies clear of it and the
    // eye-dropper finds a plain #12AB34 in its middle.
    other.setGeometry(900, 500, 120, 120);
    show(other);
    show(window);

    openPicker();
    const QWidget* square = find<CPColorSelectionView>();
    drag(at(square), at(square, {-40, -5}));
    EXPECT_EQ(described(well.color()), "#FFFFFF");
    // The picker opens with its RGB values; the first click on this toggle brings up the hex
    // field.
    click(at(find("toggleValueViewBtn")));
    typeInto("hexValue", "1a2b3c");
    EXPECT_EQ(described(well.color()), "#1A2B3C");
    // Saved before the eye-dropper changes the well, so that the store keeps #1A2B3C and not
    // #12AB34.
    click(at(find<CPColorSaveGrid>()->addButton()));

    click(at(find("eyeDropperBtn")));
    ASSERT_TRUE(eventually(isGrabbing));
    click(at(&other));
    EXPECT_TRUE(eventually([&] { return described(well.color()) == "#12AB34"; }))
        << qPrintable(described(well.color()));

    // This time the picker stays open under the eye-dropper, and Escape ends both.
    well.setHidesDuringEyedropper(false);
    openPicker();
    click(at(find("eyeDropperBtn")));
    ASSERT_TRUE(eventually(isGrabbing));
    EXPECT_TRUE(picker.isColorPickerShowing());
    pressKey("Escape");
    // Eye-dropper and picker are both pop-ups, so having no active one left means that both are
    // gone.
    EXPECT_TRUE(eventually([] { return !QApplication::activePopupWidget(); }));
    EXPECT_EQ(described(well.color()), "#12AB34");

    // Both launches put their window at the same place, so this one leaves the screen first.
    window.hide();
    launchAgain();
}

// Opened from the keyboard, the classic picker shows where its focus is: on the hue slider.
TEST_F(DesktopColorPicker, ShowsItsFocusWhenTheKeyboardOpensIt)
{
    well.setSupportsGradients(false);
    window.activateWindow();
    // Keys go to the active window, so Tab has to wait for this one.
    ASSERT_TRUE(eventually([&] { return window.isActiveWindow(); }));
    pressKey("Tab");
    ASSERT_TRUE(eventually([&] { return well.hasFocus(); }));
    pressKey("space");
    ASSERT_TRUE(eventually([&] { return picker.isColorPickerShowing(); }));
    // Paints the slider into an image and looks for a single pixel of exactly the highlight
    // colour. A blended pixel does not count.
    const auto showsRing = [] {
        auto* slider = find<CPColorHueSlider>();
        const QColor ring = slider->palette().color(QPalette::Highlight);
        const QImage shot = slider->grab().toImage();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixelColor(x, y) == ring)
                    return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(eventually([] { return find<CPColorHueSlider>()->hasFocus(); }));
    EXPECT_TRUE(showsRing());
    pressKey("Escape");
    EXPECT_TRUE(eventually([&] { return !picker.isColorPickerShowing(); }));

    // Opened with the mouse, it shows the ring from the first key on.
    window.setAttribute(Qt::WA_KeyboardFocusChange, false);
    // The Tab above made Qt mark the window as one led by the keyboard. With the mark just taken
    // off, this opening counts as the mouse's.
    openPicker();
    ASSERT_TRUE(eventually([] { return find<CPColorHueSlider>()->hasFocus(); }));
    // Also proves that the slider's own hues hold no pixel of the highlight colour, without which
    // showsRing() would tell nothing.
    EXPECT_FALSE(showsRing());
    pressKey("Up");
    EXPECT_TRUE(eventually(showsRing));
    pressKey("Escape");
    EXPECT_TRUE(eventually([&] { return !picker.isColorPickerShowing(); }));
}

TEST_F(DesktopColorPicker, AdvancedFromFirstClickToNextLaunch)
{
    const auto chooseGradientTab = [] { click(at(find<VUISegmentedControl>(), {170, 15})); };
    // The drag on the dial gives the 90 and the hex field the #00FF00. The test never sets
    // #990000, which comes with the gradient that the tab starts from.
    const QString edited = "linear 90 #00FF00 #990000";
    well.setUseAdvancedColorPicker(true);
    if (isSecondLaunch()) {
        openPicker();
        chooseGradientTab();
        click(swatch("myGradients", 0));
        EXPECT_EQ(described(*well.vmkGradient()), edited);
        return;
    }

    ColorPickerStore(&defaults).setSavedColors({Qt::blue, Qt::cyan});
    openPicker();
    // Kept to tell the picker's own balloon from the pop-ups that open over it.
    const QWidget* popover = QApplication::activePopupWidget();
    chooseGradientTab();
    const QWidget* dial = find<CircularDialControl>();
    drag(at(dial, {12, 20}), at(dial, {200, 12}));

    click(at(find("stopSwatch")));
    ASSERT_NE(QApplication::activePopupWidget(), popover);
    typeInto("hexField", "00ff00");
    EXPECT_EQ(described(*well.vmkGradient()), edited);
    pressKey("Escape");
    ASSERT_EQ(QApplication::activePopupWidget(), popover);
    // With no gradient saved yet, the first cell is the one that adds the gradient shown. The
    // second launch finds the saved gradient in its place.
    click(swatch("myGradients", 0));

    click(at(find<VUISegmentedControl>(), {60, 15}));
    // Button 3 opens the menu of the blue swatch, and the click on the menu removes it, which
    // leaves cyan.
    click(swatch("userColors", 0), 3);
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    click(at(menu));
    EXPECT_EQ(QApplication::activePopupWidget(), popover);
    // A new store on the same defaults reads what was really written, not what the picker holds in
    // memory.
    EXPECT_THAT(ColorPickerStore(&defaults).savedColors(), testing::ElementsAre(Qt::cyan));

    click(at(&window, {10, 10}));
    EXPECT_FALSE(picker.isColorPickerShowing());
    window.hide();
    launchAgain();
}

// On a small screen under X11, or in a small window under Wayland, where the balloon keeps inside its window, the
// advanced picker scrolls to fit, beside its well where there is room. Opening it, with the press that opens it,
// changes nothing, also where it has to lie over its well.
TEST(DesktopAdvancedPicker, FitsASmallFrameAndChangesNothing)
{
    QWidget window{nullptr, Qt::FramelessWindowHint};
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect place(0, 0, std::min(760, screen.width()), 420);
    place.moveCenter(screen.center());
    window.setGeometry(place);
    VMKColorWell well(&window);
    well.setGeometry(200, 190, 42, 42);
    well.setUseAdvancedColorPicker(true);
    well.setSupportsGradients(true);
    well.setAllowsTransparentOption(true);
    well.setColor(Color::rgb8(0x2F, 0x8F, 0xE0));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window) && locateWindow(&window));

    // Under Wayland the compositor's screen, which lies in a window of the X server.
    const QStringList compositor = qEnvironmentVariable("VMK_WAYLAND_SCREEN").split(',');
    // The variable holds x, y, width and height: "100,50,800,600" gives an 800 by 600 frame at
    // (100, 50). Unset, it splits into one empty string, and the screen that Qt reports is taken.
    const QRect frame = compositor.size() == 4 ? QRect(compositor[0].toInt(), compositor[1].toInt(),
                                                       compositor[2].toInt(), compositor[3].toInt())
                                               : QGuiApplication::primaryScreen()->geometry();
    VMKColorPicker& picker = VMKColorPicker::sharedColorPicker();
    for (int opening = 0; opening < 2; ++opening) {
        // Where the balloon has to lie over the well, the pointer goes on into its colour field.
        drag(at(&well), at(&well) - QPoint(0, 60));
        ASSERT_TRUE(eventually([&] { return picker.isColorPickerShowing(); }));
        QWidget* balloon = QApplication::activePopupWidget();
        ASSERT_TRUE(balloon && QTest::qWaitForWindowExposed(balloon));
        settle();
        const QRect shown = onScreen(balloon);
        const QRect anchor = onScreen(&well);
        EXPECT_TRUE(frame.contains(shown)) << testing::PrintToString(shown);
        // On a screen 1024 wide the well covers x 332 to 373, with 650 pixels free on its right
        // and 332 on its left. A balloon 400 wide must then stay off the well, while one 700 wide
        // may cover it.
        if (frame.right() - anchor.right() > shown.width() || anchor.left() - frame.left() > shown.width()) {
            EXPECT_FALSE(shown.intersects(anchor));
        }
        // An arrow points at its anchor, so a balloon that lies over it has none.
        EXPECT_EQ(balloon->findChild<PopoverBalloon*>()->isArrowShown(), !shown.intersects(anchor));
        EXPECT_EQ(described(well.color()), "#2F8FE0");
        pressKey("Escape");
        ASSERT_TRUE(eventually([&] { return !picker.isColorPickerShowing(); }));
    }
}

// What a reader is told of the wells and the pickers' controls, here where Qt's bridge to it is at work. Each change
// of what one is called or says reaches the reader as an event.
struct DesktopPickerAccessibility : testing::Test {
    // Static because the update handler is a plain function pointer, whose lambda can capture
    // nothing and so cannot reach a member of the fixture.
    static inline QStringList heard;
    QWidget window;
    VMKColorWell* well = new VMKColorWell(&window);
    // Qt's bridge is at work while a reader listens. What it would send is taken here, in its place.
    std::optional<ScreenReader> reader;

    DesktopPickerAccessibility()
    {
        window.resize(200, 100);
        show(window);
        reader.emplace();
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::NameChanged)
                heard << "name: " + event->accessibleInterface()->text(QAccessible::Name);
            else if (event->type() == QAccessible::DescriptionChanged)
                heard << "description: " + event->accessibleInterface()->text(QAccessible::Description);
        });
        // The list outlives each fixture, so it may still hold events of an earlier test or of the
        // window's showing.
        heard.clear();
    }
    ~DesktopPickerAccessibility() override { QAccessible::installUpdateHandler(nullptr); }
};

TEST_F(DesktopPickerAccessibility, AWellDescribesWhatItShows)
{
    // Qt hands no update to the handler while accessibility is inactive, and each list below would
    // stay empty.
    ASSERT_TRUE(QAccessible::isActive());
    VMKColorWell& well = *this->well;
    // The cases build on one another, so their order counts: the last sets only a marker and still
    // tells of the radial gradient from the case before.
    const struct {
        std::function<void()> change;
        QString description;
    } cases[] = {
        {[&] { well.setColor(Color::rgb8(0xF8, 0xAD, 0x00)); }, "Color: #F8AD00"},
        {[&] { well.setColor(Color::rgb8(0xF8, 0xAD, 0x00).withAlpha(0.8f)); }, "Color: #F8AD00, opacity 80%"},
        {[&] { well.setColor(Color::clear()); }, "Color: #000000, clear"},
        {[&] {
             // The blue is half transparent, yet the text expected gives its plain #0000FF: a
             // gradient's description leaves opacity out.
             well.setVmkGradient({{Qt::red, Color(Qt::blue).withAlpha(0.5f)}, VMKGradientStyle::linear});
         },
         "Color: Linear Gradient #FF0000 to #0000FF"},
        {[&] {
             well.setVmkGradient({{Qt::red, Qt::blue}, VMKGradientStyle::radial});
         },
         "Color: Radial Gradient #FF0000 to #0000FF"},
        {[&] { well.setColor(BindingSelectionMarker::NoSelection); },
         "Color: Radial Gradient #FF0000 to #0000FF, no valid color"},
    };
    for (const auto& [change, description] : cases) {
        heard.clear();
        change();
        // Compares the whole list, so a change that is announced twice fails as well as one that
        // is not announced.
        EXPECT_EQ(heard, QStringList{"description: " + description});
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&well)->text(QAccessible::Description), description);
    }
    EXPECT_EQ(well.toolTip(), "Color: Radial Gradient #FF0000 to #0000FF");
}

TEST_F(DesktopPickerAccessibility, TheClassicPickerTellsOfItsTogglesAndSwatches)
{
    UserDefaults defaults{QDir::home().filePath("colors.ini")};
    VMKColorPicker& picker = VMKColorPicker::sharedColorPicker();
    picker.setDefaultsForSavedColors(&defaults);
    ColorPickerStore(&defaults).setSavedColors({Qt::red, Qt::blue});
    well->setSupportsGradients(true);
    well->setVmkGradient({{Qt::red, Qt::blue}, VMKGradientStyle::linear});
    well->showColorPicker();
    ASSERT_TRUE(picker.isColorPickerShowing());

    heard.clear();
    find<VMKButton>("toggleValueViewBtn")->click();
    // The description names what the next click will do: the values have just turned to HEX, so it
    // offers RGB.
    EXPECT_TRUE(heard.contains("description: Switch to RGB"));
    find<VMKButton>("toggleValueViewBtn")->click();
    EXPECT_TRUE(heard.contains("description: Switch to HEX"));

    // After a delete, the first swatch is called and described by the colour that it shows.
    find<CPColorSaveGrid>()->colorSwatchDeleted(0);
    settle();
    // Fetched after the delete, since blue has moved up to index 0 in place of red.
    CPColorSwatch* first = find<CPColorSaveGrid>()->colorSwatches().at(0);
    QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(first);
    EXPECT_EQ(swatch->text(QAccessible::Name), "Color: #0000FF");
    EXPECT_EQ(swatch->text(QAccessible::Description), "Color: #0000FF");
    EXPECT_TRUE(heard.contains("description: Color: #0000FF"));

    // Linear and Radial exclude each other.
    QStringList seen;
    for (const char* name : {"linearButton", "radialButton"}) {
        QAccessibleInterface* style = QAccessible::queryAccessibleInterface(find(name));
        seen << QString("%1 %2").arg(style->role() == QAccessible::RadioButton ? "radio" : "other",
                                     style->state().checked ? "on" : "off");
    }
    EXPECT_EQ(seen, (QStringList{"radio on", "radio off"}));
    picker.hideColorPicker();
}

// No portal backend that can be installed here picks colours, so this one answers in its place.
class StandInPortal : public QDBusVirtualObject {
public:
    // With 0 the sampler's handler gets the colour, with 1 it gets nullopt.
    uint response = 0;
    /// Without it, it is a portal of a desktop that picks no colours.
    bool picksColors = true;

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override
    {
        // On false, QtDBus itself answers the caller with an error.
        if (!picksColors || call.member() != "PickColor" || call.signature() != "sa{sv}")
            return false;
        const QString token = qdbus_cast<QVariantMap>(call.arguments().at(1)).value("handle_token").toString();
        // A caller named ":1.42" with the token "t1" gets a path ending in "/request/1_42/t1". The
        // caller can work this out beforehand and listen there before the answer comes.
        const QString request = call.path() + "/request/" + call.service().mid(1).replace('.', '_') + '/' + token;

        QDBusArgument color;
        color.beginStructure();
        color << 0.2 << 0.4 << 0.6;
        color.endStructure();
        connection.send(call.createReply(QDBusObjectPath(request)));
        return connection.send(QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response")
                               << response << QVariantMap{{"color", QVariant::fromValue(color)}});
    }
};

TEST(DesktopColorSampler, AsksThePortalUnderWayland)
{
    qputenv("XDG_SESSION_TYPE", "wayland");
    // The guard also runs when an ASSERT leaves the test early, so later tests do not take the
    // session for Wayland.
    const auto restore = qScopeGuard([] { qputenv("XDG_SESSION_TYPE", "x11"); });
    StandInPortal portal;
    // A named connection of its own makes the portal a separate peer on the bus.
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portal");
    ASSERT_TRUE(connection.registerVirtualObject("/org/freedesktop/portal/desktop", &portal));
    ASSERT_TRUE(connection.registerService("org.freedesktop.portal.Desktop"));

    QList<std::optional<Color>> answers;
    for (const uint response : {0, 1}) {
        portal.response = response;
        ColorSampler::shared().showSamplerWithSelectionHandler(&portal, [&](const auto& color) { answers << color; });
        // Each request waits for its own answer: response 0 needs one entry in the list, response
        // 1 needs two.
        ASSERT_TRUE(eventually([&] { return answers.size() > response; }));
    }
    EXPECT_THAT(answers, testing::ElementsAre(Color::rgb(0.2, 0.4, 0.6), std::nullopt));

    // Nothing comes back either where the portal picks no colours, but the log says why.
    const ExpectedLog why("The eye-dropper cannot pick a color: the desktop offers no color picking");
    portal.picksColors = false;
    ColorSampler::shared().showSamplerWithSelectionHandler(&portal, [&](const auto& color) { answers << color; });
    ASSERT_TRUE(eventually([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers.last(), std::nullopt);
    QDBusConnection::disconnectFromBus("portal");
}

} // namespace

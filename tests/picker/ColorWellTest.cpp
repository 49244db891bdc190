/*
 * Tests the colour well as the link between the picker and its host: which colours it accepts,
 * what it tells its owner, how it paints, and how the adapters pass its value to bindings. A
 * choice in the picker reaches the well through colorSelected() or colorsSelected(). The well
 * applies its own rules, stores what it accepts and then tells the owner, whose log the tests read
 * and empty with take(). The last tests destroy the well, its window or its delegate at awkward
 * moments, or leave the picker open when the application ends.
 */
#include "PickerTesting.h"

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/picker/CPBorderlessWindow.h>
#include <VelmoraKit/picker/ColorWellAdapters.h>
#include <VelmoraKit/picker/classic/CPColorPickerViewController.h>
#include <VelmoraKit/platform/core/NotificationCenter.h>

#include <QDataWidgetMapper>
#include <QStandardItemModel>

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAre;
using enum VMKGradientStyle;

namespace {

using ColorWell = PickerTest;

// Setting a value from code is not reported, so the log holds just what colorsSelected() caused. A
// changed colour is told first and the gradient after it; red sent to a red well brings the
// gradient alone. A true gradient leaves color() as it was, and one with a half clear colour is
// refused as a whole.
TEST_F(ColorWell, TakesWhatItsOptionsAllow)
{
    const Color faint = Color::rgb(0, 0, 1, 0.5);
    const struct {
        VMKGradient sent;
        QStringList heard;
        Color color;
    } cases[] = {
        {{{Qt::blue}}, {"#0000FF", "solid 0 #0000FF"}, Qt::blue},
        {{{Qt::red}}, {"solid 0 #FF0000"}, Qt::red},
        {{{Qt::blue, faint}}, {"#0000FF", "solid 0 #0000FF #0000FF7F"}, Qt::blue}, // solid, whatever else it carries
        {{{Qt::blue, Qt::green}, linear}, {"linear 0 #0000FF #00FF00"}, Qt::red},
        {{{Qt::blue, faint}, linear}, {}, Qt::red},
        {{{faint}}, {}, Qt::red},
    };
    for (const auto& [sent, heard, color] : cases) {
        well->setVmkGradient({});
        well->setColor(Qt::red);
        well->colorsSelected(sent);
        EXPECT_EQ(owner.take(), heard) << qPrintable(described(sent));
        EXPECT_EQ(well->color(), color) << qPrintable(described(sent));
    }

    // A new well takes transparent colours, unlike the fixture's. A wholly clear one still leaves
    // it without a gradient, while a half clear one is held as a gradient of one colour.
    VMKColorWell fresh;
    fresh.colorSelected(Color::clear());
    EXPECT_FALSE(fresh.vmkGradient());
    fresh.colorSelected(faint);
    EXPECT_EQ(fresh.vmkGradient(), VMKGradient{{faint}});

    // While a linear gradient is set, a single colour sent to the well does not reach color(),
    // which keeps the faint blue from before.
    fresh.setVmkGradient({{Qt::red, Qt::blue}, linear});
    fresh.colorSelected(Qt::green);
    EXPECT_EQ(fresh.color(), faint);
}

TEST_F(ColorWell, TakesAndGivesQColorsThroughQtsPropertyTools)
{
    EXPECT_TRUE(well->setProperty("color", QColor(Qt::red)));
    EXPECT_TRUE(isEqualToColor(well->color(), Qt::red));
    EXPECT_EQ(well->property("color").value<QColor>(), QColor(Qt::red));

    // A form over a model of QColors, as a host builds one.
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), QColor(Qt::green));
    model.setData(model.index(1, 0), QColor(Qt::blue));
    // The mapping names no property, so QDataWidgetMapper uses the widget's USER property. That
    // has to be the colour, and it has to convert to and from QColor, or the form would stay
    // unchanged.
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    mapper.addMapping(well, 0);
    mapper.toFirst();
    EXPECT_TRUE(isEqualToColor(well->color(), Qt::green));
    mapper.toNext();
    EXPECT_TRUE(isEqualToColor(well->color(), Qt::blue));

    // The mapper still stands on the second row, so submit() writes the yellow there.
    well->setColor(Qt::yellow);
    mapper.submit();
    EXPECT_EQ(model.data(model.index(1, 0)).value<QColor>(), QColor(Qt::yellow));
}

TEST_F(ColorWell, OpensAndClosesThePickerAndAnnouncesItsFirstChange)
{
    for (const QString& name : {kVMKColorPickerPopupWillShowNotification, kVMKColorPickerPopupDidCloseNotification,
                                kVMKColorPickerPopupWillChangeColorNotification}) {
        // Cuts 19 characters from the front and the 12 of "Notification" from the end, which
        // leaves names like "WillShow". The suffix shows which messages carry the picker as their
        // object; the one about the colour change does not.
        NotificationCenter::defaultCenter().addObserver(well, name, [&](const Notification& notification) {
            owner.hear(notification.name.mid(19).chopped(12) + (notification.object == &picker ? " by picker" : ""));
        });
    }
    well->setEnabled(false);
    click(well);
    EXPECT_FALSE(picker.isColorPickerShowing());

    well->setEnabled(true);
    // The well's wish reaches the popover at opening and is gone from the shared picker after
    // closing, so it does not carry over to whoever opens it next.
    well->setDisablePopoverCloseAnimation(true);
    click(well);
    EXPECT_FALSE(picker.pickerPopover()->animates());
    // 128 is hex 80, which turns red into #FF8000. WillChangeColor comes once, ahead of the first
    // change, and not again for the second. A second click on the well closes the picker.
    enter("gValue", "128");
    enter("gValue", "255");
    well->click();
    EXPECT_THAT(owner.take(),
                ElementsAre("WillShow by picker", "opened", "WillChangeColor", "#FF8000", "solid 0 #FF8000 #000000",
                            "#FFFF00", "solid 0 #FFFF00 #000000", "DidClose by picker"));
    EXPECT_FALSE(picker.disablePopoverCloseAnimation());
    EXPECT_EQ(well->toolTip(), "Color: #FFFF00");
}

// In the first case the preset equals the colour shown, in the second the well refuses the clear
// colour. Neither changes the well, yet the choice must close the picker and leave
// colorSwatchWasSelected() false again.
TEST_F(ColorWell, APresetClosesThePickerAtOnceAlsoWhenItSendsNoColour)
{
    const Color preset = CPColorPickerViewController::defaultSwatchColors().at(1);
    const struct {
        const char* kind;
        Color shown;
        QList<Color> overrides;
        int swatch;
    } cases[] = {
        {"equal colour", preset, {}, 1},
        {"refused colour", Qt::red, {Color::clear()}, 0},
    };
    for (const auto& [kind, shown, overrides, swatch] : cases) {
        well->setColor(shown);
        well->setCustomOverrideColors(overrides);
        click(well);
        ASSERT_TRUE(picker.isColorPickerShowing()) << kind;
        click(find<CPColorSwatchGrid>()->swatches().at(swatch));
        settle();
        EXPECT_FALSE(picker.isColorPickerShowing()) << kind;
        EXPECT_FALSE(well->colorSwatchWasSelected()) << kind;
        EXPECT_EQ(well->color(), shown) << kind;
    }
    EXPECT_EQ(well->accessibleName(), "Color well");
}

// MultipleValues stands for a selection without one common colour. Opening must not replace it
// with whatever colour the form starts on, so just "opened" is heard. The first entry by the user
// makes the value valid.
TEST_F(ColorWell, OpeningOnAMixedSelectionChangesNothing)
{
    well->setSupportsGradients(true);
    well->setUseAdvancedColorPicker(true);
    well->setColor(BindingSelectionMarker::MultipleValues);
    well->showColorPicker();
    EXPECT_THAT(owner.take(), ElementsAre("opened"));
    EXPECT_FALSE(well->colorIsValid());

    enter("hexField", "FF0000");
    EXPECT_THAT(owner.take(), ElementsAre("#FF0000", "solid 0 #FF0000"));
    EXPECT_TRUE(well->colorIsValid());
}

TEST_F(ColorWell, DrawsItsValueInEveryStyle)
{
    // Each style paints its colour in another place of a well of 60 by 60, so each has its own
    // point to sample; the ring, for one, is not tested at its centre.
    const std::pair<VMKColorWellDrawingStyle, QPoint> coloured[] = {
        {VMKColorWellDrawingStyleRing, {30, 14}},         {VMKColorWellDrawingStyleCircle, {30, 30}},
        {VMKColorWellDrawingStyleFilledSquare, {30, 30}}, {VMKColorWellDrawingStyleStrokedSquare, {30, 10}},
        {VMKColorWellDrawingStylePopup, {20, 30}},
    };
    well->resize(60, 60);
    const QColor ground = pixel(*well, {0, 0});
    for (const auto& [style, point] : coloured) {
        SCOPED_TRACE(style);
        well->setDrawingStyle(style);
        well->setColor(Qt::red);
        EXPECT_EQ(pixel(*well, point), Qt::red);
        well->setEnabled(false);
        // Pure red has no green in it, so a green above 20 shows that the disabled well is paler.
        EXPECT_GT(pixel(*well, point).green(), 20);
        well->setEnabled(true);
        // A fully clear red lets the checkerboard through. Either of its two shades may lie under
        // the point.
        well->setColor(Color::rgb(1, 0, 0, 0));
        EXPECT_THAT(pixel(*well, point), testing::AnyOf(looksLike(palette::surface_checkerboard_light()),
                                                        looksLike(palette::surface_checkerboard_dark())));
    }

    // A value outside the enum paints nothing in the middle, so the ground taken before is seen.
    // NoSelection is drawn as a grey even under this style.
    well->setDrawingStyle(VMKColorWellDrawingStyle(7));
    EXPECT_EQ(pixel(*well, {30, 30}), ground);
    well->setColor(BindingSelectionMarker::NoSelection);
    EXPECT_THAT(pixel(*well, {30, 30}), looksLike(Color::gray(2.0 / 3)));
}

// Steps run both ways: a choice in the well is written to its binding, and a value set on the
// binding shows in the well, here through its tip.
TEST_F(ColorWell, AdaptersKeepTheirBindingsInStep)
{
    const auto color = Binding<Color>::state(Qt::red);
    VMKColorWellAdapter solidWell(color, VMKColorWellDrawingStyleCircle, {}, false, false, "Fill");
    solidWell.colorSelected(Qt::green);
    EXPECT_EQ(color.get(), Color(Qt::green));
    color.set(Qt::blue);
    EXPECT_EQ(solidWell.toolTip(), "Fill: #0000FF");

    const auto gradient = Binding<VMKGradient>::state({{Qt::red}});
    VMKGradientColorWellAdapter gradientWell(gradient, VMKColorWellDrawingStylePopup);
    gradient.subscribe(well, [&](const VMKGradient& value) { owner.hear(described(value)); });
    // Blue replaces red, so the colour is written by itself first and the full solid value with
    // its angle second. The radial one is written once, as it does not touch the single colour.
    gradientWell.colorsSelected({{Qt::blue, Qt::green}, solid, 30});
    gradientWell.colorsSelected({{Qt::blue, Qt::green}, radial});
    EXPECT_THAT(owner.take(), ElementsAre("solid 0 #0000FF", "solid 30 #0000FF #00FF00", "radial 0 #0000FF #00FF00"));
}

// A host that tracks changes sees none until the user makes one, in either form.
TEST_F(ColorWell, AdaptersWriteNothingWhileAPickerOpens)
{
    const Color blue = Color::rgb8(0x0A, 0x78, 0xC8);
    const auto color = Binding<Color>::state(blue);
    const auto gradient = Binding<VMKGradient>::state({{blue}});
    color.subscribe(well, [&](const Color& value) { owner.hear(described(value)); });
    gradient.subscribe(well, [&](const VMKGradient& value) { owner.hear(described(value)); });
    VMKColorWellAdapter solidWell(color, VMKColorWellDrawingStyleCircle, {}, true, false, {}, window.get());
    VMKGradientColorWellAdapter gradientWell(gradient, VMKColorWellDrawingStylePopup, true, false, window.get());
    solidWell.show();
    gradientWell.show();
    EXPECT_EQ(described(gradientWell.color()), "#0A78C8");

    for (const bool advanced : {false, true}) {
        SCOPED_TRACE(advanced ? "advanced" : "classic");
        // The type is spelled out because the two addresses have different types, from which no
        // common element type can be deduced. With both forms this makes four openings, and none
        // may write to a binding.
        for (VMKColorWell* opened : std::initializer_list<VMKColorWell*>{&solidWell, &gradientWell}) {
            opened->setUseAdvancedColorPicker(advanced);
            opened->click();
            ASSERT_TRUE(picker.isColorPickerShowing());
            EXPECT_THAT(owner.take(), ElementsAre());
            picker.hideColorPicker();
        }
    }

    // The first choice of the user's is heard as such.
    gradientWell.setUseAdvancedColorPicker(false);
    // Green goes from 78 to 00, which gives #0A00C8. Again the colour is written first and the
    // whole gradient after it, with a second colour that the user did not enter.
    gradientWell.click();
    enter("gValue", "0");
    EXPECT_THAT(owner.take(), ElementsAre("solid 0 #0A00C8", "solid 0 #0A00C8 #043B62"));
}

// In a borderless window the usual way of closing is declined, so the popover stays until Escape
// is pressed in the window.
TEST_F(ColorWell, ABorderlessWindowHoldsThePickerOpenUntilEscape)
{
    CPBorderlessWindow borderless({100, 100, 200, 100});
    VMKColorWell inside(&borderless);
    show(borderless);
    inside.showColorPicker();
    picker.pickerPopover()->performClose();
    EXPECT_TRUE(picker.isColorPickerShowing());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, {});
    // The cast reaches event() through QObject, where it is public; QWidget declares it protected.
    // The call is virtual, so the window's own handling still runs.
    static_cast<QObject&>(borderless).event(&escape);
    EXPECT_FALSE(picker.isColorPickerShowing());
}

// What goes, and when; each for both forms.
enum class Victim { Well, Window, Delegate };
// The callbacks meant here are those of the delegate. With an event loop, pending events also run
// inside the callback, while the picker's own calls are still on the stack.
enum class Moment { WhileOpen, WhileSampling, WhileOpening, InACallback, InACallbackWithAnEventLoop };

// So that CTest names each case in words.
void PrintTo(Victim victim, std::ostream* out)
{
    *out << std::array{"well", "window", "delegate"}.at(size_t(victim));
}

// The texts are matched by position, so they must keep the order of the enumerators. A value
// without a text makes at() throw.
void PrintTo(Moment moment, std::ostream* out)
{
    *out << std::array{"while open", "while sampling", "while opening", "in a callback",
                       "in a callback with an event loop"}
                .at(size_t(moment));
}

// The parameters are whether the advanced form is used, what is destroyed, and when.
struct PickerLifetime : PickerTest, testing::WithParamInterface<std::tuple<bool, Victim, Moment>> {};

// The picker must let go of a well, a window or a delegate that vanishes under it. The check right
// after the destruction wants it closed, and the one after settling wants no popup left behind.
TEST_P(PickerLifetime, ClosesCleanly)
{
    const auto [advanced, victim, moment] = GetParam();
    auto delegate = std::make_unique<Recorder>();
    // Kept as one closure so that the same destruction can run from the test's body or from within
    // the delegate's callback.
    const auto destroy = [&, victim = victim, moment = moment] {
        if (victim == Victim::Well)
            delete well;
        else if (victim == Victim::Window)
            window.reset();
        else
            delegate.reset();
        if (moment == Moment::InACallbackWithAnEventLoop)
            settle();
    };
    well->setDelegate(delegate.get());
    well->setUseAdvancedColorPicker(advanced);
    well->setSupportsGradients(true);
    // Has to be in place before showing, so that the first callback of the opening sets it off.
    // The other callback cases arm it after the opening, or they would go off too early.
    if (moment == Moment::WhileOpening)
        delegate->afterwards = destroy;
    well->showColorPicker();

    if (moment == Moment::WhileSampling) {
        find<QAbstractButton>(advanced ? "eyeDropperButton" : "eyeDropperBtn")->click();
        destroy();
        settle();
        // Sampling must end with its victim, so that no late answer arrives for something that is
        // gone.
        EXPECT_FALSE(sampler.isSampling());
    } else if (moment == Moment::WhileOpen) {
        destroy();
    } else if (moment != Moment::WhileOpening) {
        delegate->afterwards = destroy;
        // QSlider holds the value to its maximum. The change reaches the delegate, and the
        // destruction runs inside that callback, before setValue() returns.
        find<QSlider>()->setValue(5000);
    }
    EXPECT_FALSE(picker.isColorPickerShowing());
    settle();
    EXPECT_FALSE(QApplication::activePopupWidget());
}

// Two forms, three victims and five moments make 30 cases. The generated names are plain indices
// from 0 to 29, and the PrintTo functions supply the words.
INSTANTIATE_TEST_SUITE_P(Each, PickerLifetime,
                         testing::Combine(testing::Bool(),
                                          testing::Values(Victim::Well, Victim::Window, Victim::Delegate),
                                          testing::Values(Moment::WhileOpen, Moment::WhileSampling,
                                                          Moment::WhileOpening, Moment::InACallback,
                                                          Moment::InACallbackWithAnEventLoop)),
                         [](const auto& info) { return std::to_string(info.index); });

// What matters happens after the test, when the application ends.
TEST(PickerAtExit, MayStillBeOpen)
{
    // Never deleted, so the well and the open picker outlive the test body and are still there
    // when the application shuts down.
    static auto* well = new VMKColorWell;
    show(*well);
    well->showColorPicker();
    EXPECT_TRUE(VMKColorPicker::sharedColorPicker().isColorPickerShowing());
}

} // namespace

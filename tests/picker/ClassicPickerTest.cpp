/*
 * Drives the classic colour form at three levels: the model by itself, the whole picker opened
 * beside a well, and single parts such as the square of saturation and brightness. Where a client
 * takes part, a step on the model or the widgets makes it log what it is told as short strings.
 * take() hands over that log and empties it, so a check covers what happened since the take()
 * before it. Both fixtures open first and act afterwards, and a second open() without closing
 * makes the form read the client's changed settings. The tests of the sampler, the square and the
 * colour lookup use neither client nor fixture.
 */
#include "PickerTesting.h"

#include <VelmoraKit/appearance/Archiving.h>
#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/ReelmarkLightTheme.h>
#include <VelmoraKit/appearance/themes/ReelmarkTheme.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/picker/classic/CPColorPickerViewController.h>
#include <VelmoraKit/picker/classic/ClassicColorModel_p.h>
#include <VelmoraKit/picker/parts/CPColorHueSlider.h>

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using enum VMKGradientStyle;
using Mode = ClassicColorModel::Mode;

namespace {

// Runs the model against the recording client without any widget. The client is the usage tracker
// too, so notes such as "Gradients: Solid Selected" land in the same log as the colours and their
// order can be checked.
struct ClassicModel : testing::Test {
    // The client's settings go in before model.open(), which starts from them. What opening logs
    // is dropped, so a test sees just its own steps. Passing std::nullopt starts the model on a
    // plain colour.
    void open(const std::optional<VMKGradient>& gradient)
    {
        client.gradient = gradient;
        client.takesGradients = true;
        model.client = &client;
        model.usageTracker = &client;
        model.open();
        client.take();
    }

    Recorder client;
    ClassicColorModel model;
};

// Steps that change nothing add no entry: the first red is already the colour at the start, and 0
// is the angle already held. The second colour and the angle outlive the way back to solid, so the
// last entry still carries 90 and #0000FF.
TEST_F(ClassicModel, GoesFromSolidToGradientAndBack)
{
    open(std::nullopt);
    model.updateCurrentColor(Qt::red);
    model.updateCurrentColor(Color::rgb8(255, 3, 0));
    model.chooseGradient(true);
    model.updateColorPickerMode(Mode::LastColor);
    model.chooseSwatch(Qt::blue);
    model.chooseAngle(0);
    model.chooseAngle(90);
    model.chooseStyle(radial);
    model.chooseGradient(false);
    EXPECT_THAT(client.take(),
                ElementsAre("solid 0 #FF0300 #000000", "Gradients: Gradient Selected", "linear 0 #FF0300 #000000",
                            "linear 0 #FF0300 #0000FF", "linear 90 #FF0300 #0000FF", "radial 90 #FF0300 #0000FF",
                            "Gradients: Solid Selected", "solid 90 #FF0300 #0000FF"));
}

// The last colour is the third here, not the second: white takes the place of blue, and the green
// in the middle stays as it was.
TEST_F(ClassicModel, EditsTheLastOfManyColours)
{
    open(VMKGradient{{Qt::red, Qt::green, Qt::blue}, linear});
    model.updateColorPickerMode(Mode::LastColor);
    model.updateCurrentColor(Qt::white);
    EXPECT_THAT(client.take(), ElementsAre("linear 0 #FF0000 #00FF00 #FFFFFF"));
}

// Choosing a style sends the whole gradient, so the angle that came in with open() shows up in the
// entry. NaN and infinity both come out as 0 there.
TEST_F(ClassicModel, AnAngleThatIsNoNumberBecomesZero)
{
    for (const double angle : {double(NAN), double(INFINITY)}) {
        open(VMKGradient{{Qt::red, Qt::blue}, linear, angle});
        model.chooseStyle(radial);
        EXPECT_THAT(client.take(), ElementsAre("radial 0 #FF0000 #0000FF"));
    }
}

// A clear colour picked for the last place turns the model to solid and lands in the first place,
// while blue stays second. Going back to a gradient puts white where the clear colour stood, so
// #00000000 becomes #FFFFFF.
TEST_F(ClassicModel, AClearColourNeverStaysInAGradient)
{
    open(VMKGradient{{Qt::red, Qt::blue}, linear});
    model.updateColorPickerMode(Mode::LastColor);
    model.chooseSwatch(Color::clear());
    EXPECT_EQ(model.colorPickerMode(), Mode::Solid);
    model.updateColorPickerMode(Mode::FirstColor);
    EXPECT_THAT(client.take(), ElementsAre("solid 0 #00000000 #0000FF", "linear 0 #FFFFFF #0000FF"));
}

// Opens the real picker beside the well but hands it the recording client directly, so the well's
// own rules about which colours it takes play no part.
struct ClassicPicker : PickerTest {
    // Settles before it returns, so that the form has handled its pending events when a test
    // reaches for its parts. It may be called again while the picker shows.
    CPColorPickerViewController* open()
    {
        picker.showColorPickerRelativeToView(well, RectEdge::MinY, &client);
        settle();
        return picker.colorPickerViewController();
    }

    // Both helpers look their widget up anew at each call, so a test may use them across a
    // reopening without holding a pointer from the earlier form.
    static CPColorSwatch* preset(int index) { return find<CPColorSwatchGrid>()->swatches().at(index); }
    static QString text(const QString& field) { return find<QLineEdit>(field)->text(); }
};

// The colour fields take decimal numbers while the log is in hex: 9 ends as 09 and 10 as 0A. The
// second click on the same preset adds neither another "swatch" nor another "#F8AD00" to the log.
TEST_F(ClassicPicker, TalksToAPlainClientInOrder)
{
    open();
    click(preset(2));
    enter("bValue", "9");
    click(preset(2));
    enter("bValue", "10");
    picker.hideColorPicker();
    EXPECT_THAT(client.take(), ElementsAre("initial", "will show", "swatch", "#F8AD00", "preset 2", "#F8AD09",
                                           "preset 2", "#F8AD0A", "will close"));
}

// Compares the pixel drawn at a point with the colour the form holds after a click there, so
// painting and picking must share one mapping. The ratios cover whole and fractional scaling.
TEST_F(ClassicPicker, TheSquareShowsTheColourThatAClickPicks)
{
    client.color = Color::hsb(0.6, 1, 1);
    const CPColorPickerViewController* form = open();
    auto* square = find<CPColorSelectionView>();
    for (const double ratio : {1.0, 1.5, 2.0}) {
        for (const QPoint point : {QPoint(20, 30), QPoint(150, 100), QPoint(80, 4)}) {
            // Parks the cursor near the left edge before the picture is taken. Left where the last
            // round clicked, it could be drawn over a point that is sampled next.
            click(square, {2, 124});
            QImage picture(square->size() * ratio, QImage::Format_RGB32);
            picture.setDevicePixelRatio(ratio);
            square->render(&picture);
            click(square, point);
            // The picture has size times ratio pixels, so a point of the widget is scaled before
            // it is looked up: (20, 30) is pixel (30, 45) at 1.5.
            EXPECT_THAT(picture.pixelColor(point * ratio), looksLike(form->currentColor(), 0.7)) << ratio;
        }
    }

    // QTest presses at the centre when it gets no position. The release far beyond the top right
    // corner is held to that corner, which is full saturation and brightness, so the colour is the
    // client's own again.
    QTest::mousePress(square, Qt::LeftButton);
    QTest::mouseRelease(square, Qt::LeftButton, {}, {900, -50});
    EXPECT_THAT(form->currentColor(), looksLike(client.color, 0.1));
}

// The saturation of 0.5 and the brightness of 1 must survive both ways of turning the hue. A click
// close to the slider's top gives hue 1, which is the same red as hue 0 but the other end of the
// range.
TEST_F(ClassicPicker, SliderAndWheelChangeOnlyTheHueWhichOutlastsAGrey)
{
    client.color = Color::hsb(0.5, 0.5, 1);
    const CPColorPickerViewController* form = open();
    auto* slider = find<CPColorHueSlider>();
    click(slider, {13, 1});
    EXPECT_THAT(form->currentColor(), looksLike(Color::hsb(1, 0.5, 1), 0.01));

    // An angle delta of 120 is one notch of a common wheel, so -1200 is ten notches. They lower
    // the hue by 30/255, which is 3/255 a notch, from 1 to about 0.882.
    QWheelEvent wheel({}, {}, {}, {0, -1200}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(find<CPColorSelectionView>(), &wheel);
    EXPECT_THAT(form->currentColor(), looksLike(Color::hsb(1 - 30.0 / 255, 0.5, 1), 0.1));
    // The slider still stands at 0.882 after this preset, since a grey has no hue of its own.
    // Without that, a user who passes through a grey would lose the hue chosen before.
    click(preset(0));
    EXPECT_NEAR(slider->doubleValue(), 1 - 30.0 / 255, 0.001);
}

// Starts from red. Up at 255 and Down at 0 are at the ends of the range and send nothing, while Up
// on blue goes from 0 to 1 and gives #FF0001. Then 999 is held to 255, which gives #FFFF01.
TEST_F(ClassicPicker, FieldsForgiveJunkAndStayInRange)
{
    open();
    client.take();
    QTest::keyClick(find("rValue"), Qt::Key_Up);
    QTest::keyClick(find("gValue"), Qt::Key_Down);
    QTest::keyClick(find("bValue"), Qt::Key_Up);
    EXPECT_EQ(text("rValue") + ' ' + text("gValue"), "255 0");
    enter("gValue", "999");
    // The beeps are set to zero just before the entry under test, so that the count below belongs
    // to it alone.
    workspace().beeps = 0;
    enter("rValue", "junk"); // gives back what the field showed, and sends nothing
    EXPECT_EQ(text("rValue"), "255");
    EXPECT_EQ(workspace().beeps, 1);
    EXPECT_THAT(client.take(), ElementsAre("#FF0001", "#FFFF01"));

    // The hex field takes only what makes a code, and beeps at the rest.
    click(find("toggleValueViewBtn"));
    // Refused characters beep one by one as they are typed. Of "#12345678" the 7 and the 8 are too
    // many, hence 2 beeps, and no letter of "junk" is a hex digit, hence 4. The short "#FFF" stays
    // as typed in the field but is sent as #FFFFFF.
    const struct {
        const char* typed;
        const char* shown;
        int beeps;
        QStringList sent;
    } entries[] = {
        {"fff", "#FFF", 0, {"#FFFFFF"}},
        {"#12345678", "#123456", 2, {"#123456"}},
        {"junk", "#123456", 4, {}},
    };
    for (const auto& [typed, shown, beeps, sent] : entries) {
        workspace().beeps = 0;
        enter("hexValue", typed);
        EXPECT_EQ(text("hexValue"), shown) << typed;
        EXPECT_EQ(workspace().beeps, beeps) << typed;
        EXPECT_EQ(client.take(), sent) << typed;
    }
    // A pasted text is judged too, not just typed keys. "GG12" leaves no trace, not even its valid
    // 12: the field shows the old code after Return and nothing is sent.
    QGuiApplication::clipboard()->setText("GG12");
    find<QLineEdit>("hexValue")->selectAll();
    QTest::keyClick(find("hexValue"), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(find("hexValue"), Qt::Key_Return);
    EXPECT_EQ(text("hexValue"), "#123456");
    EXPECT_THAT(client.take(), ElementsAre());

    // The hex view chosen above outlives the form: the next one, opened after
    // uninitializeColorPickerWindow(), comes up in state 1 without another click on the toggle.
    picker.uninitializeColorPickerWindow();
    EXPECT_EQ(open()->colorValueDisplayState(), 1);
}

// No Return is pressed, so the 9 is still an unfinished entry when the picker goes. The log is
// emptied after the typing, so #FF0900 can come just from the closing: performClose() commits the
// entry, hideColorPicker() drops it.
TEST_F(ClassicPicker, AnEntryIsCommittedByClickingAwayAndDroppedByHiding)
{
    for (const bool clicksAway : {true, false}) {
        open();
        auto* field = find<QLineEdit>("gValue");
        field->setFocus();
        QTest::keyClicks(field, "9");
        client.take();
        if (clicksAway)
            picker.pickerPopover()->performClose();
        else
            picker.hideColorPicker();
        EXPECT_EQ(client.take().contains("#FF0900"), clicksAway);
    }
}

// The form is 275 high for a client of plain colours. One that takes gradients adds 30 to the
// popover, which makes 305, and choosing a gradient turns that 30 into 100, which makes 375, all
// without closing in between.
TEST_F(ClassicPicker, GrowsForGradients)
{
    const QWidget* form = open();
    EXPECT_EQ(form->height(), 245 + 30);
    client.takesGradients = true;
    open();
    EXPECT_EQ(picker.pickerPopover()->contentSize().height(), 30 + 245 + 30);

    client.take();
    QTest::keyClick(find("colorOptionDropdown"), Qt::Key_Down);
    EXPECT_EQ(picker.pickerPopover()->contentSize().height(), 100 + 245 + 30);
    // The fields now show the second colour, which is black, so red reads 0.
    click(find("secondaryColorButton"));
    EXPECT_EQ(text("rValue"), "0");
    // The angle is 0 already, so Down has nowhere to go and adds no entry. Entering 45 moves the
    // slider along with the field.
    QTest::keyClick(find("angleField"), Qt::Key_Down);
    enter("angleField", "45");
    EXPECT_EQ(find<QSlider>("angleControl")->value(), 45);
    // A radial gradient hides the angle's controls but keeps the angle, so the entry still says
    // 45.
    click(find("radialButton"));
    EXPECT_FALSE(form->findChild<QWidget*>("gradientAngleView")->isVisible());
    EXPECT_THAT(client.take(),
                ElementsAre("linear 0 #FF0000 #000000", "linear 45 #FF0000 #000000", "radial 45 #FF0000 #000000"));
}

// The client's overrides come before the stored swatches, and both come before the built-in ones.
// They are read at each opening, so the same picker shows three different sets here.
TEST_F(ClassicPicker, PresetsComeFromTheStoreAndTheClientOfTheMoment)
{
    // The second entry cannot be unarchived. It costs a logged error and just its own place, which
    // falls back to the built-in 0x94B2C0, while the cyan beside it is kept.
    const QVariantList stored{*archivedDataWithObject(Color(Qt::cyan)), QByteArray("junk")};
    defaults.setValue(VMC_COLOR_PICKER_PREFERENCES_DICT, QVariantMap{{CP_KEY_SWATCH_COLORS, stored}});
    const ExpectedLog log("Error unarchiving color swatch: ");
    client.overrides = {Color::clear(), Qt::blue, Qt::green};
    client.takesTransparency = true;
    open();
    client.take();
    click(preset(0));
    EXPECT_THAT(client.take(), ElementsAre("swatch", "#00000000"));

    // With a gradient open, the place that held the clear override has no colour, and the
    // transparent look is found on swatch 11 instead.
    client.takesGradients = true;
    client.gradient = {{Qt::red, Qt::blue}, linear};
    open();
    EXPECT_FALSE(preset(0)->swatchColor());
    EXPECT_TRUE(preset(11)->drawAsTransparent());

    client.overrides = {};
    open();
    EXPECT_EQ(preset(0)->swatchColor(), Color(Qt::cyan));
    EXPECT_EQ(preset(1)->swatchColor(), colorFromHexInt(0x94B2C0));
}

// The colour at hand is red, so the first click on the add button puts it after green and blue,
// and the second finds it there and adds nothing.
TEST_F(ClassicPicker, MyColorsAreAddedOnceDeletedAndPicked)
{
    ColorPickerStore store(&defaults);
    store.setSavedColors({Qt::green, Qt::blue});
    open();
    const CPColorSaveGrid* grid = find<CPColorSaveGrid>();
    click(grid->addButton());
    click(grid->addButton());
    EXPECT_THAT(store.savedColors(), ElementsAre(Qt::green, Qt::blue, Qt::red));

    // The same event goes to a preset and then to a saved colour. Just the saved one answers with
    // a menu, as presets cannot be deleted.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, {}, {});
    QApplication::sendEvent(preset(0), &rightClick);
    EXPECT_FALSE(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QApplication::sendEvent(grid->colorSwatches().first(), &rightClick);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    // A click without a position hits the middle of the menu, where its deletion is. Green was
    // first, so blue moves up and is what the next click picks.
    click(menu);
    EXPECT_THAT(store.savedColors(), ElementsAre(Qt::blue, Qt::red));

    client.take();
    // The swatches are asked for again, since the deletion changed the list. Picking a saved
    // colour also closes the picker, unlike a preset clicked for this same client.
    click(grid->colorSwatches().first());
    EXPECT_THAT(client.take(), ElementsAre("swatch", "#0000FF", "will close"));
}

// With 39 colours the part below the 245 grows from 30 to 65 and the rest has to scroll. The add
// button starts wholly out of sight, and a click at the bottom end of the scroll bar must bring
// all of it into view.
TEST_F(ClassicPicker, ManySavedColoursScroll)
{
    ColorPickerStore(&defaults).setSavedColors(QList<Color>(39, Qt::blue));
    EXPECT_EQ(open()->height(), 245 + 65);
    const VMKButton* add = find<CPColorSaveGrid>()->addButton();
    EXPECT_TRUE(add->visibleRegion().isEmpty());
    QScrollBar* bar = find<QScrollArea>()->verticalScrollBar();
    click(bar, {4, bar->height() - 1});
    EXPECT_EQ(add->visibleRegion(), add->rect());
}

// First the picker steps aside as soon as sampling starts, and the colour still reaches the client
// though nothing shows any more. Then it stays open during sampling, and a cancelled pick sends no
// colour but closes it all the same.
TEST_F(ClassicPicker, TheEyeDropperDeliversAfterSteppingAsideAndAlwaysEndsThePicker)
{
    picker.setHidesDuringEyedropper(true);
    open();
    click(find("eyeDropperBtn"));
    EXPECT_FALSE(picker.isColorPickerShowing());
    client.take();
    sampler.answer(Qt::cyan);
    EXPECT_THAT(client.take(), ElementsAre("#00FFFF"));

    picker.setHidesDuringEyedropper(false);
    open();
    click(find("eyeDropperBtn"));
    client.take();
    sampler.answer(std::nullopt);
    EXPECT_THAT(client.take(), ElementsAre("will close"));
}

// The client of the first opening must hear neither the showing nor the hiding of the form that
// the well opens afterwards. What its own closing logged is dropped first.
TEST_F(ClassicPicker, SaysNothingWhileTheAdvancedFormShows)
{
    open();
    picker.pickerPopover()->close();
    client.take();
    well->setUseAdvancedColorPicker(true);
    well->showColorPicker();
    picker.hideColorPicker();
    EXPECT_THAT(client.take(), IsEmpty());
}

// An open picker keeps the look of its balloon while the desktop turns light or dark, its content too; the next
// one opens in the new look.
TEST_F(ClassicPicker, DrawsItsContentInTheLookOfItsBalloon)
{
    // Changes the application's look and the theme together, as the two are separate settings, and
    // settles so that widgets have reacted before they are checked.
    const auto turn = [](Appearance look) {
        setApplicationAppearance(look);
        VMKThemeManager::sharedInstance().setCurrentTheme(look == Appearance::Dark ? VMKThemeManager::darkTheme()
                                                                                   : VMKThemeManager::lightTheme());
        settle();
    };
    const auto checkLook = [](const QWidget* form, Appearance look) {
        const VMKThemeManager::Theme theme =
            look == Appearance::Dark ? VMKThemeManager::darkTheme() : VMKThemeManager::lightTheme();
        EXPECT_EQ(effectiveAppearance(form), look);
        EXPECT_EQ(find<VMKButton>("toggleValueViewBtn")->backgroundColor(), std::optional(theme->controlColor()));
        EXPECT_EQ(find<VMKButton>("eyeDropperBtn")->backgroundColor(), std::optional(theme->controlColor()));
        const Color ground = palette::surface_low().resolved(look);
        // Hidden labels and those that fill their own background are left out, because they are
        // not read against this ground. 4.5 is the contrast that WCAG asks of normal text at level
        // AA.
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->autoFillBackground()) {
                EXPECT_GE(contrastRatio(label->palette().color(QPalette::WindowText), ground), 4.5)
                    << qPrintable(label->text());
            }
        }
    };
    // Both directions are tried, as a form that simply had one fixed look would pass in one of
    // them. The open form is checked before and after the turn, and the form opened next must have
    // the new look.
    for (const auto& [from, to] :
         {std::pair{Appearance::Light, Appearance::Dark}, {Appearance::Dark, Appearance::Light}}) {
        turn(from);
        const QWidget* form = open();
        checkLook(form, from);
        turn(to);
        checkLook(form, from);
        picker.hideColorPicker();
        checkLook(open(), to);
        picker.hideColorPicker();
    }
    turn(Appearance::Light);
}

// Where the desktop offers no colour picking, both forms say so at their eye-dropper. The classic one hides after a
// try, as after any.
TEST_F(ClassicPicker, AnEyeDropperSaysWhereTheDesktopCannotPick)
{
    const QString why = "This desktop offers no picking of colors from the display";
    open();
    // At the first opening nothing has failed yet, so the button is enabled with its usual tip.
    // The sampler is switched to failing just before it answers, so the picker can learn of it
    // from this try alone.
    auto* eyeDropper = find<VMKButton>("eyeDropperBtn");
    EXPECT_TRUE(eyeDropper->isEnabled());
    EXPECT_EQ(eyeDropper->toolTip(), "Select a color from your display");
    click(eyeDropper);
    ASSERT_TRUE(sampler.isSampling());
    sampler.samples = false;
    sampler.answer(std::nullopt);
    settle();
    EXPECT_FALSE(picker.isColorPickerShowing());

    // From now on both forms open with the button disabled and the reason as its tip. The
    // accessible name keeps saying what the button is for.
    for (const bool advanced : {false, true}) {
        picker.setUseAdvancedColorPicker(advanced);
        open();
        const QWidget* opened = find(advanced ? "eyeDropperButton" : "eyeDropperBtn");
        EXPECT_FALSE(opened->isEnabled());
        EXPECT_EQ(opened->toolTip(), why);
        EXPECT_EQ(opened->accessibleName(), "Select a color from your display");
        picker.hideColorPicker();
    }
}

// The hue slider keeps its light look under a dark theme; only the Reelmark theme rings its knob in white.
TEST_F(ClassicPicker, RingsTheHueKnobInBlackSaveUnderTheReelmarkTheme)
{
    const std::pair<VMKThemeManager::Theme, bool> cases[] = {
        {VMKThemeManager::lightTheme(), false},
        {VMKThemeManager::darkTheme(), false},
        {std::make_shared<ReelmarkLightTheme>(), false},
        {std::make_shared<ReelmarkTheme>(), true},
    };
    for (const auto& [theme, white] : cases) {
        setApplicationAppearance(theme->popoverAppearance());
        VMKThemeManager::sharedInstance().setCurrentTheme(theme);
        open();
        auto* slider = find<CPColorHueSlider>();
        // The knob's place is asked of the slider's cell, and the pixel is taken on its middle
        // line one below its top, where the ring runs. A lightness above 128 counts as white.
        const QRectF knob = slider->cell().knobRect(slider->rect(), Qt::Vertical, slider->doubleValue());
        const QPoint ring(int(knob.center().x()), int(knob.top()) + 1);
        EXPECT_EQ(pixel(*slider, ring).lightness() > 128, white) << qPrintable(theme->themeKey());
        picker.hideColorPicker();
        settle();
    }
}

// Uses the shared sampler itself and expects a run without a session bus. The answer may come
// later than the call, hence the wait, and it must come exactly once, as std::nullopt, so that a
// caller is not left waiting.
TEST(ColorSampler, CancelsWhereTheDesktopCannotSample)
{
    const ExpectedLog why("The eye-dropper cannot pick a color: the desktop offers no color picking (No session bus)");
    QObject receiver;
    QList<std::optional<Color>> answers;
    ColorSampler::shared().showSamplerWithSelectionHandler(&receiver, [&](const auto& color) { answers << color; });
    ASSERT_TRUE(eventually([&] { return !answers.isEmpty(); }));
    EXPECT_THAT(answers, ElementsAre(std::nullopt));
}

// Points run from 0 to 229 and from 0 to 119 in a square of 230 by 120, with y upward. Points
// beyond are held to the nearest edge, and a NaN becomes 0 on its own axis while the other axis is
// kept.
TEST(ColorSelectionView, KeepsItsCursorWithinTheSquare)
{
    CPColorSelectionView square;
    square.resize(230, 120);
    const QPointF topRight(229, 119);
    const std::pair<QPointF, QPointF> cases[] = {
        {{230, 120}, topRight}, // one point past the edge
        {{1e9, -1e9}, {229, 0}},
        {{NAN, 60}, {0, 60}},
    };
    for (const auto& [set, kept] : cases) {
        square.setSelectionPoint(set);
        EXPECT_EQ(square.selectionPoint(), kept) << testing::PrintToString(set);
    }

    square.setSelectionPointForCurrentColor(Color::hsb(0.6, 1, 1));
    EXPECT_EQ(square.selectionPoint(), topRight);
    // The cursor goes back to the origin so that the click has to move it. The click lies one
    // beyond the right edge and one above the top, in the widget's downward y.
    square.setSelectionPoint({});
    QTest::mouseClick(&square, Qt::LeftButton, {}, {230, -1});
    EXPECT_EQ(square.selectionPoint(), topRight);
    // Full saturation needs division by 229, the last point, not by the width: 229/230 would stop
    // short at about 0.996.
    const Color picked = square.currentColorForHue(0.6);
    EXPECT_DOUBLE_EQ(picked.saturation(), 1);
    EXPECT_DOUBLE_EQ(picked.brightness(), 1);
}

// As the release of the click that opened its balloon, or a drag begun elsewhere, reaches it.
TEST(ColorSelectionView, PicksNothingForAPressElsewhere)
{
    CPColorSelectionView square;
    square.resize(230, 120);
    square.setSelectionPoint({});
    QTest::mouseMove(&square, {100, 20});
    // Made by hand because it has to claim a held left button although the square never got the
    // press.
    QMouseEvent drag(QEvent::MouseMove, QPointF(100, 20), square.mapToGlobal(QPointF(100, 20)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&square, &drag);
    QTest::mouseRelease(&square, Qt::LeftButton, {}, {100, 20});
    EXPECT_EQ(square.selectionPoint(), QPointF());

    // With a press of its own the square follows up to the release. Widget y 20 is 119 - 20 = 99
    // when counted upward.
    QTest::mousePress(&square, Qt::LeftButton, {}, {100, 20});
    QTest::mouseRelease(&square, Qt::LeftButton, {}, {120, 20});
    EXPECT_EQ(square.selectionPoint(), QPointF(120, 99));
}

// What the square tells its delegate.
struct PointsTold : CPColorSelectionViewDelegate {
    QList<QPointF> points;
    void selectionPointChanged(const QPointF& point) override { points << point; }
};

// Tab reaches it, and its arrows move the cursor, y upward, each move told as a drag's would be.
TEST(ColorSelectionView, TakesTabAndMovesItsCursorWithTheArrows)
{
    PointsTold delegate;
    CPColorSelectionView square;
    square.resize(230, 120);
    square.setDelegate(&delegate);
    EXPECT_TRUE(square.focusPolicy() & Qt::TabFocus);
    square.setSelectionPoint({100, 50});
    // A plain arrow moves by 1 and one with Shift by 10, each from where the last left off: 101 -
    // 10 = 91 and 51 - 10 = 41.
    const std::pair<QKeyCombination, QPointF> cases[] = {
        {Qt::Key_Right, {101, 50}},
        {Qt::Key_Up, {101, 51}},
        {Qt::ShiftModifier | Qt::Key_Left, {91, 51}},
        {Qt::ShiftModifier | Qt::Key_Down, {91, 41}},
    };
    for (const auto& [key, point] : cases) {
        QTest::keyClick(&square, key.key(), key.keyboardModifiers());
        EXPECT_EQ(square.selectionPoint(), point);
    }
    // Four keys, four messages: setting the point from code told the delegate nothing.
    EXPECT_EQ(delegate.points.size(), 4);
    square.setSelectionPoint({229, 0});
    QTest::keyClick(&square, Qt::Key_Right);
    QTest::keyClick(&square, Qt::Key_Down);
    EXPECT_EQ(square.selectionPoint(), QPointF(229, 0));
}

// A reader speaks one number of a control: the saturation after Left or Right, the brightness after Up or Down, in
// percent. Setting it moves the point along that axis, told as the arrows' moves are.
TEST(ColorSelectionView, IsReadAsTheAxisThatTheArrowsLastMoved)
{
    PointsTold delegate;
    CPColorSelectionView square;
    // With 201 by 101 points the axes span 200 and 100 steps, which gives round percentages: x 100
    // is 50, x 101 is 50.5 and y 26 is 26.
    square.resize(201, 101);
    square.setDelegate(&delegate);
    square.setSelectionPoint({100, 25});
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(&square)->valueInterface();
    ASSERT_TRUE(value);
    EXPECT_EQ(value->minimumStepSize().toDouble(), 0.1);
    // Before an arrow is used the saturation is read: 50, not the 25 of the brightness.
    EXPECT_EQ(value->currentValue().toDouble(), 50);
    QTest::keyClick(&square, Qt::Key_Right);
    EXPECT_EQ(value->currentValue().toDouble(), 50.5);
    QTest::keyClick(&square, Qt::Key_Up);
    EXPECT_EQ(value->currentValue().toDouble(), 26);
    // Up came last, so the value goes to the brightness and x stays at 101. A huge value is held
    // to 100 percent.
    value->setCurrentValue(75);
    EXPECT_EQ(square.selectionPoint(), QPointF(101, 75));
    EXPECT_EQ(delegate.points.last(), QPointF(101, 75));
    value->setCurrentValue(1e300);
    EXPECT_EQ(square.selectionPoint(), QPointF(101, 100));
}

TEST(ColorSelectionView, RoundsEachCornerAndLeavesTheRestOfThePlane)
{
    CPColorSelectionView square;
    square.resize(230, 120);
    // Without a border the outermost pixels show the plane itself. The cursor waits at the bottom
    // left, clear of the middles that are sampled.
    square.setBordered(false);
    square.setBackgroundImageWithCurrentColor(Color::hsb(0, 1, 1), 0);
    square.setSelectionPoint({});
    for (const double radius : {8.0, 1e9}) {
        square.setCornerRadius(radius);
        for (const double ratio : {1.0, 2.0}) {
            QImage picture(square.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            // Leaves out DrawWindowBackground, so pixels that the square does not paint keep the
            // transparent fill and can be told from painted ones.
            square.render(&picture, {}, {}, QWidget::DrawChildren);
            const QRect pixels = picture.rect();
            const QPoint middle = pixels.center();
            for (const QPoint corner : {pixels.topLeft(), pixels.topRight(), pixels.bottomLeft(), pixels.bottomRight()})
                EXPECT_EQ(qAlpha(picture.pixel(corner)), 0) << radius << ' ' << ratio;
            EXPECT_EQ(qAlpha(picture.pixel(middle)), 255) << radius << ' ' << ratio;
            // A radius far larger than the square may curve through the middles of the edges, so
            // they are checked for the small radius alone.
            if (radius > 100)
                continue;
            for (const QPoint whole : {QPoint(middle.x(), 0), QPoint(middle.x(), pixels.bottom()),
                                       QPoint(0, middle.y()), QPoint(pixels.right(), middle.y())})
                EXPECT_EQ(qAlpha(picture.pixel(whole)), 255) << ratio;
            // Half way along the top, the plane is half saturated.
            EXPECT_THAT(picture.pixelColor(middle.x(), 0), looksLike(Color::hsb(0, 0.5, 1))) << ratio;
        }
    }
}

// The row is red, a grey edge pixel, then white. At 1.9 the position falls in pixel 1, and the
// grey there gives way to the red beside it; rounding to 2 would have found white. A position
// outside the picture gives an empty Color.
TEST(ClassicPickerUtilities, FindsTheColourBesideAnAntialiasedEdge)
{
    QImage row(4, 1, QImage::Format_RGB32);
    row.fill(Qt::white);
    row.setPixelColor(0, 0, Qt::red);
    row.setPixelColor(1, 0, Qt::gray);
    const auto colorAt = [&](double x) { return CPColorPickerViewController::getNonAliasedColor(row, {x, 0}); };
    EXPECT_EQ(colorAt(0), Color(Qt::red));
    EXPECT_EQ(colorAt(1.9), Color(Qt::red));
    EXPECT_EQ(colorAt(2), Color(Qt::white));
    EXPECT_EQ(colorAt(9), Color());
}

} // namespace

// A gradient is chosen first so that the angle's controls are on show and checked too. Pure green
// has a hue of a third of the circle, hence 120°. Other controls may speak as well, so the two
// values are looked for among the rest.
TEST_F(ClassicPicker, EveryControlHasANameAndSpeaksInItsUnit)
{
    client.color = Qt::green;
    client.takesGradients = true;
    QWidget* form = open();
    QTest::keyClick(find("colorOptionDropdown"), Qt::Key_Down);
    enter("angleField", "45");
    EXPECT_THAT(namelessControls(form->window()), IsEmpty());
    EXPECT_THAT(spokenValues(form->window()), IsSupersetOf({"Angle: 45°", "Hue: 120°"}));
}

/*
 * Drives the models behind the colour picker without any widgets and compares the texts of what
 * they report. SingleColorModel is tested with the fixture as its own delegate, and
 * AdvancedColorPickerModel with a Recorder in both client roles, whose take() hands over the
 * reports so far and clears them. Most expectations list every report in order, so an extra or a
 * repeated one fails as surely as a missing one. Saved lists pass through a UserDefaults that
 * outlives each model, which lets a reopened model read what an earlier one stored.
 */
#include "PickerTesting.h"

#include <VelmoraKit/picker/advanced/AdvancedColorPickerModel_p.h>

using namespace vmk;
using namespace vmk::test;
using testing::ElementsAre;
using testing::IsEmpty;
using enum VMKGradientStyle;

namespace {

struct SingleColor : testing::Test, SingleColorDelegate {
    void colorSelected(const Color& color, std::optional<qsizetype>) override { heard << described(color); }

    // Declared before the model, so it exists for as long as the model can report to it.
    QStringList heard;
    SingleColorModel model{Qt::red, this, std::nullopt};
};

TEST_F(SingleColor, EveryWholeValueReadsBackAsItself)
{
    model.supportsTransparency = true;
    for (int value = 0; value <= 255; ++value) {
        model.setGreen(value);
        // The remainder keeps the opacity within 0 to 100 percent: 100 stays 100, 101 becomes 0
        // and 255 becomes 53.
        model.setAlpha(value % 101);
        EXPECT_EQ(model.green(), value);
        EXPECT_EQ(model.alpha(), value % 101);
    }
    // 99.9 percent is cut, not rounded, so 100 stands only for a fully opaque colour.
    model.setColor(Color::rgb(0, 0, 0, 0.999));
    EXPECT_EQ(model.alpha(), 99);
}

TEST_F(SingleColor, ReportsEachDistinctColourOnce)
{
    // The model starts out red, so this changes nothing and is not reported.
    model.setRed(255);
    model.setRed(200);
    // Of the steps to 200.3 and 200.6 only one is heard, as #C90000, since steps that leave the
    // text of the colour unchanged stay silent.
    model.setColor(Color::rgb(200.3 / 255, 0, 0));
    model.setColor(Color::rgb(200.6 / 255, 0, 0)); // small steps add up
    // With transparency off the last two digits are dropped and the green is taken.
    model.setHexString("#00FF0080");
    model.setColor(Color::gray(0.2));
    EXPECT_THAT(heard, ElementsAre("#C80000", "#C90000", "#00FF00", "#333333"));
    EXPECT_EQ(model.hexString(), "#333333");
    EXPECT_EQ(model.blue(), 51);
}

// Each of these components lies where a byte of the hex text and the channel × 255 part ways.
const Color offTheGrid[] = {Color::rgb(0.882, 0.685, 0.6345), Color::rgb(0.571, 0.3755, 0.3285)};

TEST_F(SingleColor, TheChannelsAreTheBytesOfTheHexTextAndTheOpacityLeavesTheColour)
{
    model.supportsTransparency = true;
    for (const Color& color : offTheGrid) {
        model.setColor(color);
        const QString channels = QString::asprintf("#%02X%02X%02X", model.red(), model.green(), model.blue());
        EXPECT_EQ(channels, model.hexString());
        // Going to 99 percent and back must return the exact colour. Rebuilding it from its bytes
        // would not: 0.571 shows as 92, which is 146, and 146 / 255 is about 0.5725.
        model.setAlpha(99);
        model.setAlpha(100);
        EXPECT_EQ(model.color(), color) << qPrintable(channels);
        EXPECT_EQ(model.hexString(), channels);
    }
    EXPECT_THAT(heard, ElementsAre("#E1AFA2", "#E1AFA2FD", "#E1AFA2", "#926054", "#926054FD", "#926054"));
}

TEST_F(SingleColor, TransparencyIsTurnedBackOrKept)
{
    // Transparency is still off, so the half-transparent blue is refused, and the delegate hears
    // the red that stays.
    model.setColor(Color::rgb(0, 0, 1, 0.5));
    model.supportsTransparency = true;
    model.setAlpha(50);
    // Six digits say nothing about opacity, so the 50 percent set before is kept.
    model.setHexString("#00FF00");
    EXPECT_THAT(heard, ElementsAre("#FF0000", "#FF00007F", "#00FF007F"));
}

TEST_F(SingleColor, TheHueStaysInRangeAndOutlastsAGrey)
{
    // 1.7 is limited to 1, and NAN is then ignored instead of replacing it.
    model.setHue(1.7);
    model.setHue(NAN);
    EXPECT_EQ(model.hue(), 1);
    model.setHue(0.5);
    // White has no hue to derive, so the model has to remember the 0.5, and the opacity edit must
    // leave it alone too.
    model.setColor(Qt::white);
    model.setAlpha(40);
    EXPECT_EQ(model.hue(), 0.5);
}

struct AdvancedModel : testing::Test {
    // Sets up the client first, because the model reads it while being built. Each call destroys
    // the previous model, so references from an earlier call become invalid.
    AdvancedColorPickerModel& open(const std::optional<VMKGradient>& gradient, bool takesGradients = true)
    {
        client.gradient = gradient;
        client.takesGradients = takesGradients;
        return model.emplace(&client, &client, ColorPickerStore(&defaults));
    }

    const VMKGradient redToBlue{{Qt::red, Qt::blue}, linear, 10};
    UserDefaults defaults{temporaryFolder() + "/a.ini"};
    Recorder client;
    // Declared last and so destroyed first, as it points to both the client and the defaults.
    std::optional<AdvancedColorPickerModel> model;
};

TEST_F(AdvancedModel, StartsFromTheClient)
{
    // An empty list means that the client's state was taken as it is. A lone stop gets a second
    // one at brightness 0.6: grey #333333 is joined by #999999, and red by #990000, where 99 is
    // 153 of 255. A NAN angle becomes 0, and a client that holds a gradient but takes none is sent
    // a plain colour.
    const struct {
        std::optional<VMKGradient> gradient;
        bool takesGradients;
        int tab;
        QStringList heard;
    } cases[] = {
        {std::nullopt, false, 0, {}},
        {std::nullopt, true, 0, {"solid 0 #FF0000 #990000"}},
        {VMKGradient{{Color::gray(0.2)}, radial}, true, 1, {"radial 0 #333333 #999999"}},
        {VMKGradient{{}, linear, NAN}, true, 1, {"linear 0 #666666"}},
        {redToBlue, true, 1, {}},
        {redToBlue, false, 0, {"#FF0000"}},
    };
    for (const auto& [gradient, takesGradients, tab, heard] : cases) {
        EXPECT_EQ(open(gradient, takesGradients).selectedIndex(), tab);
        EXPECT_EQ(client.take(), heard);
    }
    // The model also works without any client and then starts from black.
    EXPECT_EQ(AdvancedColorPickerModel(nullptr, nullptr).singleColorModel()->hexString(), "#000000");
}

TEST_F(AdvancedModel, SendsEachEditOfTheGradientOnce)
{
    AdvancedColorPickerModel& edited = open(redToBlue);
    edited.singleColorModel(1)->setGreen(255);
    edited.setGradientAngle(359.9);
    // Angles set this way are cut to whole degrees, so 359.2 equals the 359 already sent and is
    // silent, and infinity is ignored.
    edited.setGradientAngle(359.2);
    edited.setGradientAngle(INFINITY);
    edited.setGradientStyle(radial);
    edited.setGradient(edited.gradient());
    // A gradient set as a whole keeps its 33.5 in the report, while gradientAngle() reads 33. The
    // stop models must follow the new colours.
    edited.setGradient({{Color::gray(0.2), Qt::green, Qt::blue}, linear, 33.5});
    EXPECT_THAT(client.take(), ElementsAre("linear 10 #FF0000 #00FFFF", "linear 359 #FF0000 #00FFFF",
                                           "radial 359 #FF0000 #00FFFF", "linear 33.5 #333333 #00FF00 #0000FF"));
    EXPECT_EQ(edited.singleColorModel(0)->hexString(), "#333333");
    EXPECT_EQ(edited.gradientAngle(), 33);
    EXPECT_FALSE(edited.singleColorModel(3));
}

TEST_F(AdvancedModel, SwitchingTabsStartsTheGradientFromTheSolidColour)
{
    AdvancedColorPickerModel& edited = open(VMKGradient{{Qt::red, Qt::green, Qt::blue}, radial, 10});
    // Moving to the solid tab keeps only the first stop, red.
    edited.setSelectedIndex(0);
    edited.singleColorModel()->setHexString("#000033");
    // Style and angle survive the detour, but the three old stops do not: the new ones are the
    // solid colour and its partner at brightness 0.6, so 000033 is joined by 000099.
    edited.setSelectedIndex(1);
    EXPECT_THAT(client.take(), ElementsAre("solid 0 #FF0000", "solid 0 #000033", "radial 10 #000033",
                                           "radial 10 #000033 #000099", "radial 10 #000033 #000099"));

    open(std::nullopt).setSelectedIndex(1);
    EXPECT_EQ(client.take().last(), "linear 0 #FF0000 #990000");
}

TEST_F(AdvancedModel, ARefusedGradientIsPutBackOnce)
{
    const Color faint = Color::rgb(0, 0, 1, 0.5);
    // The second start already has a half-transparent stop, so putting it back must not count as
    // another refusal.
    for (const VMKGradient& start : {redToBlue, VMKGradient{{Qt::red, faint}, linear}}) {
        AdvancedColorPickerModel& edited = open(start);
        edited.setGradient({{faint, faint}, linear});
        edited.singleColorModel(0)->setAlpha(20);
        // One report for each of the two refused edits, both with the starting gradient.
        EXPECT_THAT(client.take(), ElementsAre(described(start), described(start)));
        EXPECT_EQ(edited.gradient(), start);
        EXPECT_EQ(edited.singleColorModel(0)->alpha(), 100);
    }
}

TEST_F(AdvancedModel, AStopsOpacityLeavesItsColour)
{
    client.takesTransparency = true;
    const Color seeded = Color::rgb(0.5045, 0.2425, 0.176); // #813E2D
    AdvancedColorPickerModel& edited = open(VMKGradient{{seeded, Qt::blue}, linear});
    edited.singleColorModel(0)->setAlpha(99);
    EXPECT_THAT(client.take(), ElementsAre("linear 0 #813E2DFD #0000FF"));
    // Red is 0.5045, while its byte 81 would read back as 129 / 255, about 0.5059, so the
    // comparison fails if the stop was rebuilt from its text.
    EXPECT_EQ(edited.gradient().colors.first(), seeded.withAlpha(0.99));
}

TEST_F(AdvancedModel, ListsLoadWithoutHarmAndOnlyANewGradientIsLogged)
{
    // Neither entry can be read as what its list holds. Loading must skip them without writing the
    // lists back.
    const QVariantMap stored{{CP_KEY_SWATCH_SAVED_COLORS, QVariantList{QByteArray("junk")}},
                             {CP_KEY_SWATCH_SAVED_GRADIENTS, QVariantList{7}}};
    defaults.setValue(VMC_COLOR_PICKER_PREFERENCES_DICT, stored);
    EXPECT_EQ(open(redToBlue).themeColors().size(), 12);
    EXPECT_EQ(defaults.value(VMC_COLOR_PICKER_PREFERENCES_DICT), stored);

    client.overrides = {Qt::red, Qt::red, Qt::blue};
    AdvancedColorPickerModel& edited = open(redToBlue);
    // The repeated red is listed once.
    EXPECT_EQ(edited.themeColors().size(), 2);
    const QList<VUIGradientItem> onlyAddButton = edited.myGradients();
    edited.setMyGradients(QList{VUIGradientItem(redToBlue)} + onlyAddButton);
    EXPECT_THAT(client.take(), ElementsAre("Gradients: Swatch Added to My Gradients"));

    // This replaces the model, so edited may not be used from here on. The two items are the saved
    // gradient and the add button.
    EXPECT_EQ(open(redToBlue).myGradients().size(), 2);
    model->setMyGradients(onlyAddButton);
    EXPECT_THAT(client.take(), IsEmpty());
    // Adding and then removing a gradient ends at the stored value, so unreadable entries have to
    // survive a save.
    EXPECT_EQ(defaults.value(VMC_COLOR_PICKER_PREFERENCES_DICT), stored);
}

} // namespace

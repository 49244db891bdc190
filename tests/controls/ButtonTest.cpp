/*
 * Checks the button by its computed values (colours, layout rectangles, effective title and image)
 * and by painted pixels. Setters change the state, and the effective values and the layout are
 * derived from it on request, so a test can set, ask and set again. Positions follow from a button
 * of 100 by 30 with a shadow, whose content runs from 8 to 92 across and from 4 to 26 down. Where
 * text is involved, widths are measured and not written down, since they depend on the font.
 */
#include "harness/Testing.h"

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>

using namespace vmk;
using namespace vmk::test;
using enum VMKButton::ButtonType;
using enum VMKButton::ImagePosition;

namespace {

Image square(Qt::GlobalColor color, int side = 16)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

struct Button : testing::Test {
    VMKButton button{"Go"};

    Button()
    {
        button.resize(100, 30);
        button.setBackgroundColor(Qt::red);
    }
    // Works the layout out anew from the current image and title, so no call sees a state from
    // before the last setter.
    VMKButtonLayout layout()
    {
        return button.calculateButtonLayoutForImage(button.effectiveImage(), button.effectiveTitle());
    }
};

TEST_F(Button, ChoosesItsColorsByState)
{
    EXPECT_EQ(button.effectiveTextColor(), palette::text_strong());
    const Color fill = Color::rgb(1, 0, 0, 0.2), onFill = Qt::green, hoverFill = Qt::blue;
    const Color text = Qt::black, other = palette::text_weak(), hoverText = Qt::cyan;
    button.setBackgroundColor(fill);
    button.setBackgroundAlternateColor(onFill);
    button.setHoverBackgroundColor(hoverFill);
    button.setTextColor(text);
    button.setHoverTextColor(hoverText);

    // Hover fill wins over the fill for "on" and is not dimmed when disabled, though the text is.
    // "On" changes a toggle but not a momentary button, where only the press changes the text. A
    // tint replaces the text colour in the checked, disabled state and is not dimmed either.
    const std::tuple<QString, Color, Color> cases[] = {
        {"", fill, text},
        {"on", onFill, other},
        {"pressed", fill, text},
        {"momentary pressed", fill, other},
        {"momentary on", fill, text},
        {"hover", hoverFill, hoverText},
        {"hover on", hoverFill, other},
        {"disabled", fill.withAlpha(0.5), text.withAlpha(0.5)},
        {"disabled hover", hoverFill, hoverText.withAlpha(0.5)},
        {"tinted disabled on", onFill.withAlpha(0.5), Qt::yellow},
    };
    for (const auto& [names, expectedFill, expectedText] : cases) {
        // Splitting gives whole words, so "on" is not found inside "momentary". Each state is set
        // in every round, which also undoes the round before.
        const QStringList state = names.split(' ');
        button.setButtonType(state.contains("momentary") ? MomentaryPushIn : Toggle);
        button.setButtonType(Radio); // ignored
        button.setEnabled(!state.contains("disabled"));
        button.setChecked(state.contains("on"));
        button.setDown(state.contains("pressed"));
        button.setIsHovering(state.contains("hover"));
        button.setContentTintColor(state.contains("tinted") ? std::optional<Color>(Qt::yellow) : std::nullopt);
        EXPECT_THAT(*button.effectiveBackgroundColor(), looksLike(expectedFill)) << qPrintable(names);
        EXPECT_THAT(button.effectiveTextColor(), looksLike(expectedText)) << qPrintable(names);
    }
}

TEST_F(Button, LeavesRoomForItsShadowAlsoWhileDisabled)
{
    for (const bool enabled : {false, true}) {
        button.setEnabled(enabled);
        // The width is 100 - 2 * 8 and the height 30 - 2 * 4. A disabled button keeps this room
        // and only makes its shadow transparent, so its content does not shift when it is enabled.
        EXPECT_EQ(layout().contentBounds, QRectF(8, 4, 84, 22));
        EXPECT_EQ(button.effectiveBackgroundShadow()->shadowColor->alpha() > 0, enabled);
    }
    button.setHasShadow(false);
    EXPECT_EQ(layout().contentBounds, QRectF(5, 0, 90, 30));
}

TEST_F(Button, PlacesImageAndTitle)
{
    button.setImage(square(Qt::black));
    const double title = button.effectiveTitle().size().width();
    // 21 is the image of 16 and a gap of 5. Image, gap and title are centred together on 50, the
    // middle of the button.
    const double centred = std::round(50 - (21 + title) / 2);
    const struct {
        VMKButton::ImagePosition position;
        Qt::Alignment alignment;
        // Aligned right, the title ends at 92 and the image starts 21 before it, hence 71. With
        // the image on the right, it follows the title at 8 + title + 5. An image above goes to
        // the left edge of the content, but the title keeps the place it has beside an image.
        double imageX, titleX;
    } cases[] = {
        {ImageLeft, Qt::AlignHCenter, centred, centred + 21},
        {ImageLeft, Qt::AlignRight, std::round(71 - title), std::round(92 - title)},
        {ImageRight, Qt::AlignLeft, 13 + std::ceil(title), 8},
        {ImageAbove, Qt::AlignHCenter, 8, centred},
    };
    for (const auto& c : cases) {
        button.setImagePosition(c.position);
        button.setAlignment(c.alignment);
        EXPECT_EQ(layout().imageRect, QRectF(c.imageX, 7, 16, 16)) << &c - cases;
        EXPECT_EQ(layout().titleRect.x(), c.titleX) << &c - cases;
    }

    button.setImagePosition(ImageOverlaps);
    button.setVerticalImagePadding(2);
    // An overlapping image takes the whole content area, and the padding of 2 moves it down from 4
    // to 6.
    EXPECT_EQ(layout().imageRect, QRectF(8, 6, 84, 22));

    button.setImage({});
    button.setTitle("A title far too long for the button");
    EXPECT_EQ(layout().titleRect.x(), 8);
    // Without an image the title may use the full content width, and one that is longer is fitted
    // to exactly that.
    EXPECT_NEAR(layout().fittedWidth, 84, 1e-9);
    const QFontMetricsF metrics(button.font());
    EXPECT_NEAR(layout().titleRect.y() + metrics.ascent() - metrics.capHeight() / 2, 15, 0.5) << "capitals are centred";
}

TEST_F(Button, AsksForTheWidthThatShowsItsWholeTitle)
{
    button.setTitle("Q&A");
    button.setTitleSuffix(" (3)");
    button.setImage(square(Qt::black));
    EXPECT_EQ(button.effectiveTitle().string(), "Q&A (3)");
    for (const double margin : {-1, 30}) {
        button.setMargin(margin);
        button.resize(button.sizeHint());
        // At the size that the button asks for, the fitted width equals the natural one, so
        // nothing is shortened.
        EXPECT_NEAR(layout().fittedWidth, layout().naturalWidth, 1e-9);
    }
    button.setCell(std::make_unique<VMKButtonCell>());
    // The margin is still 30 from the last round and counts on both sides, hence 60.
    EXPECT_DOUBLE_EQ(button.cell()->cellSizeForBounds({}).width(), layout().naturalWidth + 60);
    button.setEnabled(false);
    EXPECT_EQ(button.effectiveTitle().string(), "Q&A");
}

TEST_F(Button, PaintsGradientPressOutlineAndBar)
{
    button.setTitle({});
    button.setSecondaryBackgroundColor(Qt::blue);
    // These are the first and last rows of the content. They lie a little inside the gradient, so
    // they get some tolerance.
    EXPECT_THAT(pixel(button, {50, 4}), looksLike(Qt::red, 20));
    EXPECT_THAT(pixel(button, {50, 25}), looksLike(Qt::blue, 20));
    button.setDown(true);
    // While pressed, the gradient gives way to one plain fill, the first colour at 0.9, even in
    // the row that was blue.
    EXPECT_THAT(pixel(button, {50, 25}), looksLike(Color::rgb(0.9, 0, 0)));

    button.setStrokeColor(Qt::green);
    button.setStrokeWidth(2);
    button.setTextAlternateColor(Qt::cyan);
    button.setShouldDrawBottomHighlightWhenOn(true);
    button.setChecked(true);
    EXPECT_THAT(pixel(button, {4, 15}), looksLike(Qt::green));
    EXPECT_THAT(pixel(button, {50, 23}), looksLike(Qt::cyan));
    button.setShouldUseFlippedCoordinates(false);
    // The bar changes sides with the coordinates: row 23 of 30 is mirrored to 29 - 23 = 6.
    EXPECT_THAT(pixel(button, {50, 6}), looksLike(Qt::cyan));
}

TEST_F(Button, FollowsTheThemeWithItsImageAndDimsItOnlyOnce)
{
    registerImage("mark", square(Qt::black));
    registerImage("mark-dark", square(Qt::white, 20));
    button.setTitle({});
    button.setThemedImageBaseName("mark");
    EXPECT_THAT(pixel(button, {50, 15}), looksLike(Qt::black));
    VMKThemeManager::sharedInstance().setCurrentTheme(VMKThemeManager::darkTheme());
    EXPECT_THAT(pixel(button, {50, 15}), looksLike(Qt::white));

    button.setSyncImageColorWithText(true);
    button.setTextColor(Qt::blue);
    button.setEnabled(false);
    // The image takes the full text colour although the button is disabled. Were it dimmed here
    // already, dimming it again when painting would make it too faint.
    EXPECT_THAT(button.effectiveImage().toImage().pixelColor(5, 5), looksLike(Qt::blue));
}

TEST_F(Button, HoversOverItsContentOnly)
{
    show(button);
    QTest::mouseMove(button.windowHandle(), {50, 15});
    EXPECT_TRUE(button.isHovering());
    // This point is inside the widget but left of the content, which starts at 8, so the shadow's
    // margin does not react.
    QTest::mouseMove(button.windowHandle(), {6, 15});
    EXPECT_FALSE(button.isHovering());
}

TEST_F(Button, ReportsAToggleMadeThroughAccessibility)
{
    QSignalSpy clicks(&button, &VMKButton::clicked);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_TRUE(accessible->state().checked);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Go");
    // Only a check box has its state announced.
    EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
}

// Each step takes away the source that wins, so the next one comes forward: title, label, tooltip.
// The accessible name, set last, beats the tooltip.
TEST(ButtonName, IsItsOwnTitleBeforeThatOfALabelAndTheLabelsBeforeTheTooltip)
{
    QWidget box;
    auto* button = new VMKButton("Cancel", &box);
    button->setToolTip("Stops the export");
    auto* caption = new QLabel("Disabled", &box);
    caption->setBuddy(button);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Cancel");
    button->setTitle({});
    EXPECT_EQ(accessible->text(QAccessible::Name), "Disabled");
    caption->setBuddy(nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Stops the export");
    button->setAccessibleName("Stop");
    EXPECT_EQ(accessible->text(QAccessible::Name), "Stop");
}

TEST_F(Button, SharesTheTextSizeOfTheTightestButton)
{
    QPushButton tight("A rather long title");
    VMKButton untitled;
    VMKButton tiny("Tiny");
    tiny.resize(10, 30);
    // Leaves room for two thirds of the title beside a fixed 12, so this button has to shrink its
    // text and the others follow. The untitled button and the one that is only 10 wide, less than
    // that 12, must not drag the shared size down.
    tight.resize(12 + qRound(QFontMetricsF(tight.font()).horizontalAdvance(tight.text()) * 2 / 3), 30);
    VMKButton::synchronizeButtonTextSizes({&button, &tight, &untitled, &tiny});
    EXPECT_EQ(button.font().pixelSize(), 8);
    EXPECT_EQ(tight.font().pixelSize(), 8);
}

TEST_F(Button, IsCrispAtEveryScaleFactor)
{
    // The fill starts on a whole pixel but, for 1.5 and 2, within a point; a picture made for another ratio and
    // then scaled would blur that edge.
    button.setTitle("");
    button.resize(20, 10);
    for (const auto& [ratio, edge] : {std::pair{1.0, 3}, {1.5, 4}, {2.0, 5}}) {
        // The shadow decides where the fill starts. Dividing by the ratio puts that on device
        // pixel 4 at 1.5, which is 2.67 points. The image is then 30 wide, so the fill must end
        // with pixel 25.
        button.setButtonShadow(Shadow{Qt::black, edge / ratio});
        QImage image(QSize(20, 10) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        button.render(&image);
        const int middle = image.height() / 2;
        EXPECT_EQ(image.pixelColor(edge, middle), QColor(Qt::red)) << ratio;
        EXPECT_NE(image.pixelColor(edge - 1, middle), QColor(Qt::red)) << ratio;
        EXPECT_EQ(image.pixelColor(image.width() - edge - 1, middle), QColor(Qt::red)) << ratio;
        EXPECT_NE(image.pixelColor(image.width() - edge, middle), QColor(Qt::red)) << ratio;
    }
}

TEST_F(Button, DrawsWithMeasuresThatMakeNoSense)
{
    button.setImage(square(Qt::black));
    button.setStrokeColor(Qt::black);
    // Setters run one after another on the same button and each ends on -4, so later ones are also
    // tried together with the odd values left by the earlier ones. A valid size hint has no
    // negative side.
    for (const auto set : {&VMKButton::setCornerRadius, &VMKButton::setStrokeWidth, &VMKButton::setMargin,
                           &VMKButton::setImagePadding, &VMKButton::setVerticalImagePadding}) {
        for (const double value : {qQNaN(), qInf(), 500.0, -4.0}) {
            (button.*set)(value);
            EXPECT_FALSE(button.grab().isNull());
            EXPECT_TRUE(button.sizeHint().isValid());
        }
    }
}

} // namespace

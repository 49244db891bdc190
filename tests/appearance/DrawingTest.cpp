/*
 * Checks what gradients, checkerboards and images look like by drawing them into an image and
 * looking at single pixels. Most gradient tests draw in two ways, through the gradient's own
 * imageRepresentation() and through a GradientLayer, and ask the same of both. Other tests look at
 * the values a layer is given, such as its background and contents, without drawing it.
 */
#include "harness/Testing.h"

#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/appearance/GradientLayer.h>
#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/VMKCommonDrawing.h>
#include <VelmoraKit/appearance/themes/ReelmarkLightTheme.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Paths.h>

using namespace vmk;
using namespace vmk::test;
using enum VMKGradientStyle;

namespace {

const QList<Color> redToBlue{Qt::red, Qt::blue};
// Twice as wide as high, so that mixed-up axes or a circle drawn as an ellipse show in the pixels.
const QRectF area(0, 0, 200, 100);

// Runs the drawing code through an Image of that size and gives back the pixels. The references
// stay valid because the image is made and drawn in one expression.
QImage painted(const std::function<void(QPainter&)>& paint)
{
    return Image(area.size(), [&](QPainter& painter, const QRectF&, Appearance) { paint(painter); }).toImage();
}

TEST(Gradient, ComparesWhatCanBeSeen)
{
    // Without a style, a gradient shows its first colour alone, so a different second one does not
    // count.
    EXPECT_EQ(VMKGradient{redToBlue}, (VMKGradient{{Qt::red, Qt::green}}));
    EXPECT_NE(VMKGradient{redToBlue}, VMKGradient());
    // The other way round as well, because the empty gradient is now on the left and has no first
    // colour to compare.
    EXPECT_NE(VMKGradient(), VMKGradient{redToBlue});
    EXPECT_NE((VMKGradient{redToBlue, linear}), (VMKGradient{{Qt::blue, Qt::red}, linear}));
    EXPECT_NE((VMKGradient{redToBlue, linear}), (VMKGradient{redToBlue, radial}));
    EXPECT_NE((VMKGradient{redToBlue, solid, 1}), VMKGradient{redToBlue});
}

TEST(Gradient, EditsAndDescribesItself)
{
    VMKGradient gradient;
    EXPECT_EQ(gradient.colorTooltip(), "");
    EXPECT_TRUE(gradient.isEntirelyTransparent());
    EXPECT_FALSE(gradient.hasOpacity());

    // An index past the end appends, one that exists replaces, and a negative one does nothing.
    // The steps give [green], then [green, blue], then [red, blue], and the white is dropped.
    gradient.setColor(Qt::green, 0);
    gradient.setColor(Color::rgb(0, 0, 1, 0.5), 7);
    gradient.setColor(Qt::red, 0);
    gradient.setColor(Qt::white, -1);
    EXPECT_EQ(gradient.colors.size(), 2);
    EXPECT_TRUE(gradient.hasOpacity());
    EXPECT_EQ(gradient.colorTooltip(), "#FF0000");
    gradient.style = radial;
    // The blue is half transparent, but the tool tip shows no alpha.
    EXPECT_EQ(gradient.colorTooltip(), "Radial Gradient #FF0000 to #0000FF");
}

TEST(Gradient, EveryFormPutsTheFirstColourOnTheSameSide)
{
    // Start points in units of the area, with y growing downwards: 0 degrees is the middle of the
    // top edge, and the angle runs clockwise.
    const std::pair<double, QPointF> cases[] = {
        {0, {0.5, 0}}, {90, {1, 0.5}}, {180, {0.5, 1}}, {270, {0, 0.5}}, {360, {0.5, 0}}};
    const auto pixelAt = [](const QImage& image, QPointF unit) {
        // Scaled by one less than the size, so that a coordinate of 1 falls on the last pixel and
        // not past it.
        return image.pixelColor(int(unit.x() * 199), int(unit.y() * 99));
    };
    for (const auto& [angle, start] : cases) {
        SCOPED_TRACE(angle);
        const VMKGradient gradient{redToBlue, linear, angle};
        EXPECT_EQ(gradient.startPoint(), start);

        GradientLayer layer{area};
        layer.drawGradient(gradient);
        for (const QImage& image :
             {gradient.imageRepresentation(area.size()), painted([&](QPainter& p) { layer.paint(p); })}) {
            EXPECT_THAT(pixelAt(image, start), looksLike(Qt::red, 3));
            EXPECT_THAT(pixelAt(image, gradient.endPoint()), looksLike(Qt::blue, 3));
        }
    }
    // The point moves along the edge of the area. From the lower right corner at 135 degrees, it
    // crosses the bottom edge within 90 degrees, so at 150 it has gone 15 / 90 of the way and x is
    // 75 / 90.
    EXPECT_EQ((VMKGradient{{}, linear, 150}.startPoint()), QPointF(75.0 / 90, 1));
    // An angle that is no number counts as 0.
    EXPECT_EQ((VMKGradient{{}, linear, NAN}.startPoint()), QPointF(0.5, 0));
}

TEST(Gradient, RadialIsACircleAsWideAsTheShape)
{
    const VMKGradient gradient{redToBlue, radial};
    GradientLayer layer{area};
    layer.drawGradient(gradient);
    // Seen from the middle (0.5, 0.5), the end is 0.5 of the width and 1 of the height away, which
    // is 100 pixels both ways and so makes a circle.
    EXPECT_EQ(layer.endPoint, QPointF(0, -0.5));
    for (const QImage& image :
         {gradient.imageRepresentation(area.size()), painted([&](QPainter& p) { layer.paint(p); })}) {
        // The middle of the top edge and the point halfway to the right are both 50 pixels from
        // the centre, half the radius of 100, and show the same mixture. The corner is about 112
        // pixels away, beyond the circle, and has the last colour.
        EXPECT_THAT(image.pixelColor(100, 0), looksLike(Color::rgb(0.5, 0, 0.5), 3));
        EXPECT_THAT(image.pixelColor(150, 50), looksLike(Color::rgb(0.5, 0, 0.5), 3));
        EXPECT_EQ(image.pixelColor(0, 0), Qt::blue);
    }
}

TEST(Gradient, ShowsTransparencyOnlyWhenAsked)
{
    const VMKGradient clear{{Color::clear()}};
    // The last argument asks for the checkerboard underneath. A pixel four rows further down lies
    // in a square of the other colour.
    const QImage shown = painted([&](QPainter& painter) { clear.drawInPath(painter, rectPath(area), true); });
    EXPECT_THAT(shown.pixelColor(1, 1), looksLike(palette::surface_checkerboard_light()));
    EXPECT_THAT(shown.pixelColor(1, 5), looksLike(palette::surface_checkerboard_dark()));
    EXPECT_EQ(clear.imageRepresentation({8, 8}).pixelColor(1, 1).alpha(), 0);
    // A size without any width gives a null image.
    EXPECT_TRUE(clear.imageRepresentation({0, 8}).isNull());
}

TEST(GradientLayer, ChoosesBetweenBackgroundAndImage)
{
    const Color checkerboard = themedCheckerboardPatternWithWidth(10);
    // No gradient, one without colours and one that is fully transparent all come out as the bare
    // checkerboard.
    for (const std::optional<VMKGradient>& unseen :
         {std::optional<VMKGradient>(), {VMKGradient()}, {VMKGradient{{Color::clear()}}}}) {
        GradientLayer layer{area};
        layer.drawGradient(unseen);
        EXPECT_EQ(layer.backgroundColor, checkerboard);
        EXPECT_TRUE(layer.colors.isEmpty());
    }

    GradientLayer layer{area};
    layer.drawGradientAsImage(VMKGradient{redToBlue, linear}, false);
    EXPECT_EQ(layer.contents.size(), area.size());
    EXPECT_FALSE(layer.backgroundColor);
    layer.drawGradientAsImage(VMKGradient{redToBlue, linear}, true);
    EXPECT_EQ(layer.backgroundColor, checkerboard);
    // The same layer is used again, so the image from the previous call must go when a single
    // colour takes its place.
    layer.drawGradientAsImage(VMKGradient{redToBlue}, true);
    EXPECT_TRUE(layer.contents.isNull());
    EXPECT_EQ(layer.backgroundColor, Color(Qt::red));
}

TEST(Checkerboard, FollowsTheAppearanceAndSurvivesAbsurdWidths)
{
    const QImage dark = themedCheckerboardPatternWithWidth(4).toBrush(Appearance::Dark).textureImage();
    // Two by two squares of width 4, the smallest tile that repeats.
    EXPECT_EQ(dark.size(), QSize(8, 8));
    EXPECT_THAT(dark.pixelColor(7, 0), looksLike(palette::surface_checkerboard_dark().resolved(Appearance::Dark)));
    // A negative width counts as 1. The largest int must still give an image, although a tile of
    // twice that width would not even fit into an int.
    EXPECT_EQ(checkerboardImageWithWidth(-3).size(), QSize(2, 2));
    EXPECT_FALSE(checkerboardImageWithWidth(INT_MAX).isNull());
}

TEST(InvalidSelectionIndicator, IsACrossedFrame)
{
    const QImage image = painted([](QPainter& painter) {
        VMKCommonDrawing::renderInvalidSelectionIndicatorInRect(painter, {0, 0, 40, 40});
    });
    // A point on the frame, the point where the diagonals cross, and one between them that stays
    // empty.
    EXPECT_THAT(image.pixelColor(20, 5), looksLike(Color::gray(2.0 / 3)));
    EXPECT_THAT(image.pixelColor(20, 20), looksLike(Color::gray(2.0 / 3)));
    EXPECT_EQ(image.pixelColor(20, 13).alpha(), 0);
}

TEST(Images, ThemedVariantComesFirst)
{
    const Image base = imageWithColor(Qt::red, {4, 4});
    const Image variant = imageWithColor(Qt::blue, {4, 4});
    registerImage("Logo", base);
    registerImage("Logo-reelmark-light", variant);
    // Asked for before and after the theme changes, as the variant counts only under the theme
    // that its suffix names.
    EXPECT_EQ(themedImage("Logo"), base);
    VMKThemeManager::sharedInstance().setCurrentTheme(std::make_shared<ReelmarkLightTheme>());
    EXPECT_EQ(themedImage("Logo"), variant);
    EXPECT_TRUE(themedImage("Other").isNull());
}

TEST(Images, TintKeepsTheAlphaAndFollowsTheAppearance)
{
    const Image faint = imageWithGradient({{Color::gray(0, 0.5)}}, {4, 4});
    const Image tinted = imageTinted(faint, Color::dynamic(Qt::red, Qt::blue));
    // Drawn at twice the size, the 4 by 4 image has 8 by 8 pixels, so (7, 7) is its last corner.
    // The tint is resolved at this point, which lets one tinted image come out red in light and
    // blue in dark.
    EXPECT_THAT(tinted.toImage(2, Appearance::Light).pixelColor(7, 7), looksLike(Color::rgb(1, 0, 0, 0.5)));
    EXPECT_THAT(tinted.toImage(2, Appearance::Dark).pixelColor(7, 7), looksLike(Color::rgb(0, 0, 1, 0.5)));
    // Tinting makes a new image and leaves its source as it was; without a tint, the result equals
    // the source.
    EXPECT_THAT(faint.toImage().pixelColor(0, 0), looksLike(Color::gray(0, 0.5)));
    EXPECT_EQ(imageTinted(faint, std::nullopt), faint);
}

} // namespace

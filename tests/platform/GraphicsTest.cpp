/*
 * Checks colours, appearances, shadows, paths and images, largely by painting them and reading
 * single pixels back. The helper painted() supplies a transparent canvas of 60 by 60 points at a
 * chosen pixel ratio, so points have to be multiplied by that ratio before a pixel is read.
 * Colours that went through a conversion are compared with a tolerance. The last test measures
 * whatever symbols the bundle's folder holds, so a new one is covered without a change here.
 */
#include "harness/Testing.h"

#include <VelmoraKit/platform/core/Bundle.h>
#include <VelmoraKit/platform/graphics/Image.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Painting.h>
#include <VelmoraKit/platform/graphics/Shadow.h>

#include <QLabel>

#include <cmath>

using namespace vmk;
using namespace vmk::test;

namespace {

QImage painted(double ratio, const std::function<void(QPainter&)>& paint)
{
    QImage image(QSize(60, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that painting is in points: at a ratio of 1.5 the image
    // has 90 by 90 pixels.
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, and the tests rely on unpainted ones having an alpha of
    // 0.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

TEST(Color, ConvertsBetweenSpaces)
{
    const Color generic = *Color::rgb(0.1973, 0.5130, 1).usingColorSpace(ColorSpace::GenericRGB);
    EXPECT_NEAR(generic.red(), 0.1565, 0.0005);
    EXPECT_NEAR(generic.green(), 0.4131, 0.0005);
    EXPECT_NEAR(generic.blue(), 0.9984, 0.0005);
    EXPECT_THAT(generic, looksLike(Color::rgb(0.1973, 0.5130, 1), 0.001));
    // Generic gray has another tone curve than sRGB, so 0.5 comes out as 146 and not as 128.
    EXPECT_THAT(Color::gray(0.5, 1, ColorSpace::GenericGray), looksLike(Color::rgb8(146, 146, 146)));
    // Components are brought into 0 to 1: NaN and -1 become 0, infinity and an alpha of 2 become
    // 1.
    EXPECT_EQ(Color::rgb(NAN, -1, INFINITY, 2), Color::rgb(0, 0, 1));
}

TEST(Color, HueSaturationAndBrightnessRoundTrip)
{
    // Steps of 0.07 visit all six sectors of the colour circle. A hue of 1 is left out because it
    // is the same as 0.
    for (double hue = 0; hue < 1; hue += 0.07) {
        const Color color = Color::hsb(hue, 0.6, 0.8);
        EXPECT_THAT(color, looksLike(QColor::fromHsvF(float(hue), 0.6f, 0.8f), 0.1));
        EXPECT_NEAR(color.hue(), hue, 1e-9);
        EXPECT_NEAR(color.saturation(), 0.6, 1e-9);
    }
}

TEST(Color, ComparesWithinHalfAStep)
{
    const auto generic = [](double steps) { return Color::rgb(steps / 255, 0, 0, 1, ColorSpace::GenericRGB); };
    const Color pattern = Color::pattern(QImage(1, 1, QImage::Format_RGB32));
    // The two comparisons differ in more than alpha. Ignoring alpha allows no half step, as the
    // first case shows, and takes a pattern for black. An alpha of 0.99 is about 2.5 steps from 1,
    // too far for isEqualToColor().
    const struct {
        Color a, b;
        bool equal, equalIgnoringAlpha;
    } cases[] = {
        {generic(0), generic(0.5), true, false},
        {generic(0), generic(0.6), false, false},
        {Color::rgb8(255, 0, 0), Color::rgb8(255, 3, 0), false, false}, // one colour to generic RGB
        {Color::rgb8(255, 0, 0), Color::rgb(1, 3 / 255.0, 0, 1, ColorSpace::DeviceRGB), false, false},
        {Color::rgb8(9, 9, 9), Color::rgb8(9, 9, 9, 0.99), false, true},
        {Color::gray(0.5), Color::rgb(0.5, 0.5, 0.5), true, true},
        {Color::dynamic(Qt::red, Qt::blue), Qt::red, true, true},
        {pattern, Color::black(), false, true},
    };
    for (const auto& [a, b, equal, equalIgnoringAlpha] : cases) {
        EXPECT_EQ(isEqualToColor(a, b), equal) << testing::PrintToString(b);
        EXPECT_EQ(isEqualToColorIgnoringAlpha(a, b), equalIgnoringAlpha) << testing::PrintToString(b);
    }
    EXPECT_FALSE(isEqualToColor(Color::black(), std::nullopt));
}

TEST(Appearance, IsInheritedByPaintersAndStockWidgets)
{
    struct Swatch : QWidget {
        using QWidget::QWidget;
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            // No appearance is passed, so fill() has to find it through the painter.
            fill(painter, rect(), Color::dynamic(Qt::red, Qt::blue));
        }
    };
    QWidget window;
    QLabel label(&window);
    Swatch swatch(&window);
    const auto expectAppearance = [&](Appearance appearance) {
        settle();
        EXPECT_EQ(pixel(window, {5, 5}), appearance == Appearance::Dark ? Qt::blue : Qt::red);
        EXPECT_EQ(label.palette().windowText(), widgetPalette(appearance).windowText());
    };

    expectAppearance(Appearance::Light);
    setApplicationAppearance(Appearance::Dark);
    expectAppearance(Appearance::Dark);
    // The window's own appearance takes precedence over the application's.
    setAppearance(&window, Appearance::Light);
    expectAppearance(Appearance::Light);
    // Without a setting of its own the window follows the application again, which is still dark.
    setAppearance(&window, std::nullopt);
    expectAppearance(Appearance::Dark);
    setApplicationAppearance(std::nullopt);
    EXPECT_EQ(effectiveAppearance(&swatch), Appearance::Light);
}

TEST(Shadow, HasAnInsetAndComparesByValue)
{
    const Shadow shadow{Color::black(), 3, {0, -1}};
    // The blur of 3 is needed on both axes, and the offset's size is added to it: 3 + 0 wide, 3 +
    // 1 high.
    EXPECT_EQ(shadow.calculateInset(), QSizeF(3, 4));
    // Half a step is about 0.002, so differences of 0.0001 and 0.001 still count as equal, as does
    // a negative zero.
    EXPECT_EQ(shadow, (Shadow{Color::rgb(0.0001, 0, 0, 0.999), 3, {-0.0, -1}}));
    EXPECT_NE(shadow, (Shadow{std::nullopt, 3, {0, -1}}));
    EXPECT_NE(shadow, (Shadow{Color::black(), 3, {0, 1}}));
    EXPECT_NE(shadow, (Shadow{Color::black(), 2, {0, -1}}));
    EXPECT_EQ(Shadow(), Shadow());
}

TEST(Shadow, FallsBelowAtAnyScaleAndUnderAFlippedPainter)
{
    for (const double ratio : {1.0, 1.5, 2.0}) {
        for (const bool isFlipped : {false, true}) {
            const QImage image = painted(ratio, [&](QPainter& painter) {
                // The square sits in the middle of the 60 points, so flipping maps it onto itself
                // and the same rows can be checked either way.
                if (isFlipped)
                    flip(painter, 60);
                // A negative height moves the shadow down, from rows 20 to 40 to rows 26 to 46.
                // Row 18 is above it, 36 well inside, 46 at its edge, and 54 beyond the blur.
                drawShadow(painter, rectPath({20, 20, 20, 20}), {Color::black(), 4, {0, -6}});
            });
            const auto alphaAt = [&](int y) { return image.pixelColor(QPoint(30, y) * ratio).alpha(); };
            EXPECT_EQ(alphaAt(18), 0);
            EXPECT_EQ(alphaAt(36), 255);
            EXPECT_NEAR(alphaAt(46), 115, 15) << "the shadow's edge, half blurred away";
            EXPECT_EQ(alphaAt(54), 0);
        }
    }
}

TEST(Shadow, AbsurdValuesAreHarmless)
{
    const QImage image = painted(1, [](QPainter& painter) {
        // Each value serves as the blur and as both offsets. None of them may leave paint in the
        // middle of the square.
        for (const double value : {double(NAN), double(INFINITY), -1e30})
            drawShadow(painter, rectPath({20, 20, 20, 20}), {Color::black(), value, {value, value}});
    });
    EXPECT_EQ(image.pixelColor(30, 30).alpha(), 0);
}

TEST(Paths, CornersStayInsideTheRectangle)
{
    const QRectF rect(0, 0, 100, 40);
    for (const CornerStyle style : {CornerStyle::Circular, CornerStyle::Continuous}) {
        const QPainterPath path = roundedRectPath(rect, 10, style);
        EXPECT_EQ(path.boundingRect(), rect);
        // A circular corner of radius 10 crosses the diagonal at 10 - 10 / √2, about 2.93, so 2.7
        // lies outside and 3.2 inside. The continuous style has to pass between the same points.
        EXPECT_FALSE(path.contains(QPointF(2.7, 2.7)));
        EXPECT_TRUE(path.contains(QPointF(3.2, 3.2)));
        // The radius is cut to half the height, 20. The right end then curves around (80, 20), and
        // (95, 35) is about 21.2 away from it, so outside.
        const QPainterPath capsule = roundedRectPath(rect, 1000, style);
        EXPECT_EQ(capsule.boundingRect(), rect);
        EXPECT_FALSE(capsule.contains(QPointF(95, 35)));
    }
}

TEST(Image, IsRenderedForThePixelRatioAndStaysUpright)
{
    const Image hairline({10, 10}, [](QPainter& painter, const QRectF&, Appearance) {
        // Half a point is exactly one row of pixels at a ratio of 2. An image rendered at 1 and
        // enlarged would blur into the second row.
        painter.fillRect(QRectF(0, 0, 10, 0.5), Qt::red);
    });
    const QImage image = painted(2, [&](QPainter& painter) {
        flip(painter, 60);
        // Under the flip, y 50 to 60 is the top of the picture. The line must still be the image's
        // upper edge; mirrored, it would land in row 19.
        hairline.draw(painter, {0, 50, 10, 10});
    });
    EXPECT_EQ(image.pixelColor(5, 0), Qt::red);
    EXPECT_EQ(image.pixelColor(5, 1).alpha(), 0);
    EXPECT_EQ(hairline.toIcon().pixmap({10, 10}, 2.0).toImage().pixelColor(5, 0), Qt::red);
    EXPECT_TRUE(Image::fromFile(temporaryFolder() + "/missing.svg").isNull());
}

// The weight of a symbol's lines, in points: twice its ink over the length of its outline, which is the sum of
// the ink's steps from pixel to pixel.
double lineWeight(const Image& symbol)
{
    constexpr double ratio = 8;
    const QImage picture = symbol.toImage(ratio).convertToFormat(QImage::Format_ARGB32);
    // Outside the picture there is no ink. The loops start at -1 so that the step into the first
    // row and column counts as outline too.
    const auto ink = [&](int x, int y) { return picture.valid(x, y) ? qAlpha(picture.pixel(x, y)) / 255.0 : 0; };
    double area = 0;
    double outline = 0;
    for (int y = -1; y < picture.height(); ++y) {
        for (int x = -1; x < picture.width(); ++x) {
            area += ink(x, y);
            outline += std::hypot(ink(x + 1, y) - ink(x, y), ink(x, y + 1) - ink(x, y));
        }
    }
    return 2 * area / outline / ratio;
}

TEST(Image, BundledSymbolsOfLinesShareOneWeight)
{
    const QDir folder(VMKBundle().filePath("icons/symbols"));
    const QStringList names = folder.entryList({"*.svg"});
    // Without this, a missing or empty folder would pass with nothing measured.
    ASSERT_GE(names.size(), 5);
    for (const QString& name : names) {
        // Measured at one common size, because a symbol's weight in points grows with the size it
        // is drawn at.
        const double weight = lineWeight(bundleImage("symbols/" + QFileInfo(name).baseName()).withSize({16, 16}));
        // A solid shape, such as the clearing cross in its disc, weighs 3 and more.
        if (weight < 2) {
            // Lines of 1 point, less what their round ends take off.
            EXPECT_GT(weight, 0.8) << qPrintable(name);
            EXPECT_LT(weight, 1.1) << qPrintable(name);
        }
    }
}

} // namespace

/*
 * Makes QR codes and checks them in two ways: the external zbarimg tool reads saved images back,
 * and pixel checks cover the size, margin, logo and failures.
 */
#include "harness/Testing.h"

#include <VelmoraKit/controls/views/QRCodeGenerator.h>

using namespace vmk;
using namespace vmk::test;
using QRCodeGenerator::generateQRCode;

namespace {

QImage redLogo()
{
    // Twice as wide as high, so that a logo stretched out of proportion would show.
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::red);
    return logo;
}

QString readBack(const QImage& code)
{
    const QString path = temporaryFolder() + "/code.png";
    code.save(path);
    return QString::fromUtf8(run("zbarimg", {"--quiet", "--nodbus", "--raw", "--oneshot", "-Sbinary", path}));
}

TEST(QRCode, IsReadBackPlainColouredAndWithALogo)
{
    const QString text = "Grüße, 世界";
    EXPECT_EQ(readBack(generateQRCode(text, Color::black(), Color::white(), {}, 200)), text);
    EXPECT_EQ(readBack(generateQRCode(text, Color::rgb8(20, 40, 120), Color::rgb8(255, 240, 200), {}, 0, 6)), text);
    EXPECT_EQ(readBack(generateQRCode(QUrl("https://example.com/a b?c=ü"), Qt::black, Qt::white, redLogo(), 300)),
              "https://example.com/a%20b?c=%C3%BC");
}

TEST(QRCode, HasWholeModulesAndACentredLogo)
{
    // Ten bytes take 21 modules at level M, and 25 at level H.
    const QString text = "ten bytes.";
    // With a margin of one module on each side there are 21 + 2 = 23. As 231 / 23 is just over 10,
    // each module takes 11 pixels.
    EXPECT_EQ(generateQRCode(text, Qt::black, {}, {}, 231).width(), 23 * 11);

    // Here 25 + 2 = 27 modules fit 270 exactly, at 10 pixels each.
    const QImage code = generateQRCode(text, Qt::white, {}, redLogo(), 270);
    ASSERT_EQ(code.size(), QSize(270, 270));
    EXPECT_EQ(code.pixel(9, 9), 0);
    EXPECT_EQ(code.pixelColor(10, 10), QColor(Qt::white));
    QRect drawn;
    for (int y = 90; y < 180; ++y) {
        for (int x = 90; x < 180; ++x)
            drawn |= code.pixel(x, y) ? QRect(x, y, 1, 1) : QRect();
    }
    // The logo keeps its 2:1 shape. Its top would be at (270 - 35) / 2 = 117.5, hence the
    // tolerance of one pixel.
    EXPECT_EQ(drawn.size(), QSize(70, 35));
    EXPECT_LE((drawn.topLeft() - QPoint(100, 117)).manhattanLength(), 1);
}

TEST(QRCode, IsNullForWhatCannotBeMade)
{
    EXPECT_TRUE(generateQRCode(QString(3000, 'x'), Qt::black, {}, {}, 100).isNull());
    // The scale counts here because the size is 0.
    for (const double scale : {0.0, -1.0, 1e9, qQNaN()})
        EXPECT_TRUE(generateQRCode("x", Qt::black, {}, {}, 0, scale).isNull()) << scale;
    EXPECT_EQ(generateQRCode(QString(), Qt::black, {}, {}, 0, 1).width(), 23);
}

} // namespace

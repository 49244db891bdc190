// What a host without windows uses: a converter or a test runner with a QCoreApplication, or with no
// application object at all (--without-application). Nothing here may need a QGuiApplication.

#include <VelmoraKit/appearance/Archiving.h>
#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Palette.h>

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <algorithm>
#include <string_view>

using namespace vmk;

namespace vmk {

void PrintTo(const Color& color, std::ostream* out)
{
    *out << QDebug::toString(color).toStdString();
}

void PrintTo(const VMKGradient& gradient, std::ostream* out)
{
    *out << QDebug::toString(gradient).toStdString();
}

} // namespace vmk

namespace {

const Color pair = Color::dynamic(Color::rgb(0.2, 0.4, 0.6), Color::rgb(0.8, 0.6, 0.4, 0.5));
const VMKGradient gradient{
    {Color::rgb8(255, 128, 0), Color::gray(0.5, 1, ColorSpace::GenericGray), pair}, VMKGradientStyle::linear, 90};

TEST(ConsoleHost, ArchivesAndReadsColoursAndGradients)
{
    EXPECT_EQ(unarchivedColor(archivedDataWithObject(Color::rgb(0.2, 0.4, 0.6)).value()), Color::rgb(0.2, 0.4, 0.6));
    EXPECT_EQ(unarchivedGradient(archivedDataWithObject(gradient).value()), gradient);
    EXPECT_FALSE(unarchivedColor("not an archive"));

    const QTemporaryDir folder;
    const QString path = folder.filePath("saved");
    archiveRootObject(gradient, QUrl::fromLocalFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(unarchivedGradient(file.readAll()), gradient);
}

TEST(ConsoleHost, ComparesAndWritesColoursAsText)
{
    const Color generic = Color::genericRGB8(10, 20, 30);
    EXPECT_TRUE(isEqualToColor(generic, generic.usingColorSpace(ColorSpace::SRGB)));
    EXPECT_FALSE(isEqualToColor(pair, pair.resolved(Appearance::Dark)));
    EXPECT_TRUE(isEqualToColorIgnoringAlpha(Color::rgb(1, 0, 0, 0.5), Qt::red));
    EXPECT_EQ(hexadecimalValue(colorFromHexString("#448CCB")), "#448CCB");
    EXPECT_EQ(RGBAhexadecimalValue(palette::text_strong()), "#26323AFF");
    EXPECT_EQ(gradient.colorTooltip(), "Linear Gradient #FF8000 to #336699");
    EXPECT_NE(gradient, (VMKGradient{gradient.colors, VMKGradientStyle::radial, 90}));
}

// Without a window, the appearance is the host's choice, else light; pairs are stored and compared by it.
TEST(ConsoleHost, KeepsTheAppearanceThatTheHostChose)
{
    EXPECT_EQ(applicationAppearance(), Appearance::Light);
    setApplicationAppearance(Appearance::Dark);
    EXPECT_EQ(applicationAppearance(), Appearance::Dark);
    EXPECT_EQ(unarchivedColor(archivedDataWithObject(pair).value()), pair.resolved(Appearance::Dark));
    EXPECT_TRUE(isEqualToColor(pair, pair.resolved(Appearance::Dark)));
    setApplicationAppearance(std::nullopt);
    EXPECT_EQ(applicationAppearance(), Appearance::Light);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("LC_ALL", "C.UTF-8");
    if (std::find(argv, argv + argc, std::string_view("--without-application")) != argv + argc)
        return RUN_ALL_TESTS();
    const QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

/*
 * Checks colours as text, from printing and reading hexadecimal forms to the validator that guards
 * a text field while the user types. Smaller tests cover how colours are classified and which
 * focus ring they get. The last test takes a tool tip through Qt's whole translation chain:
 * extract the texts from the sources, edit the table, compile it, load it and ask for the text.
 */
#include "harness/Testing.h"

#include <VelmoraKit/appearance/CPHexFormatter.h>
#include <VelmoraKit/appearance/Checkerboard.h>
#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/VMKGradient.h>

#include <QLineEdit>
#include <QTranslator>
#include <QWidget>

using namespace vmk;
using namespace vmk::test;

namespace {

TEST(ColorText, PrintsTruncatedBytes)
{
    // Half of 255 is 127.5, which is cut to 127, or 7F; rounding would give 80.
    const Color color = Color::rgb(1, 0.5, 0, 0.5);
    EXPECT_EQ(hexadecimalValue(color), "#FF7F00");
    EXPECT_EQ(ARGBhexadecimalValue(color), "#7FFF7F00");
    EXPECT_EQ(RGBAhexadecimalValue(color), "#FF7F007F");
    EXPECT_EQ(RGBValue(color), "(255, 127, 0)");
    EXPECT_EQ(colorToolTip(checkerboardPatternWithWidth(4)), "Color: #FFFFFF");

    for (quint32 byte = 0; byte < 256; ++byte) {
        // The multiplication repeats the byte in all four places: 0x7F becomes "#7F7F7F7F". All
        // 256 values are tried because truncation would turn a quotient that comes out a hair too
        // small into the next lower byte.
        const QString text = QString::asprintf("#%08X", byte * 0x01010101);
        EXPECT_EQ(RGBAhexadecimalValue(colorFromRGBAHexString(text)), text);
        // The same by way of QColor, which keeps 16 bits for a component and must not lose the
        // byte either.
        EXPECT_EQ(RGBAhexadecimalValue(colorFromRGBAHexString(text).toQColor()), text);
    }
}

TEST(ColorText, ReadsHexLeniently)
{
    // "#ABC" is read as the number 0xABC, with zeros in front, and not as a short form. Reading
    // stops at the first character that is no digit, so " 0x12zz" is 0x12, and no digits at all
    // give black. Nine digits do not fit into 32 bits and give white.
    const std::pair<QString, QString> cases[] = {
        {"#1a2B3c", "#1A2B3C"}, {"FFF", "#FFFFFF"},     {"#ABC", "#000ABC"},      {"xyz", "#000000"},
        {"", "#000000"},        {" 0x12zz", "#000012"}, {"123456789", "#FFFFFF"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(hexadecimalValue(colorFromHexString(typed)), shown) << qPrintable(typed);

    // Six digits fill the lower three bytes, so alpha, the top byte here, is 0. Read as RGBA, the
    // same text is opaque.
    EXPECT_EQ(colorFromARGBHexString("#FF0000"), Color::rgb(1, 0, 0, 0));
    EXPECT_EQ(colorFromRGBAHexString("#FF0000"), Color::rgb(1, 0, 0));
    EXPECT_EQ(colorFromRGBAHexString("FF000080"), Color::rgb(1, 0, 0, 128 / 255.0));
}

TEST(ColorText, TellsKindsOfColourApart)
{
    EXPECT_TRUE(isTransparent(Color::rgb(1, 0, 0, 0)));
    EXPECT_FALSE(isTransparent(Color::clear()));
    // The kind of colour counts, not its look: three equal RGB components do not make a grey.
    EXPECT_TRUE(isGray(Color::gray(0.3)));
    EXPECT_FALSE(isGray(Color::rgb(0.3, 0.3, 0.3)));
    // The switch is at 0.5, which itself still gets black.
    EXPECT_EQ(contrastingColor(Color::gray(0.5)), Color::black());
    EXPECT_EQ(contrastingColor(Color::gray(0.49)), Color::white());
}

// Without a control, the ring is that of a window of the application's palette.
TEST(ColorText, GivesAFocusRingWithoutAControl)
{
    const QWidget window;
    for (const Color& fill : {Color::white(), Color::black(), Color::rgb(0.2, 0.4, 0.9, 0.5)}) {
        const FocusRingColors alone = focusRingColors(nullptr, fill), inWindow = focusRingColors(&window, fill);
        EXPECT_EQ(alone.ring, inWindow.ring);
        EXPECT_EQ(alone.line, inWindow.line);
    }
}

TEST(HexFormatter, KeepsJunkOutOfAFieldWithABeep)
{
    QLineEdit field;
    CPHexFormatter formatter;
    field.setValidator(&formatter);
    // The second "#", the "G", the third "#" and the "0", which would be a seventh digit, are
    // refused, with one beep for each.
    QTest::keyClicks(&field, "##12G#abEF0");
    EXPECT_EQ(field.text(), "#12abEF");
    EXPECT_EQ(workspace().beeps, 4);

    // A missing "#" is added and the case of the letters is kept. Eight digits are refused until
    // alpha is supported.
    EXPECT_EQ(formatter.getObjectValue("12abEF"), "#12abEF");
    EXPECT_EQ(formatter.getObjectValue(""), "#");
    EXPECT_EQ(formatter.getObjectValue("ABCDEF12"), std::nullopt);
    formatter.setSupportsAlpha(true);
    EXPECT_TRUE(formatter.validate("ABCDEF12"));
    EXPECT_FALSE(formatter.validate("#ABCDEF123"));
    // In many regular expressions, "$" also matches before a final line break, so this text could
    // slip through.
    EXPECT_FALSE(formatter.validate("AB\n"));
}

TEST(Translations, AreExtractedWithTheirCommentsAndUsed)
{
    const QString table = temporaryFolder() + "/VMKit_de.ts";
    run(VMK_QT_TOOLS_DIR "/lupdate",
        {VMK_SOURCE_DIR "/src", "-I", VMK_SOURCE_DIR "/src", "-locations", "none", "-ts", table});
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QString text = file.readAll();
    EXPECT_EQ(text.count("<context>"), 1);
    EXPECT_TRUE(text.contains("<extracomment>Radial gradient type"));

    // A message spans several lines, so the dot has to match line breaks as well, and the lazy
    // ".*?" stops at the first translation after this source. The numbered placeholders move the
    // gradient's kind, the first argument, to the end.
    text.replace(QRegularExpression(R"((<source>%@ Gradient %@ to %@</source>.*?)<translation.*?</translation>)",
                                    QRegularExpression::DotMatchesEverythingOption),
                 R"(\1<translation>Von %2$@ nach %3$@ (%1$@)</translation>)");
    // The new text may be shorter than the old one, whose end would otherwise stay in the file.
    file.resize(0);
    file.write(text.toUtf8());
    file.close();
    run(VMK_QT_TOOLS_DIR "/lrelease", {table, "-qm", table + ".qm"});

    QTranslator translator;
    ASSERT_TRUE(translator.load(table + ".qm"));
    // The translator takes itself out of the application when it is destroyed at the end of the
    // test.
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ((VMKGradient{{Qt::red, Qt::blue}, VMKGradientStyle::linear}.colorTooltip()),
              "Von #FF0000 nach #0000FF (Linear)");
}

} // namespace

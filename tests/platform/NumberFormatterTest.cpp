/*
 * Checks how NumberFormatter prints, reads and localises numbers. The first two tests pin the C
 * locale, while the last changes the default locale of the whole process and so has to restore it.
 */
#include "harness/Testing.h"

#include <VelmoraKit/platform/core/NumberFormatter.h>

#include <QScopeGuard>

using namespace vmk;

namespace {

TEST(NumberFormatter, PrintsRoundedWithTheSuffixOfItsSign)
{
    const NumberFormatter points{.maximumFractionDigits = 1, .positiveSuffix = "pt", .locale = QLocale::c()};
    // The suffix follows the sign after rounding: -0.01 becomes 0 at one digit and gets "pt", -2.5
    // gets none.
    const std::pair<double, QString> cases[] = {
        {12.34, "12.3pt"}, {100, "100pt"}, {12000.96, "12001pt"}, {-2.5, "-2.5"}, {-0.01, "0pt"}, {qQNaN(), ""},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(points.stringFromNumber(number), text);
}

TEST(NumberFormatter, ReadsOnlyWholeTextsWithinItsLimits)
{
    NumberFormatter angle{.minimum = 0, .maximum = 359, .positiveSuffix = "°", .locale = QLocale::c()};
    EXPECT_EQ(angle.numberFromString(" 45.5° "), 45.5);
    EXPECT_EQ(angle.numberFromString("45"), std::nullopt);

    angle.lenient = true;
    angle.allowsFloats = false;
    // With floats refused, "4.5e1" still passes, because its value is the whole number 45.
    for (const char* text : {"45", "45 °", "+45°", "4.5e1"})
        EXPECT_EQ(angle.numberFromString(text), 45) << text;
    for (const char* text : {"", "°", ".", "360", "-1", "4.5", "45px", "nan", "1e999"})
        EXPECT_EQ(angle.numberFromString(text), std::nullopt) << text;
}

TEST(NumberFormatter, FollowsTheDefaultLocale)
{
    const auto restore = qScopeGuard([before = QLocale()] { QLocale::setDefault(before); });
    const NumberFormatter percent{.maximumFractionDigits = 2, .numberStyle = NumberFormatter::Style::Percent};

    // The formatter exists before the default changes, so the comma shows that the locale is
    // looked up at use.
    QLocale::setDefault(QLocale("de_DE"));
    EXPECT_EQ(percent.stringFromNumber(12.345), "1234,5%");
    // Scanning applies no percent scale: ",5" gives 0.5, not 0.005.
    EXPECT_EQ(percent.scanNumber(",5 px"), 0.5);
    for (const char* name : {"de_DE", "sv_SE", "ar_EG", "fa_IR"}) {
        QLocale::setDefault(QLocale(name));
        EXPECT_EQ(percent.numberFromString(percent.stringFromNumber(-0.125)), -0.125) << name;
        EXPECT_EQ(percent.scanNumber("-3"), -3) << name;
    }
}

} // namespace

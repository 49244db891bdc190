/*
 * Prints a number by scaling it, formatting its size in the locale and then adding sign and
 * suffix, and reads one by going the same way back. Both directions take locale, factor and suffix
 * from the same helpers. Reading rests on scan(), which splits a text into a leading number and
 * the rest: numberFromString() judges both, while scanNumber() ignores the rest.
 */
#include <VelmoraKit/platform/core/NumberFormatter.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vmk {

namespace {

QLocale localeOf(const NumberFormatter& formatter)
{
    QLocale locale = formatter.locale.value_or(QLocale());
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

double factorOf(const NumberFormatter& formatter)
{
    // The result is never 0, as numberFromString() divides by it.
    if (formatter.multiplier.value_or(0) != 0)
        return *formatter.multiplier;
    return formatter.numberStyle == NumberFormatter::Style::Percent ? 100 : 1;
}

QString suffixOf(const NumberFormatter& formatter, double number)
{
    const bool percent = formatter.numberStyle == NumberFormatter::Style::Percent;
    return (number < 0 ? formatter.negativeSuffix : formatter.positiveSuffix)
        .value_or(percent ? localeOf(formatter).percent() : QString());
}

struct Scan {
    double number;
    QString rest;
};

// QLocale reads only whole texts, and not every locale takes the hyphen of the keyboard for its minus sign.
std::optional<Scan> scan(const QString& text, const QLocale& locale)
{
    const QString point = QRegularExpression::escape(locale.decimalPoint());
    // The lookahead asks for a digit at once or right after the decimal point, so "5", "5." and
    // ".5" match but "." does not.
    const QRegularExpression pattern(
        QStringLiteral(R"(^(?:(-|%1)|\+)?(?=(?:%2)?\p{Nd})(\p{Nd}*)(?:%2(\p{Nd}*))?([eE][-+]?[0-9]+)?)")
            .arg(QRegularExpression::escape(locale.negativeSign()), point));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};

    const auto digits = [&](int group) {
        QString ascii = "0";
        for (const char32_t digit : match.captured(group).toUcs4())
            ascii += QString::number(QChar::digitValue(digit));
        return ascii;
    };
    const double size = QString(digits(2) + '.' + digits(3).mid(1) + '0' + match.captured(4)).toDouble();
    return Scan{match.capturedLength(1) > 0 ? -size : size, text.mid(match.capturedEnd())};
}

} // namespace

QString NumberFormatter::stringFromNumber(double number) const
{
    const double shown = number * factorOf(*this);
    if (!std::isfinite(shown))
        return {};

    const QLocale locale = localeOf(*this);
    const int fractionDigits = std::clamp(maximumFractionDigits, 0, 17);
    QString text = locale.toString(std::abs(shown), 'f', fractionDigits);
    // Only zeros behind a decimal point may go, as those of "100" count. "2.50" becomes "2.5", and
    // "2.00" becomes "2." and then "2".
    if (fractionDigits > 0) {
        while (text.endsWith(locale.zeroDigit()))
            text.chop(locale.zeroDigit().size());
        if (text.endsWith(locale.decimalPoint()))
            text.chop(locale.decimalPoint().size());
    }
    // Without fraction digits -0.4 has become "0", which takes neither the minus sign nor the
    // negative suffix.
    if (shown < 0 && text != locale.zeroDigit())
        return locale.negativeSign() + text + suffixOf(*this, -1);
    return text + suffixOf(*this, 1);
}

std::optional<double> NumberFormatter::numberFromString(const QString& text) const
{
    const std::optional<Scan> read = scan(text.trimmed(), localeOf(*this));
    if (!read)
        return {};

    const QString suffix = suffixOf(*this, read->number);
    const bool endsWell =
        lenient ? read->rest.isEmpty() || read->rest.trimmed() == suffix.trimmed() : read->rest == suffix;
    const double number = read->number / factorOf(*this);
    // Wholeness is asked of the number as written, so in the Percent style "50%" passes without
    // allowsFloats and yields 0.5. The limits below apply to that 0.5.
    if (!endsWell || !std::isfinite(number) || (!allowsFloats && read->number != std::floor(read->number)))
        return {};
    if ((minimum && number < *minimum) || (maximum && number > *maximum))
        return {};
    return number;
}

std::optional<double> NumberFormatter::scanNumber(const QString& text) const
{
    const std::optional<Scan> read = scan(text, localeOf(*this));
    if (!read || !std::isfinite(read->number))
        return {};
    return read->number;
}

} // namespace vmk

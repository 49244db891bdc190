/*
 * Fills placeholders in formats and converts texts for tooltips and for titles in which "&" marks
 * a mnemonic. formatted() makes one pass over the format and appends each argument to the result,
 * which is not scanned again.
 */
#include <VelmoraKit/platform/core/Strings.h>

#include <QTextDocument>

#include <limits>

namespace vmk {

// Placeholders: "%%", and "%@", "%d", "%i", "%ld", "%lld" and so on, each optionally numbered as in "%2$@".
QString formatted(const QString& format, const QStringList& arguments)
{
    QString result;
    result.reserve(format.size() + 16 * arguments.size());
    qsizetype nextArgument = 0;
    const qsizetype end = format.size();
    for (qsizetype at = 0; at < end;) {
        const qsizetype percent = format.indexOf('%', at);
        // A "%" at the very end is copied with the rest, so format[at] below is in range.
        if (percent < 0 || percent + 1 == end) {
            result += QStringView(format).sliced(at);
            break;
        }
        result += QStringView(format).sliced(at, percent - at);
        at = percent + 1;
        if (format[at] == '%') {
            result += '%';
            ++at;
            continue;
        }

        // An optional "N$", then "@" or up to two "l" and "d" or "i".
        // A number beyond every argument stays beyond them, however long it is.
        constexpr qsizetype beyondAny = std::numeric_limits<int>::max();
        qsizetype cursor = at;
        qsizetype number = 0;
        while (cursor < end && format[cursor].isDigit() && format[cursor].unicode() < 128)
            number = std::min(beyondAny, number * 10 + (format[cursor++].unicode() - '0'));
        const bool isNumbered = cursor > at && cursor < end && format[cursor] == '$';
        if (isNumbered)
            ++cursor;
        else
            cursor = at;
        qsizetype conversion = cursor;
        if (conversion < end && format[conversion] != '@') {
            while (conversion < end && conversion - cursor < 2 && format[conversion] == 'l')
                ++conversion;
        }
        const bool isPlaceholder =
            conversion < end
            && (format[conversion] == '@' ? conversion == cursor
                                          : format[conversion] == 'd' || format[conversion] == 'i');
        // Only the "%" is put out and the scan goes on right behind it, so "50% off" stays as it
        // is.
        if (!isPlaceholder) {
            result += '%';
            continue;
        }
        // Numbers count from 1 and do not advance nextArgument: "%2$@ %@" with "a" and "b" gives
        // "b a". An argument that is not there gives an empty text.
        result += arguments.value(isNumbered ? number - 1 : nextArgument++);
        at = conversion + 1;
    }
    return result;
}

QString plainToolTip(const QString& text)
{
    // Escapes only what Qt may take for markup, as plain text would show the entities themselves.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

QString plainTitle(QString text)
{
    return text.replace('&', "&&");
}

QString shownTitle(QString text)
{
    // The removal moves the next character to i and ++i passes over it, so the second "&" of a
    // pair stays: "A && B" becomes "A & B", and "&File" becomes "File".
    for (qsizetype i = 0; (i = text.indexOf('&', i)) >= 0 && i + 1 < text.size(); ++i)
        text.remove(i, 1);
    return text;
}

} // namespace vmk

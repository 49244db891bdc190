#include <VelmoraKit/platform/core/Strings.h>

#include <QRegularExpression>
#include <QTextDocument>

namespace vmk {

QString formatted(const QString& format, const QStringList& arguments)
{
    static const QRegularExpression placeholder(R"(%%|%(?:(\d+)\$)?(?:@|l{0,2}[di]))");

    QString result;
    qsizetype copied = 0;
    qsizetype nextArgument = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(format)) {
        result += format.sliced(copied, match.capturedStart() - copied);
        copied = match.capturedEnd();
        if (match.captured() == "%%")
            result += '%';
        else
            result += arguments.value(match.hasCaptured(1) ? match.captured(1).toInt() - 1 : nextArgument++);
    }
    return result + format.sliced(copied);
}

QString plainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

QString plainTitle(QString text)
{
    return text.replace('&', "&&");
}

QString shownTitle(QString text)
{
    for (qsizetype i = 0; (i = text.indexOf('&', i)) >= 0 && i + 1 < text.size(); ++i)
        text.remove(i, 1);
    return text;
}

} // namespace vmk

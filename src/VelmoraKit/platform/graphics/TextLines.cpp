/*
 * Breaks text into lines with QTextLayout and elides the last allowed line.
 */
#include <VelmoraKit/platform/graphics/TextLines.h>

#include <QFontMetrics>
#include <QTextLayout>

namespace vmk {

QStringList wrappedLines(const QString& text, const QFont& font, int width, int lineLimit)
{
    // One character replaces another, so the layout's positions also hold in `text`.
    QTextLayout layout(QString(text).replace('\n', QChar::LineSeparator), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    QStringList lines;
    layout.beginLayout();
    while (lines.size() < lineLimit) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last allowed line takes all the remaining text, joined into one line and elided only
        // if too wide.
        if (lines.size() + 1 < lineLimit)
            lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
        else
            lines.append(QFontMetrics(font).elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
    }
    layout.endLayout();
    return lines;
}

} // namespace vmk

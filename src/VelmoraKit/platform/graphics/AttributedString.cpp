/*
 * Lays out runs of attributed text into lines, measures them and paints them. Both size() and
 * draw() work from lines(), which splits the runs at line breaks and keeps the measured result in
 * m_lines until the runs change. A change therefore has to reset m_lines, or the next measuring or
 * drawing would still use the old text or colours.
 */
#include <VelmoraKit/platform/graphics/AttributedString.h>

#include <VelmoraKit/platform/graphics/Fonts.h>

#include <QFontMetricsF>
#include <QPainter>

namespace vmk {

namespace {

constexpr double defaultFontSize = 12;

} // namespace

struct AttributedString::Line {
    struct Piece {
        QString text;
        QFont font;
        std::optional<Color> color;
        double width;
    };

    QList<Piece> pieces;
    double width = 0;
    double ascent = 0;
    double descent = 0;
};

const QList<AttributedString::Line>& AttributedString::lines() const
{
    if (m_lines)
        return *m_lines;
    // Text without runs has no line and so no height. Otherwise the first line must exist up
    // front, since the first part of each run joins the last line.
    QList<Line> lines(m_runs.isEmpty() ? 0 : 1);
    for (const auto& [text, attributes] : m_runs) {
        QFont font = attributes.font ? *attributes.font : systemFont(defaultFontSize);
        if (attributes.underline)
            font.setUnderline(true);
        const QFontMetricsF metrics(font);
        bool startsLine = false;
        for (const QString& part : text.split('\n')) {
            // Only parts after a break open a line: runs "a\nb" and "c" give the lines "a" and
            // "bc". An empty part still adds its font's height, so a trailing break counts as a
            // line.
            Line& line = std::exchange(startsLine, true) ? lines.emplace_back() : lines.last();
            line.pieces.append({part, font, attributes.foregroundColor, metrics.horizontalAdvance(part)});
            line.width += line.pieces.last().width;
            line.ascent = std::max(line.ascent, metrics.ascent());
            line.descent = std::max(line.descent, metrics.descent());
        }
    }
    m_lines = std::make_shared<const QList<Line>>(std::move(lines));
    return *m_lines;
}

AttributedString::AttributedString(const QString& text, const TextAttributes& attributes)
{
    if (!text.isEmpty())
        m_runs.append({text, attributes});
}

QString AttributedString::string() const
{
    QString text;
    for (const Run& run : m_runs)
        text += run.text;
    return text;
}

AttributedString& AttributedString::append(const AttributedString& other)
{
    m_runs += other.m_runs;
    // Drops only this object's hold on the layout; copies that share it keep theirs.
    m_lines.reset();
    return *this;
}

void AttributedString::setForegroundColor(const Color& color)
{
    for (Run& run : m_runs)
        run.attributes.foregroundColor = color;
    // The pieces carry their own copy of the colour.
    m_lines.reset();
}

QSizeF AttributedString::size() const
{
    QSizeF size(0, 0);
    for (const Line& line : lines())
        size = {std::max(size.width(), line.width), size.height() + line.ascent + line.descent};
    return size;
}

void AttributedString::draw(QPainter& painter, const QRectF& rect) const
{
    const QPen pen = painter.pen();
    const QFont font = painter.font();
    const Appearance appearance = effectiveAppearance(painter);
    double top = rect.top();
    for (const Line& line : lines()) {
        // The baseline lies at the line's largest ascent, so pieces in different fonts share it.
        QPointF position(rect.left(), top + line.ascent);
        for (const Line::Piece& piece : line.pieces) {
            const double room = rect.right() - position.x();
            const bool fits = piece.width <= room;
            painter.setFont(piece.font);
            painter.setPen(piece.color ? piece.color->toQColor(appearance) : pen.color());
            painter.drawText(position, fits ? piece.text
                                            : QFontMetricsF(piece.font).elidedText(piece.text, Qt::ElideRight, room));
            // The ellipsis ends this line only; its remaining pieces are skipped, and the next
            // line is still drawn.
            if (!fits)
                break;
            position.rx() += piece.width;
        }
        top += line.ascent + line.descent;
    }
    painter.setPen(pen);
    painter.setFont(font);
}

} // namespace vmk

#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QFont>
#include <QUrl>

namespace vmk {

/// What is not set is left to whatever shows the text.
struct TextAttributes {
    std::optional<QFont> font;
    std::optional<Color> foregroundColor;
    bool underline = false;
    /// Empty for text that is no link.
    QUrl link;

    bool operator==(const TextAttributes&) const = default;
};

/// Plain text in runs, each with attributes of its own.
class VMK_EXPORT AttributedString {
public:
    struct Run {
        QString text;
        TextAttributes attributes;

        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    explicit AttributedString(const QString& text, const TextAttributes& attributes = {});

    /// No run is empty.
    const QList<Run>& runs() const { return m_runs; }
    QString string() const;
    bool isEmpty() const { return m_runs.isEmpty(); }

    AttributedString& append(const AttributedString& other);
    void setForegroundColor(const Color& color);

    /// Lines end only at line breaks. A run without a font has the system font at 12 points.
    QSizeF size() const;
    /// From the top left corner; a line that is too long ends in an ellipsis.
    void draw(QPainter& painter, const QRectF& rect) const;

    bool operator==(const AttributedString& other) const { return m_runs == other.m_runs; }

private:
    struct Line;
    const QList<Line>& lines() const;

    QList<Run> m_runs;
    /// Measured at first need, and shared by copies.
    mutable std::shared_ptr<const QList<Line>> m_lines;
};

} // namespace vmk

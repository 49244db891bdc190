#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace gallery {

/// A page under construction: titled sections, one below the other.
class Page : public QWidget {
public:
    Page(const QString& title, const QString& summary, QWidget* parent = nullptr);

    void addSection(const QString& title);
    /// Widgets side by side from the left, at their own sizes, evenly apart between what captioned ones show.
    void addRow(const QList<QWidget*>& widgets);
    /// One widget across the page.
    void addWide(QWidget* widget);

    /// The picture is taken once `isReady` says so: for content that arrives later.
    std::function<bool()> isReady = [] { return true; };

private:
    void append(QLayout* row);

    QVBoxLayout* m_layout;
};

/// The widget with a small caption below it. The caption takes the widget's horizontal alignment, and stays at the
/// bottom when the row is taller than the widget. On the left it starts where the widget's drawing does, past the
/// room that the widget keeps for a shadow.
QWidget* captioned(const QString& caption, QWidget* widget, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

/// Widgets centred one below the other, without gaps.
QWidget* stacked(const QList<QWidget*>& widgets);

/// A widget of a fixed size that the function paints, again at every change of theme.
QWidget* canvas(QSize size, std::function<void(QPainter&, const QRectF&)> paint);

/// One entry of the page list. Each file in pages/ adds its own: `const bool added = addPage({...});`
struct PageEntry {
    int position;
    /// For --page and the pictures' file names.
    QString name;
    QString title;
    QString summary;
    void (*build)(Page&);

    Page* create() const;
};

bool addPage(const PageEntry& entry);
const QList<PageEntry>& pages();

} // namespace gallery

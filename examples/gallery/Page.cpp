#include "Page.h"

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/graphics/Fonts.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace vmk;

namespace gallery {

namespace {

constexpr auto captionedName = "captioned";

class Canvas : public QWidget {
public:
    std::function<void(QPainter&, const QRectF&)> paint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paint(painter, rect());
    }
};

QLabel* label(const QString& text, const QFont& font, QPalette::ColorRole role = QPalette::WindowText)
{
    auto* label = new QLabel(text);
    label->setFont(font);
    label->setForegroundRole(role);
    return label;
}

QList<PageEntry>& entries()
{
    static QList<PageEntry> list;
    return list;
}

} // namespace

Page::Page(const QString& title, const QString& summary, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    setAutoFillBackground(true);
    m_layout->setContentsMargins(32, 26, 32, 32);
    m_layout->setSpacing(12);
    m_layout->addWidget(label(title, systemFont(24, QFont::DemiBold)));
    m_layout->addWidget(label(summary, systemFont(), QPalette::PlaceholderText));
    m_layout->addStretch(1);
}

void Page::addSection(const QString& title)
{
    QLabel* heading = label(title, systemFont(15, QFont::DemiBold));
    heading->setContentsMargins(0, 16, 0, 0);
    addWide(heading);
}

void Page::addRow(const QList<QWidget*>& widgets)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    // Captioned widgets take the row's height, which puts their captions on one line.
    for (QWidget* widget : widgets)
        row->addWidget(widget, 0, widget->objectName() == captionedName ? Qt::Alignment() : Qt::AlignTop);
    row->addStretch();
    append(row);
}

void Page::addWide(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->addWidget(widget);
    append(row);
}

void Page::append(QLayout* row)
{
    m_layout->insertLayout(m_layout->count() - 1, row);
}

QWidget* captioned(const QString& caption, QWidget* widget, Qt::Alignment alignment)
{
    auto* box = new QWidget;
    box->setObjectName(captionedName);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins({});
    layout->setSpacing(6);
    layout->addWidget(widget, 1, alignment);
    layout->addWidget(label(caption, systemFont(smallSystemFontSize), QPalette::PlaceholderText), 0,
                      alignment & Qt::AlignHorizontal_Mask);
    return box;
}

QWidget* stacked(const QList<QWidget*>& widgets)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget, 0, Qt::AlignHCenter);
    return box;
}

QWidget* canvas(QSize size, std::function<void(QPainter&, const QRectF&)> paint)
{
    auto* canvas = new Canvas;
    canvas->paint = std::move(paint);
    canvas->setFixedSize(size);
    observeTheme(canvas, [canvas] { canvas->update(); });
    return canvas;
}

Page* PageEntry::create() const
{
    auto* page = new Page(title, summary);
    build(*page);
    return page;
}

bool addPage(const PageEntry& entry)
{
    entries().insert(std::ranges::upper_bound(entries(), entry.position, {}, &PageEntry::position), entry);
    return true;
}

const QList<PageEntry>& pages()
{
    return entries();
}

} // namespace gallery

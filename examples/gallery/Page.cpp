#include "Page.h"

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/graphics/Fonts.h>

#include <QAccessible>
#include <QBoxLayout>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPainter>

using namespace vmk;

namespace gallery {

namespace {

constexpr auto captionedName = "captioned";
constexpr auto emptySidesProperty = "emptySides";
// Between the things that neighbours in a row show.
constexpr int rowSpacing = 16;
// A drawn pixel at least this opaque is more than a soft shadow, also in a dimmed control.
constexpr int drawnAlpha = 64;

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

// The columns at the left and the right of the widget where it draws nothing, or no more than a soft shadow: the
// room that controls keep for their shadows. Measured in the size that a row gives the widget, its size hint.
QMargins emptySides(QWidget* widget)
{
    const QSize size = widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
    if (size.isEmpty())
        return {};
    widget->resize(size);
    // A hidden widget's layouts place its children only when asked, parents first.
    for (QLayout* layout : widget->findChildren<QLayout*>())
        layout->activate();
    // Graphics effects, such as cast shadows, are left out: they are what the room is for.
    QList<QGraphicsEffect*> effects;
    QList<QWidget*> parts = widget->findChildren<QWidget*>();
    parts.append(widget);
    for (QWidget* part : std::as_const(parts)) {
        if (QGraphicsEffect* effect = part->graphicsEffect(); effect && effect->isEnabled()) {
            effect->setEnabled(false);
            effects.append(effect);
        }
    }
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    widget->render(&picture, {}, {}, QWidget::DrawChildren);
    for (QGraphicsEffect* effect : effects)
        effect->setEnabled(true);

    const auto isDrawn = [&](int x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (qAlpha(picture.pixel(x, y)) >= drawnAlpha)
                return true;
        }
        return false;
    };
    int left = 0;
    while (left < size.width() && !isDrawn(left))
        ++left;
    if (left == size.width())
        return {};
    int right = 0;
    while (!isDrawn(size.width() - 1 - right))
        ++right;
    return {left, 0, right, 0};
}

// The caption tells assistive technology about the control: as its description, so that the control keeps its own
// name ("On" says how "Snap" stands, and a pop-up's name is its value), or as its name where it has none.
void describeBy(QLabel* caption, QWidget* widget)
{
    QWidget* control = widget->focusPolicy() & Qt::TabFocus ? widget : nullptr;
    for (QWidget* inside : widget->findChildren<QWidget*>()) {
        if (!control && inside->focusPolicy() & Qt::TabFocus)
            control = inside;
    }
    if (!control)
        return;
    if (QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
        control->setAccessibleName(caption->text());
    else
        control->setAccessibleDescription(caption->text());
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
    row->setSpacing(0);
    QMargins previous;
    for (QWidget* widget : widgets) {
        // The gap lies between what neighbours show, not the room for their shadows.
        const auto empty = widget->property(emptySidesProperty).value<QMargins>();
        if (widget != widgets.first())
            row->addSpacing(std::max(0, rowSpacing - previous.right() - empty.left()));
        previous = empty;
        // Captioned widgets take the row's height, which puts their captions on one line.
        row->addWidget(widget, 0, widget->objectName() == captionedName ? Qt::Alignment() : Qt::AlignTop);
    }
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
    QLabel* text = label(caption, systemFont(smallSystemFontSize), QPalette::PlaceholderText);
    if (alignment & Qt::AlignLeft) {
        // The caption starts where the widget's drawing does, and the box shows the wider of the two.
        const QMargins empty = emptySides(widget);
        text->setContentsMargins(empty.left(), 0, 0, 0);
        const int shown = std::max(widget->width() - empty.right(), text->sizeHint().width());
        const int width = std::max(widget->width(), text->sizeHint().width());
        box->setProperty(emptySidesProperty, QVariant::fromValue(QMargins(empty.left(), 0, width - shown, 0)));
    }
    layout->addWidget(widget, 1, alignment);
    layout->addWidget(text, 0, alignment & Qt::AlignHorizontal_Mask);
    describeBy(text, widget);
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

#include <VelmoraKit/picker/advanced/PickerPanel_p.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/controls/views/ColoredBackgroundView.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/windows/FloatingWindow_p.h>

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace vmk {

namespace {

// For the popover's arrow and a little air.
constexpr int screenMargin = 40;

QWidget* makeBackground()
{
    auto* background = new ColoredBackgroundView;
    background->setBackgroundColor(palette::surface_low());
    return background;
}

} // namespace

PickerPanel::PickerPanel(int width, QWidget* parent)
    : SlimScrollArea(makeBackground(), parent)
    , m_column(new QVBoxLayout(widget()))
{
    setFont(systemFont());
    widget()->setFixedWidth(width);
    m_column->setContentsMargins({});
    m_column->setSizeConstraint(QLayout::SetNoConstraint);
}

// The balloon keeps inside its window under Wayland, and on the screen elsewhere: the panel fits the same frame.
QSize PickerPanel::sizeHint() const
{
    return {widget()->width(),
            std::min(m_column->sizeHint().height(), visibleFrameForContent(this).height() - screenMargin)};
}

bool PickerPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)) {
        widget()->resize(widget()->width(), m_column->sizeHint().height());
        updateGeometry();
    }
    return SlimScrollArea::eventFilter(watched, event);
}

// The first control that takes Tab, save a field, which would take what is typed for an edit: the panel itself
// has nothing to do with the keys.
void PickerPanel::showEvent(QShowEvent*)
{
    if (window()->windowType() != Qt::Popup)
        return;
    for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && next->focusPolicy() & Qt::TabFocus && next->isEnabled() && next->isVisibleTo(this)
            && !qobject_cast<QLineEdit*>(next))
            return next->setFocus(Qt::PopupFocusReason);
    }
    setFocus();
}

QWidget* makeLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* makeHeading(const QString& text)
{
    QWidget* heading = makeLabel(text);
    heading->setFont(systemFont(systemFontSize, QFont::Bold));
    return heading;
}

QWidget* makeDivider()
{
    auto* line = new ColoredBackgroundView;
    line->setBackgroundColor(palette::border_medium());
    line->setFixedHeight(1);
    return line;
}

QHBoxLayout* makeRow(int spacing, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins({});
    row->setSpacing(spacing);
    for (QWidget* widget : widgets) {
        if (widget)
            row->addWidget(widget, 0, Qt::AlignVCenter);
        else
            row->addStretch();
    }
    return row;
}

} // namespace vmk

/*
 * Draws a rounded bar and a magnifying glass beneath a frameless QLineEdit and lays a clear button
 * over its trailing end. Edits reach the binding through TextLink: textChanged marks the text as
 * edited, and the commit follows once a key or a click on the button has been handled, or else in
 * a later turn of the event loop. Changes to the binding come back through setText(). A commit may
 * destroy the bar, so it comes last wherever the bar makes one.
 */
#include <VelmoraKit/components/SearchBar.h>

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/components/TextLink_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QStyleOptionFrame>

namespace vmk {

namespace {

// The 30 at each side clears a symbol: 8 of inset and 16 of symbol leave 6 before the text.
constexpr QMargins fieldInsets(30, 6, 30, 6);
// What QLineEdit adds to its text margins by itself.
constexpr QMargins builtInInsets(2, 1, 2, 1);
constexpr int symbolInset = 8;
constexpr int symbolSide = 16;
constexpr double cornerRadius = 20;

void drawSymbol(QPainter& painter, const QString& name, const QRect& rect, double opacity = 1)
{
    imageTinted(systemSymbol(name, symbolSide), palette::text_medium()).draw(painter, rect, opacity);
}

class ClearButton : public QAbstractButton {
public:
    explicit ClearButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        //: Accessibility label of the button that empties a search bar
        setAccessibleName(VMKit::tr("Clear"));
        // Clicking the button leaves the keyboard focus in the field, so typing can go on.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        // The symbol fills the leading 16 of these 24; the other 8 keep it off the bar's end and
        // still take clicks.
        setFixedSize(symbolSide + symbolInset, symbolSide);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect symbol = QStyle::visualRect(layoutDirection(), rect(), {0, 0, symbolSide, symbolSide});
        drawSymbol(painter, "edit-clear", symbol, isDown() || !isEnabled() ? 0.5 : 1);
    }
};

} // namespace

SearchBar::SearchBar(const std::optional<QString>& placeholderText, Binding<QString> text, QWidget* parent)
    : QLineEdit(parent)
    , m_link(new TextLink(
          std::move(text), [this] { return this->text(); }, [this](const QString& bound) { setText(bound); }, this))
{
    //: Search bar placeholder text
    setPlaceholderText(placeholderText.value_or(VMKit::tr("Search...")));
    setAccessibleName(this->placeholderText());
    setFrame(false);
    // Gives 28 and 5, to which QLineEdit adds its own 2 and 1.
    setTextMargins(fieldInsets - builtInInsets);

    auto* clearButton = new ClearButton(this);
    clearButton->setVisible(!this->text().isEmpty());
    auto* overlay = new QHBoxLayout(this);
    overlay->setContentsMargins({});
    overlay->addStretch();
    overlay->addWidget(clearButton);

    // Connected after the link has written the bound text, so that first text is not noted as an
    // edit; the button's visibility is set by hand above for the same reason.
    connect(this, &QLineEdit::textChanged, this, [this, clearButton](const QString& shown) {
        clearButton->setVisible(!shown.isEmpty());
        m_link->noteEdit();
    });
    connect(clearButton, &QAbstractButton::clicked, this, [this] {
        if (isReadOnly())
            return;
        clear();
        // clear() has just marked an edit through textChanged, which is what gives this commit
        // something to write.
        m_link->commit();
    });
}

QSize SearchBar::sizeHint() const
{
    return {QLineEdit::sizeHint().width(), fontMetrics().height() + fieldInsets.top() + fieldInsets.bottom()};
}

QSize SearchBar::minimumSizeHint() const
{
    return {QLineEdit::minimumSizeHint().width(), sizeHint().height()};
}

void SearchBar::initStyleOption(QStyleOptionFrame* option) const
{
    QLineEdit::initStyleOption(option);
    // The style would otherwise fill the field with the base colour, over the bar and symbol
    // painted before it.
    option->palette.setBrush(QPalette::Base, Qt::transparent);
}

void SearchBar::paintEvent(QPaintEvent* event)
{
    {
        // In a taller frame the bar keeps its own height, in the middle.
        const QSize size(width(), std::min(height(), sizeHint().height()));
        const QRect bar = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size, rect());
        // This painter must end with the block, because QLineEdit::paintEvent() opens its own on
        // the same widget.
        QPainter painter(this);
        fill(painter, roundedRectPath(bar, cornerRadius, CornerStyle::Continuous), palette::surface_low());
        drawSymbol(painter, "edit-find",
                   QStyle::alignedRect(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter, {symbolSide, symbolSide},
                                       bar.adjusted(symbolInset, 0, -symbolInset, 0)));
    }
    QLineEdit::paintEvent(event);
}

void SearchBar::keyPressEvent(QKeyEvent* event)
{
    // A host may destroy the bar on returnPressed().
    const QPointer link(m_link);
    QLineEdit::keyPressEvent(event);
    if (link)
        link->commit();
}

QWidget* SearchBarWrapper::createSearchBar()
{
    m_text = Binding<QString>::state({});
    return new SearchBar(std::nullopt, m_text);
}

} // namespace vmk

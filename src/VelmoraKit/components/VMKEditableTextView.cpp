#include <VelmoraKit/components/VMKEditableTextView.h>

#include <VelmoraKit/components/TextLink_p.h>

#include <QKeyEvent>

namespace vmk {

namespace {

constexpr int horizontalInset = 7;
constexpr int verticalInset = 6;

// toPlainText() would turn the host's no-break spaces into ordinary ones.
QString textOf(const QTextDocument& document)
{
    return document.toRawText().replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
}

} // namespace

VMKEditableTextView::VMKEditableTextView(bool hasVerticalScroller, const QString& placeholder, Binding<QString> text,
                                         QWidget* parent)
    : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAcceptRichText(false);
    setPlaceholderText(placeholder);
    setVerticalScrollBarPolicy(hasVerticalScroller ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);

    // A document has one margin for all sides; the rest lies outside the viewport, in the same colour.
    document()->setDocumentMargin(verticalInset);
    setViewportMargins(horizontalInset - verticalInset, 0, horizontalInset - verticalInset, 0);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    m_link = new TextLink(
        std::move(text), [this] { return textOf(*document()); }, [this](const QString& bound) { setPlainText(bound); },
        this);
    connect(this, &QTextEdit::textChanged, m_link, &TextLink::noteEdit);
}

void VMKEditableTextView::keyPressEvent(QKeyEvent* event)
{
    // Tab types a tab; with Control it moves the focus on, as it does from Qt's own views, and with Shift as well
    // back. Alt and Tab belong to the desktop. QTextEdit refuses to move the focus while it is editable.
    const bool isTab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (isTab && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier) {
        const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
        if (QWidget::focusNextPrevChild(forward))
            return event->accept();
    }
    QTextEdit::keyPressEvent(event);
    m_link->commit();
}

} // namespace vmk

/*
 * Shows read-only, wrapping text with links in a QLabel, which supplies the text, font and
 * alignment while painting, measuring and hit testing are done here. The styled value is kept
 * beside the label's plain text, and links are worked out from its runs whenever they are needed.
 * textView() builds the layout that painting, size hints and link rectangles share. Mouse,
 * keyboard and assistive presses all end in openLink(), which may ask the user first. The
 * accessible items refer to links by the same index that the keyboard focus uses.
 */
#include <VelmoraKit/controls/views/HyperlinkTextField.h>

#include <VelmoraKit/controls/menus/AccessibleItem_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/core/UserDefaults.h>
#include <VelmoraKit/platform/desktop/Workspace.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/windows/Alert.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace vmk {

namespace {

// The width in pixels that sizeHint() lays the text out in, unless the field's own minimum or
// maximum forces another.
constexpr int widestNaturalLine = 480;

bool userAcceptsThirdPartyLink(QWidget* field)
{
    UserDefaults& defaults = UserDefaults::standard();
    if (defaults.boolForKey(HyperlinkTextField::suppressWarningKey))
        return true;

    const Alert warning{
        //: The title of the warning before a link is opened
        .messageText = VMKit::tr("Open Link"),
        //: The warning before a link is opened
        .informativeText = VMKit::tr("This link opens a web browser to a third-party web site. Velmora cannot verify "
                                     "the safety of third-party content. Proceed at your own risk."),
        .buttons =
            {
                //: The button that opens the link after all
                VMKit::tr("Continue"),
                //: The button that leaves the link unopened
                VMKit::tr("Cancel"),
            },
        .cancelButton = 1,
        .showsSuppressionButton = true,
    };
    const AlertResponse response = warning.runModal(field);
    // Button numbers follow the list above, so 0 is Continue. The suppression choice is stored
    // only along with it: a user who ticks the box and cancels is asked again next time.
    if (response.button == 0)
        defaults.setValue(HyperlinkTextField::suppressWarningKey, response.suppressed);
    return response.button == 0;
}

} // namespace

// What assistive tools see of the field: its text, with a link for each of its links, as a label with links that the
// keyboard reaches has.
class AccessibleHyperlinkTextField : public AccessibleItemHolder {
    // Holds only an index and looks the link up on each query, so an item that outlives a change
    // of text reports an empty name and place instead of old data.
    class Link : public AccessibleItem {
    public:
        Link(HyperlinkTextField* field, int index)
            : AccessibleItem(field)
            , m_index(index)
        {
        }

        QAccessible::Role role() const override { return QAccessible::Link; }
        QObject* object() const override { return nullptr; }

    protected:
        QString name() const override
        {
            const auto link = linkAt();
            return link ? field()->text().mid(link->start, link->length) : QString();
        }
        QRect placeInHolder() const override
        {
            QRectF place;
            const auto link = linkAt();
            // A link broken over two lines has two infos with the same start, and their union is
            // the box around both. Uniting with a null rectangle changes nothing, so other links
            // add nothing.
            for (const HyperlinkTextField::HyperlinkInfo& info : field()->hyperlinkInfos())
                place |= link && info.range.location == link->start ? info.rect : QRectF();
            return place.toAlignedRect();
        }
        QAccessible::State shownState() const override
        {
            QAccessible::State state;
            state.focusable = state.linked = true;
            state.focused = field()->hasFocus() && field()->m_focusedLink == m_index;
            return state;
        }
        bool canPress() const override { return linkAt().has_value(); }
        // Later, as a stock button's press is: the warning waits for the user, and the tool for no answer.
        void press() override
        {
            // The URL is copied now, so a change of text before the queued call runs cannot
            // redirect the press. With the field as context, Qt drops the call if the field is
            // destroyed first. There must be a link at the index, which canPress() tells.
            QMetaObject::invokeMethod(
                field(), [field = field(), url = linkAt()->url] { field->openLink(url); }, Qt::QueuedConnection);
        }

    private:
        HyperlinkTextField* field() const { return static_cast<HyperlinkTextField*>(holder()); }
        std::optional<HyperlinkTextField::Link> linkAt() const
        {
            const auto links = field()->links();
            return m_index < links.size() ? std::optional(links[m_index]) : std::nullopt;
        }

        const int m_index;
    };

public:
    explicit AccessibleHyperlinkTextField(HyperlinkTextField* field)
        : AccessibleItemHolder(field, QAccessible::StaticText)
    {
    }

    static QAccessibleInterface* make(const QString& className, QObject* object)
    {
        // Qt asks with the object's own class name and then with those of its base classes, so a
        // subclass is served here too. Null lets the search go on.
        return className == u"vmk::HyperlinkTextField"
                   ? new AccessibleHyperlinkTextField(static_cast<HyperlinkTextField*>(object))
                   : nullptr;
    }

    QString text(QAccessible::Text kind) const override
    {
        // An accessible name set on the widget wins; the shown text only fills in for a missing
        // one.
        const QString own = QAccessibleWidget::text(kind);
        return kind == QAccessible::Name && own.isEmpty() ? field()->text() : own;
    }
    int childCount() const override { return int(field()->links().size()); }
    QAccessibleInterface* focusChild() const override
    {
        return field()->hasFocus() ? child(field()->m_focusedLink) : nullptr;
    }

protected:
    AccessibleItem* makeItem(int index) const override { return new Link(field(), index); }

private:
    HyperlinkTextField* field() const { return static_cast<HyperlinkTextField*>(widget()); }
};

TextAttributes
HyperlinkTextFieldUtilityMethods::hyperlinkAttributesWithUnderlineLink(bool underline,
                                                                       const std::optional<Color>& linkColor)
{
    return {.foregroundColor = linkColor.value_or(Qt::blue), .underline = underline};
}

AttributedString hyperlinkAttributedStringFromString(const QString& text, const QUrl& url, bool underline,
                                                     const std::optional<Color>& linkColor)
{
    auto attributes = HyperlinkTextFieldUtilityMethods::hyperlinkAttributesWithUnderlineLink(underline, linkColor);
    // links() and hyperlinkInfos() know a link by this attribute alone. Leaving it empty keeps the
    // colour and underline but gives mouse and keyboard nothing to act on.
    if (url.isValid())
        attributes.link = url;
    return AttributedString(text, attributes);
}

HyperlinkTextField::HyperlinkTextField(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWordWrap(true);
    // Without tracking, Qt sends moves only while a button is down, and the cursor would not
    // change on hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // Runs for each new field; Qt ignores a factory that is already installed.
    QAccessible::installFactory(AccessibleHyperlinkTextField::make);
}

Color HyperlinkTextField::DefaultLinkColor()
{
    return Color::genericRGB8(48, 135, 250);
}

std::optional<AttributedString>
HyperlinkTextField::createHyperlinkStringWithFirstString(const QString& first, const QString& linkString,
                                                         const QString& linkURL, const QString& last, bool underline,
                                                         const std::optional<Color>& linkColor)
{
    if (linkURL.isEmpty())
        return std::nullopt;
    // Strict parsing makes a malformed address an invalid QUrl, so the caller then gets styled
    // text without a link, not nullopt. The colour is filled in here, so the helper's plain blue
    // is not used.
    const AttributedString link = hyperlinkAttributedStringFromString(linkString.isEmpty() ? linkURL : linkString,
                                                                      QUrl(linkURL, QUrl::StrictMode), underline,
                                                                      linkColor.value_or(DefaultLinkColor()));
    return AttributedString(first).append(link).append(AttributedString(last));
}

std::optional<AttributedString>
HyperlinkTextField::createHyperlinkStringWithLinkString(const QString& linkString, const QString& linkURL,
                                                        bool underline, const std::optional<Color>& linkColor)
{
    return createHyperlinkStringWithFirstString({}, linkString, linkURL, {}, underline, linkColor);
}

std::optional<AttributedString>
HyperlinkTextField::createHyperlinkStringWithString(const QString& text, const std::optional<QString>& linkSubstring,
                                                    const QString& linkURL, bool underline,
                                                    const std::optional<Color>& linkColor)
{
    if (!linkSubstring)
        return createHyperlinkStringWithLinkString(linkURL, linkURL, underline, linkColor);
    if (linkSubstring->isEmpty() || !text.contains(*linkSubstring))
        return std::nullopt;
    // The match ignores case, and the link shows the letters of the substring, not those of the
    // text. For "  See Guide or guide" and "guide", match is 6 and start becomes 2, which gives
    // "See ", the link "guide" and " or guide".
    const qsizetype match = text.indexOf(*linkSubstring, 0, Qt::CaseInsensitive);
    qsizetype start = 0;
    // Stopping at the match keeps the length passed to sliced() from going negative when the
    // substring itself begins with white space.
    while (start < match && text[start].isSpace())
        ++start;
    return createHyperlinkStringWithFirstString(text.sliced(start, match - start), *linkSubstring, linkURL,
                                                text.mid(match + linkSubstring->size()), underline, linkColor);
}

AttributedString HyperlinkTextField::attributedStringValue() const
{
    // QLabel::setText() cannot be overridden, so a replaced text is noticed here by comparison:
    // once the strings differ, the field acts as one run without links. The old value is kept, and
    // setting the same string again brings its links back.
    return m_value.string() == text() ? m_value : AttributedString(text());
}

void HyperlinkTextField::setAttributedStringValue(const AttributedString& value)
{
    // The value and the label's text must both be in place before links() is asked below, as it
    // compares them. The focus index is reset because it counted the links of the former value.
    m_value = value;
    m_focusedLink = -1;
    setText(value.string());
    // Only a text with links has something for the keyboard.
    setFocusPolicy(links().isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    // New attributes, such as a larger font, can change the size even when the plain string stays
    // the same.
    updateGeometry();
    update();
}

QList<HyperlinkTextField::Link> HyperlinkTextField::links() const
{
    QList<Link> links;
    int start = 0;
    const AttributedString value = attributedStringValue();
    // Runs carry no positions, so they are summed up: "See " and a linked "guide" give a link at 4
    // with length 5. Each linked run counts as one link.
    for (const auto& [text, attributes] : value.runs()) {
        if (!attributes.link.isEmpty())
            links.append({start, int(text.size()), attributes.link});
        start += int(text.size());
    }
    return links;
}

std::optional<HyperlinkTextField::Link> HyperlinkTextField::focusedLink() const
{
    const QList<Link> all = links();
    // The index can be out of date, since setText() may remove links without resetting it, so it
    // is checked on each use. Without focus there is no focused link, although the index is kept.
    return hasFocus() && m_focusedLink >= 0 && m_focusedLink < all.size() ? std::optional(all[m_focusedLink])
                                                                          : std::nullopt;
}

void HyperlinkTextField::focusLink(int index)
{
    m_focusedLink = index;
    update();
    // An index of -1 or one past the last link only repaints, as focusedLink() then finds nothing
    // to announce. The child number is the same index that childCount() and makeItem() work with.
    if (focusedLink() && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

void HyperlinkTextField::openLink(const QUrl& url)
{
    // The warning is the last test, so an empty URL never brings it up. Nothing after it touches
    // the field, and callers pass a URL that they hold themselves, not a reference into the field.
    if (!url.isEmpty() && (!m_showThirdPartyWarning || userAcceptsThirdPartyLink(this)))
        Workspace::shared().openURL(url);
}

// As in a label whose links the keyboard reaches, Tab goes from link to link before it leaves the field.
bool HyperlinkTextField::focusNextPrevChild(bool next)
{
    // With two links and the first focused, Tab moves from 0 to 1; the next Tab gives 2, which is
    // out of range, and the base class moves focus to another widget. Shift+Tab from 0 gives -1
    // and leaves likewise.
    const int index = m_focusedLink + (next ? 1 : -1);
    if (hasFocus() && index >= 0 && index < links().size()) {
        focusLink(index);
        return true;
    }
    return QLabel::focusNextPrevChild(next);
}

void HyperlinkTextField::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    const int count = int(links().size());
    // Going backwards enters at the last link, and Tab at the first. Other reasons, such as the
    // window becoming active again, keep the former link if it still exists. Without links both
    // branches give -1.
    if (event->reason() == Qt::BacktabFocusReason)
        m_focusedLink = count - 1;
    else if (event->reason() == Qt::TabFocusReason || m_focusedLink < 0 || m_focusedLink >= count)
        m_focusedLink = count > 0 ? 0 : -1;
    // Qt tells assistive tools of the field once this returns, and of the link only after that.
    QMetaObject::invokeMethod(
        this, [this] { focusLink(m_focusedLink); }, Qt::QueuedConnection);
}

void HyperlinkTextField::focusOutEvent(QFocusEvent* event)
{
    // The index stays for focusInEvent() to return to; the repaint only removes the ring.
    QLabel::focusOutEvent(event);
    update();
}

void HyperlinkTextField::keyPressEvent(QKeyEvent* event)
{
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Without a focused link the key goes on to the base class, which lets it reach the parent,
    // for instance a dialog with a default button.
    if (!opens || !focusedLink())
        return QLabel::keyPressEvent(event);
    // Repeats from a held key are swallowed, so one press opens the link once.
    if (!event->isAutoRepeat())
        openLink(focusedLink()->url);
}

void HyperlinkTextField::setAttributedStringValueWithLinkString(const QString& linkURL, bool underline)
{
    setAttributedStringValue(
        hyperlinkAttributedStringFromString(text(), QUrl(linkURL, QUrl::StrictMode), underline, DefaultLinkColor()));
}

std::unique_ptr<QTextLayout> HyperlinkTextField::textView(const QRectF& area) const
{
    // QTextLayout lays out a single paragraph and breaks at a line separator, not at '\n'. The
    // replacement is one character for one, so the run offsets below still fit.
    auto layout = std::make_unique<QTextLayout>(text().replace('\n', QChar::LineSeparator), font());
    QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);

    const AttributedString value = attributedStringValue();
    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (const auto& [text, attributes] : value.runs()) {
        QTextCharFormat format;
        if (attributes.font)
            format.setFont(*attributes.font);
        // In a disabled field the runs give up their own colours and are drawn with the painter's
        // pen, like plain text.
        if (attributes.foregroundColor && isEnabled())
            format.setForeground(attributes.foregroundColor->toBrush(this));
        if (attributes.underline)
            format.setFontUnderline(true);
        // Has no effect on drawing; it carries the URL through the layout to hyperlinkInfos(),
        // which reads it back.
        if (!attributes.link.isEmpty())
            format.setProperty(QTextFormat::UserProperty, attributes.link);
        formats.append({start, int(text.size()), format});
        start += int(text.size());
    }
    layout->setFormats(formats);

    double height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // The width decides how much text the line takes, so it must be set before the height is
        // read and the next line is created.
        line.setLineWidth(area.width());
        line.setPosition({0, height});
        height += line.height();
    }
    layout->endLayout();

    // The share of the spare height that goes above the text: 40 pixels of text in an area of 100
    // start at 30 when centred and at 60 at the bottom. Text taller than the area starts at its
    // top.
    const double share = alignment() & Qt::AlignBottom ? 1 : alignment() & Qt::AlignVCenter ? 0.5 : 0;
    layout->setPosition(area.topLeft() + QPointF(0, qFloor(std::max(0.0, area.height() - height) * share)));
    return layout;
}

QList<HyperlinkTextField::HyperlinkInfo> HyperlinkTextField::hyperlinkInfos() const
{
    const auto layout = textView(contentsRect());
    QList<HyperlinkInfo> infos;
    for (const auto& [start, length, format] : layout->formats()) {
        const QUrl url = format.property(QTextFormat::UserProperty).toUrl();
        for (int i = 0; i < layout->lineCount() && !url.isEmpty(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Cuts the link to this line. A link at 10 with length 12 over lines starting at 0 and
            // 15 gives the parts 10 to 15 and 15 to 22, both reported with the whole range {10,
            // 12}.
            const int from = std::max(start, line.textStart());
            const int to = std::min(start + length, line.textStart() + line.textLength());
            if (from >= to)
                continue;
            // Glyphs, unlike cursor positions, also mark out a link that runs against its paragraph's direction.
            QRectF ink;
            for (const QGlyphRun& glyphs : line.glyphRuns(from, to - from))
                ink |= glyphs.boundingRect();
            // A part that draws nothing gets no rectangle. Others span the full line height, so
            // the space above small letters can be clicked too, and are moved by the layout's
            // position because line coordinates are relative to it.
            if (ink.width() > 0) {
                const QRectF rect(ink.x(), line.y(), ink.width(), line.height());
                infos.append({{start, length}, url, rect.translated(layout->position())});
            }
        }
    }
    return infos;
}

QUrl HyperlinkTextField::linkAt(const QPointF& point) const
{
    for (const HyperlinkInfo& info : hyperlinkInfos()) {
        if (info.rect.contains(point))
            return info.url;
    }
    return {};
}

QSize HyperlinkTextField::sizeForWidth(int width) const
{
    // The frame and margins come off the width before the layout and are added to the result
    // again.
    const QSize frame = size() - contentsRect().size();
    const auto layout = textView(QRectF(0, 0, width - frame.width(), 0));
    double widest = 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
    return QSize(qCeil(widest) + 1, qCeil(layout->boundingRect().height())) + frame;
}

int HyperlinkTextField::heightForWidth(int width) const
{
    return sizeForWidth(width).height();
}

QSize HyperlinkTextField::sizeHint() const
{
    // A minimum of 600 gives 600, a maximum of 300 gives 300. The inner max() keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    return sizeForWidth(std::clamp(widestNaturalLine, minimumWidth(), std::max(minimumWidth(), maximumWidth())));
}

void HyperlinkTextField::mouseMoveEvent(QMouseEvent* event)
{
    if (linkAt(event->position()).isEmpty())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    // Mouse events arrive accepted, so without this the parent would not see the moves.
    event->ignore();
}

void HyperlinkTextField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_mouseDownOverLink = !linkAt(event->position()).isEmpty();
}

void HyperlinkTextField::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is cleared before openLink(), after which the field must not be touched. Releasing
    // away from all links yields an empty URL, which openLink() ignores, so dragging off cancels
    // the click.
    if (event->button() != Qt::LeftButton || !std::exchange(m_mouseDownOverLink, false))
        return;
    // The field may be gone once the warning has been answered.
    openLink(linkAt(event->position()));
}

void HyperlinkTextField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    textView(contentsRect())->draw(&painter, {});
    if (const auto link = focusedLink()) {
        for (const HyperlinkInfo& info : hyperlinkInfos()) {
            // A wrapped link has one info for each line and so gets a ring around each of its
            // parts.
            if (info.range.location == link->start)
                drawFocusRing(painter, this, info.rect.adjusted(-3, -1, 3, 1), 3);
        }
    }
}

} // namespace vmk

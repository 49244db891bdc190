#pragma once

#include <VelmoraKit/platform/graphics/AttributedString.h>

#include <QLabel>
#include <QTextLayout>

namespace vmk {

namespace HyperlinkTextFieldUtilityMethods {
/// Plain blue without a colour.
VMK_EXPORT TextAttributes hyperlinkAttributesWithUnderlineLink(bool underline, const std::optional<Color>& linkColor);
} // namespace HyperlinkTextFieldUtilityMethods

/// With a URL that is not valid, the text looks like a link but is none.
VMK_EXPORT AttributedString hyperlinkAttributedStringFromString(const QString& text, const QUrl& url, bool underline,
                                                                const std::optional<Color>& linkColor);

/// Read-only, wrapping text whose links open in the user's browser, after a warning if the host wishes. The text is
/// neither editable nor selectable, but Tab visits each link and Return opens it, and assistive tools see the links.
///
///     field->setAttributedStringValue(*HyperlinkTextField::createHyperlinkStringWithString(
///         "Read the guide first.", "guide", "https://example.com/guide"));
class VMK_EXPORT HyperlinkTextField : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool showThirdPartyWarning READ showThirdPartyWarning WRITE setShowThirdPartyWarning)

public:
    /// One line's part of a link.
    struct HyperlinkInfo {
        /// The whole link within the text.
        struct Range {
            int location;
            int length;
        } range;
        QUrl url;
        QRectF rect;
    };

    /// The user default that records "do not warn me again", for all fields.
    static inline const QString suppressWarningKey = QStringLiteral("suppressThirdPartyLinkWarning");

    explicit HyperlinkTextField(QWidget* parent = nullptr);

    static Color DefaultLinkColor();

    /// The link between two plain texts; nothing for an empty URL. An empty link text shows the URL.
    static std::optional<AttributedString>
    createHyperlinkStringWithFirstString(const QString& first, const QString& linkString, const QString& linkURL,
                                         const QString& last, bool underline = true,
                                         const std::optional<Color>& linkColor = {});
    static std::optional<AttributedString>
    createHyperlinkStringWithLinkString(const QString& linkString, const QString& linkURL, bool underline = true,
                                        const std::optional<Color>& linkColor = {});
    /// The text, less its leading white space, with the link in place of the first match of `linkSubstring` in any
    /// letter case. Nothing unless the text also has it exactly. Without a substring, just the URL as a link.
    static std::optional<AttributedString> createHyperlinkStringWithString(const QString& text,
                                                                           const std::optional<QString>& linkSubstring,
                                                                           const QString& linkURL,
                                                                           bool underline = true,
                                                                           const std::optional<Color>& linkColor = {});

    /// setText() replaces it with plain text.
    AttributedString attributedStringValue() const;
    void setAttributedStringValue(const AttributedString& value);
    /// Turns the whole present text into one link.
    void setAttributedStringValueWithLinkString(const QString& linkURL, bool underline);

    bool showThirdPartyWarning() const { return m_showThirdPartyWarning; }
    void setShowThirdPartyWarning(bool show) { m_showThirdPartyWarning = show; }
    bool mouseDownOverLink() const { return m_mouseDownOverLink; }

    /// Where the links are drawn now.
    QList<HyperlinkInfo> hyperlinkInfos() const;

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class AccessibleHyperlinkTextField;

    /// A link of the text, however many lines it takes.
    struct Link {
        int start;
        int length;
        QUrl url;
    };
    QList<Link> links() const;
    /// The link that has the keyboard, or none.
    std::optional<Link> focusedLink() const;
    void focusLink(int index);
    void openLink(const QUrl& url);

    /// The text laid out in `area`: the one source of what is drawn, measured and clicked.
    std::unique_ptr<QTextLayout> textView(const QRectF& area) const;
    QSize sizeForWidth(int width) const;
    QUrl linkAt(const QPointF& point) const;

    AttributedString m_value;
    bool m_showThirdPartyWarning = false;
    bool m_mouseDownOverLink = false;
    int m_focusedLink = -1;
};

} // namespace vmk

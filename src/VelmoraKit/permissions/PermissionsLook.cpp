#include <VelmoraKit/permissions/PermissionsLook_p.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/platform/graphics/TextLines.h>

#include <QPainter>
#include <QStyle>

namespace vmk {

PermissionsLabel::PermissionsLabel(const QString& text, const QFont& font, int lineLimit, QWidget* parent)
    : QLabel(parent)
    , m_lineLimit(lineLimit)
{
    setTextFormat(Qt::PlainText);
    setFont(font);
    setText(text);
}

QString PermissionsLabel::shownText(int width) const
{
    return wrappedLines(text(), font(), width, m_lineLimit).join('\n');
}

QSize PermissionsLabel::sizeHint() const
{
    // Qt rounds the width, which could leave the last letter no room.
    return fontMetrics().size(0, shownText(QWIDGETSIZE_MAX / 64)) + QSize(1, 0);
}

int PermissionsLabel::heightForWidth(int width) const
{
    return fontMetrics().size(0, shownText(width)).height();
}

void PermissionsLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette::text_strong().toQColor(this));
    painter.drawText(rect(), int(QStyle::visualAlignment(layoutDirection(), alignment())), shownText(width()));
}

Color permissionsLinkColor()
{
    // The button's blue is dark enough for its white text in both looks, and so on the dark rows a link in it reads
    // by only 2.8 to 3.2:1. There the link takes the palette's foreground blue, the family's colour for text.
    static const Color color =
        Color::dynamic(palette::pixora_button_primary_fill_base_stop().resolved(Appearance::Light),
                       palette::pixora_product_colors_foreground().resolved(Appearance::Dark));
    return color;
}

StyledButton* permissionsButton(const QString& text, const Color& background, const std::optional<Color>& textColor,
                                bool helpButton)
{
    auto* button = new StyledButton(text, {.backgroundColor = background,
                                           .textColor = textColor,
                                           .horizontalTextPadding = 16,
                                           .verticalTextPadding = 4,
                                           .helpButton = helpButton});
    button->setFont(systemFont());
    return button;
}

} // namespace vmk

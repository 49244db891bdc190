/*
 * Paints a push button from a VMKButtonStyle instead of the platform style. Changing the style or
 * the theme runs restyle(), which turns the shadow's reach into contents margins; the size hint,
 * the hit area and the painting all work from those margins. Small helpers settle the effective
 * colours, shape and shadow from the style, whether the button is on, and the appearance. Painting
 * goes from background and shadow to border, focus ring and label, each with its own opacity.
 */
#include <VelmoraKit/components/VMKButtonStyle.h>

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/components/Shapes.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QStyle>

namespace vmk {

namespace {

constexpr double helpButtonPadding = 8;
constexpr double pressedOpacity = 0.5;
constexpr double shadowOpacity = 0.5;
constexpr int iconSpacing = 6;

bool isClear(const Color& color)
{
    // A colour of another type, such as one still to be resolved, does not count as clear.
    return color.type() == Color::Type::Components && color.alpha() == 0;
}

Color faded(const Color& color, double opacity, Appearance appearance)
{
    // Resolved first, as the alpha to scale may depend on the appearance.
    const Color resolved = color.resolved(appearance);
    return resolved.withAlpha(resolved.alpha() * opacity);
}

Color effectiveBackgroundColor(const VMKButtonStyle& style, bool isOn)
{
    return isOn ? style.backgroundAlternateColor.value_or(style.backgroundColor) : style.backgroundColor;
}

Color effectiveTextColor(const VMKButtonStyle& style, bool isOn, Appearance appearance)
{
    Color text = style.textColor.value_or(palette::text_strong());
    if (!isOn)
        return text;
    const Color alternate = style.textAlternateColor.value_or(palette::text_weak());
    // With the default highlightOpacity of 0.1, a clear alternate gives the text colour at 0.9 of
    // its alpha.
    return isClear(alternate) ? faded(text, 1 - style.highlightOpacity, appearance) : alternate;
}

QPainterPath backgroundShape(const VMKButtonStyle& style, const QRectF& frame)
{
    // The circle takes the shorter side: a frame of 40 by 24 gets one 24 across, in the middle.
    if (style.helpButton)
        return ellipsePath(centered(square(std::min(frame.width(), frame.height())), frame.center()));
    return roundedRectPath(frame, style.cornerRadius, CornerStyle::Continuous);
}

std::optional<Shadow> chosenShadow(const VMKButtonStyle& style)
{
    if (!style.hasShadow)
        return {};
    return style.buttonShadow ? style.buttonShadow : theme().defaultButtonShadow();
}

// The style casts a shadow at half its strength, and to the other side.
std::optional<Shadow> effectiveBackgroundShadow(const VMKButtonStyle& style, Appearance appearance)
{
    std::optional<Shadow> shadow = chosenShadow(style);
    if (shadow && shadow->shadowColor) {
        shadow->shadowColor = faded(*shadow->shadowColor, shadowOpacity, appearance);
        // An offset of (2, 1) becomes (-2, 1); a shadow without a colour of its own is left as it
        // is.
        shadow->shadowOffset.rwidth() *= -1;
    }
    return shadow;
}

} // namespace

StyledButton::StyledButton(const QString& text, const VMKButtonStyle& style, QWidget* parent)
    : QPushButton(text, parent)
{
    setSizePolicy({QSizePolicy::Fixed, QSizePolicy::Fixed, QSizePolicy::PushButton});
    setButtonStyle(style);
    // The default shadow comes from the theme, so a new theme can change the margins as well as
    // the look.
    observeTheme(this, [this] { restyle(); });
}

void StyledButton::setButtonStyle(const VMKButtonStyle& style)
{
    m_style = style;
    restyle();
}

void StyledButton::restyle()
{
    // Measures the chosen shadow even while the button is disabled and casts none, so enabling it
    // does not shift the layout. Both sides get the same margin, so the mirrored offset needs no
    // other.
    const QSizeF reach = chosenShadow(m_style).value_or(Shadow()).calculateInset();
    const int x = wholePoints(reach.width());
    const int y = wholePoints(reach.height());
    setContentsMargins(x, y, x, y);
    // Padding can change while the margins stay the same, so the layout is told in any case.
    updateGeometry();
    update();
}

QSize StyledButton::labelSize() const
{
    const QSize textSize = text().isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextShowMnemonic, text());
    // Without text or icon the label is still one line high, so an empty button does not collapse
    // to its padding.
    if (icon().isNull())
        return textSize.expandedTo({0, fontMetrics().height()});
    // An icon 16 wide beside text 40 wide makes 16 + 6 + 40 = 62; an icon alone gets no spacing.
    return {iconSize().width() + (text().isEmpty() ? 0 : iconSpacing + textSize.width()),
            std::max(iconSize().height(), textSize.height())};
}

QSize StyledButton::sizeHint() const
{
    const QSizeF padding = m_style.helpButton ? square(helpButtonPadding)
                                              : QSizeF(m_style.horizontalTextPadding, m_style.verticalTextPadding);
    const QSize padded = labelSize() + QSize(wholePoints(2 * padding.width()), wholePoints(2 * padding.height()));
    return padded.grownBy(contentsMargins());
}

bool StyledButton::hitButton(const QPoint& position) const
{
    // The margins hold nothing but shadow, and a click there does not press the button.
    return contentsRect().contains(position);
}

void StyledButton::paintEvent(QPaintEvent*)
{
    const Appearance appearance = effectiveAppearance(this);
    // Either source turns it on, so unchecking the widget has no visible effect while the style's
    // state is Qt::Checked.
    const bool isOn = m_style.state == Qt::Checked || isChecked();
    const double opacity = isEnabled() ? 1 : m_style.disabledOpacity;
    const QRectF frame = contentsRect();
    const QPainterPath shape = backgroundShape(m_style, frame);

    QPainter painter(this);
    // Pressing dims just the background and its shadow; the label is drawn later without
    // pressedOpacity.
    painter.setOpacity(opacity * (isDown() ? pressedOpacity : 1));
    fill(painter, shape, effectiveBackgroundColor(m_style, isOn),
         isEnabled() ? effectiveBackgroundShadow(m_style, appearance) : std::nullopt);

    painter.setOpacity(1);
    // A stroke is centred on its path: moving a border of width 2 in by 1 keeps it within the
    // frame.
    if (m_style.strokeColor)
        stroke(painter, rectPath(inset(frame, m_style.strokeWidth / 2)), *m_style.strokeColor, m_style.strokeWidth);
    const Color textColor = effectiveTextColor(m_style, isOn, appearance);
    const FocusRingColors ring = focusRingColors(this, effectiveBackgroundColor(m_style, isOn));
    drawFocusRing(painter, this, shape.boundingRect(), m_style.helpButton ? frame.height() : m_style.cornerRadius,
                  ring.ring, ring.line);

    painter.setOpacity(opacity);
    drawLabel(painter, textColor);
}

void StyledButton::drawLabel(QPainter& painter, const Color& color) const
{
    // Icon and text are centred as one block, the icon at its leading end.
    QRect label = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, labelSize(), contentsRect());
    if (!icon().isNull()) {
        const Qt::Alignment leading = Qt::AlignLeading | Qt::AlignVCenter;
        imageTinted(Image(icon(), iconSize()), color, QPainter::CompositionMode_SourceIn)
            .draw(painter, QStyle::alignedRect(layoutDirection(), leading, iconSize(), label));
        // With a 16 wide icon the text starts 22 in from the leading edge; visualRect() moves that
        // gap to the right in right-to-left layouts.
        label = QStyle::visualRect(layoutDirection(), label, label.adjusted(iconSize().width() + iconSpacing, 0, 0, 0));
    }
    painter.setPen(color.toQColor(this));
    painter.drawText(label, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip, text());
}

} // namespace vmk

/*
 * Paints a push button without the style's help and works out its size and colours from its state.
 * The effective...() methods turn the on, pressed, hovered and disabled states into a colour,
 * font, image or title, and both sizing and painting ask them. paintEvent() passes the image and
 * title to calculateButtonLayoutForImage(), then draws background, image, title and focus ring in
 * that order. Layout rectangles go through toWidget() before they are drawn. The tinted image, the
 * measured title and the filled plate are kept between paints and replaced once their inputs
 * differ.
 */
#include <VelmoraKit/controls/buttons/VMKButton.h>

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/buttons/AccessibleButton_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QGuiApplication>
#include <QHoverEvent>

#include <cmath>

namespace vmk {

namespace {

constexpr double defaultMargin = 5;
constexpr double defaultImagePadding = 5;
constexpr double bottomBarHeight = 3;
constexpr unsigned pointingHandCursorType = 1;
// What a button of no particular look has around its content.
constexpr QSizeF plainPadding(28, 14);

// Grows a rectangle to whole coordinates: edges at 1.4 and 3.4 become 1 and 4. An empty or
// negative size gives an empty rectangle, which the layout relies on for a title with no room
// left.
QRectF integral(const QRectF& rect)
{
    if (!(rect.width() > 0 && rect.height() > 0))
        return {};
    return {QPointF(std::floor(rect.left()), std::floor(rect.top())),
            QPointF(std::ceil(rect.right()), std::ceil(rect.bottom()))};
}

// Moves each edge to the nearest whole coordinate: 1.4 and 3.4 become 1 and 3, where integral()
// would give 1 and 4.
QRectF withNearestEdges(const QRectF& rect)
{
    return {QPointF(std::round(rect.left()), std::round(rect.top())),
            QPointF(std::round(rect.right()), std::round(rect.bottom()))};
}

// How far below the middle of the content the title's box ends. The plain system font is centred by its capitals,
// any other by its ascent.
double dropBelowMiddle(const std::optional<QFont>& font)
{
    if (!font)
        return 0;
    const QFontMetricsF metrics(*font);
    const bool isSystemFont =
        font->weight() == QFont::Normal && !font->italic() && font->family() == QGuiApplication::font().family();
    // With a cap height of 10 and a descent of 3 the box ends 5 + 3 = 8 below the middle. The
    // baseline is then 5 below it, and the capitals reach 5 above.
    return (isSystemFont ? metrics.capHeight() : metrics.ascent()) / 2 + metrics.descent();
}

} // namespace

VMKButton::VMKButton(QWidget* parent)
    : VMKButton(QString(), parent)
{
}

VMKButton::VMKButton(const QString& title, QWidget* parent)
    : QPushButton(parent)
{
    installAccessibleButtons();
    setTitle(title);
    setFont(systemFont());
    setCheckable(true);
    setAutoDefault(false);
    setFocusPolicy(Qt::TabFocus);
    // Without this attribute Qt sends no hover events, and event() would not learn where the
    // pointer is.
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
    observeTheme(this, [this] { themeDidChange(); });
}

// Finds the largest font size at which every title fits its button, no larger than the system
// size, and gives it to all of them.
void VMKButton::synchronizeButtonTextSizes(const QList<QAbstractButton*>& buttons)
{
    constexpr double reservedWidth = 12;
    double size = systemFontSize;
    for (const QAbstractButton* button : buttons) {
        const auto* ours = qobject_cast<const VMKButton*>(button);
        const AttributedString title =
            ours ? ours->attributedTitle() : AttributedString(shownTitle(button->text()), {button->font()});
        const double room = button->width() - reservedWidth;
        // A title 100 wide at 13 pixels in a button 77 wide has room for 65, so 65 / 100 * 13 =
        // 8.45, rounded down to 8. Buttons without room or title have no say, but get the common
        // size too.
        if (room > 0 && title.size().width() > 0)
            size = std::min(size, std::floor(room / title.size().width() * button->fontInfo().pixelSize()));
    }
    for (QAbstractButton* button : buttons)
        button->setFont(systemFont(size));
}

void VMKButton::setButtonType(ButtonType type)
{
    using enum ButtonType;
    const bool isMomentary = type == MomentaryLight || type == MomentaryChange || type == MomentaryPushIn;
    // Apart from the momentary types and Toggle, types up to MultiLevelAccelerator leave the
    // button as it is. This leans on the order of the enumerators.
    if (!isMomentary && type != Toggle && type <= MultiLevelAccelerator)
        return;
    setCheckable(!isMomentary);
    change(m_buttonType, type);
}

QString VMKButton::title() const
{
    return shownTitle(text());
}

void VMKButton::setTitle(const QString& title)
{
    // Without this, setting the same words as plain text would leave the old attributes in force,
    // since attributedTitle() compares only the strings.
    m_attributedTitle = {};
    setText(plainTitle(title));
    // setText() does nothing for an unchanged text, yet the look may have changed with the
    // attributes.
    update();
}

AttributedString VMKButton::attributedTitle() const
{
    // setText() passes us by, so the attributes hold only while the text is still theirs.
    const QString plain = title();
    return m_attributedTitle.string() == plain ? m_attributedTitle : AttributedString(plain, {font()});
}

void VMKButton::setAttributedTitle(const AttributedString& title)
{
    // This must come first, as setTitle() clears the attributed title that the next line stores.
    setTitle(title.string());
    change(m_attributedTitle, title);
}

void VMKButton::setThemedImageBaseName(const QString& name)
{
    m_themedImageBaseName = name;
    themeDidChange();
}

void VMKButton::setHoverCursorType(unsigned type)
{
    m_hoverCursorType = type;
    if (type == pointingHandCursorType)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void VMKButton::setIsHovering(bool hovering)
{
    if (std::exchange(m_isHovering, hovering) != hovering && isEnabled())
        update();
}

void VMKButton::setCell(std::unique_ptr<VMKButtonCell> cell)
{
    m_cell = std::move(cell);
    // The cell needs to know its button. A null cell is allowed and makes intrinsicContentSize()
    // fall back on plainSize().
    if (m_cell)
        m_cell->m_controlView = this;
    updateGeometry();
}

void VMKButton::didChange()
{
    updateGeometry();
    update();
    Q_EMIT lookChanged();
}

void VMKButton::themeDidChange()
{
    update();
    if (m_themedImageBaseName.isEmpty())
        return;
    // If the theme has no such image, the present one stays.
    if (const Image themed = themedImage(m_themedImageBaseName))
        setImage(themed);
}

std::optional<Color> VMKButton::effectiveBackgroundColor() const
{
    // The hover colour goes first, then the alternate colour of a button that is on, then the
    // ordinary one. Each is passed over if unset.
    if (m_isHovering && m_hoverBackgroundColor)
        return m_hoverBackgroundColor;
    const auto& color = isOn() && m_backgroundAlternateColor ? m_backgroundAlternateColor : m_backgroundColor;
    return color && !isEnabled() ? color->withAlpha(m_disabledOpacity) : color;
}

std::optional<Shadow> VMKButton::effectiveBackgroundShadow() const
{
    // It is the fill that casts the shadow, so without a fill there is none, and no room is kept
    // for it.
    if (!m_hasShadow || !effectiveBackgroundColor())
        return std::nullopt;
    std::optional<Shadow> shadow = m_buttonShadow ? m_buttonShadow : theme().defaultButtonShadow();
    // A clear shadow still takes its room, so the button keeps its size.
    if (shadow && !isEnabled())
        shadow->shadowColor = Color::clear();
    return shadow;
}

Color VMKButton::effectiveTextColor() const
{
    if (m_contentTintColor)
        return *m_contentTintColor;
    const Color color = effectiveTextColorWithoutDisabledCheck();
    return isEnabled() ? color : color.withAlpha(m_disabledOpacity);
}

Color VMKButton::effectiveTextColorWithoutDisabledCheck() const
{
    // A button held down looks as if it were on, except for a Toggle, whose text colour follows
    // the checked state alone.
    if (isOn() || (isDown() && m_buttonType != ButtonType::Toggle))
        return effectiveTextAlternateColor();
    if (m_isHovering && m_hoverTextColor)
        return *m_hoverTextColor;
    return m_textColor ? *m_textColor : palette::text_strong();
}

Color VMKButton::effectiveTextAlternateColor() const
{
    return m_textAlternateColor ? *m_textAlternateColor : palette::text_weak();
}

AttributedString VMKButton::suffix() const
{
    return AttributedString(isEnabled() ? m_titleSuffix : QString());
}

AttributedString VMKButton::effectiveTitle() const
{
    AttributedString title = attributedTitle();
    // The colour is set after the suffix is appended, so that it covers both.
    title.append(suffix()).setForegroundColor(effectiveTextColor());
    return title;
}

std::optional<QFont> VMKButton::effectiveFont() const
{
    // The font of the first run, even when later runs use others.
    const AttributedString title = effectiveTitle();
    return title.isEmpty() ? systemFont(labelFontSize) : title.runs().first().attributes.font;
}

Image VMKButton::effectiveImage() const
{
    const Image& image = isOn() && m_alternateImage ? m_alternateImage : m_image;
    if (!image || !(m_contentTintColor || m_syncImageColorWithText))
        return image;
    // A disabled image is drawn faint, so its tint must not be faint too.
    const Color color =
        m_syncImageColorWithText && !isEnabled() ? effectiveTextColorWithoutDisabledCheck() : effectiveTextColor();
    // One tinted copy is kept. Both the source and the colour are compared, so a change of state
    // or theme makes a new one.
    if (m_tinted.source != image || m_tinted.color != color)
        m_tinted = {image, color, imageTinted(image, color)};
    return m_tinted.result;
}

double VMKButton::effectiveImagePadding() const
{
    // There is padding only between an image and a title. A set value of 0 counts as unset here
    // and gives the default of 5.
    if (!m_image || text().isEmpty())
        return 0;
    return m_imagePadding > 0 ? m_imagePadding : defaultImagePadding;
}

double VMKButton::effectiveMargin() const
{
    // Unlike the image padding, a margin of 0 is respected; a negative one means the default.
    return m_margin >= 0 ? m_margin : defaultMargin;
}

double VMKButton::lineHeight() const
{
    return std::ceil(QFontMetricsF(font()).lineSpacing());
}

QSizeF VMKButton::calculateInsetForShadow(const std::optional<Shadow>& shadow) const
{
    return shadow ? shadow->calculateInset() : QSizeF(0, 0);
}

QSizeF VMKButton::buttonInset() const
{
    return calculateInsetForShadow(effectiveBackgroundShadow());
}

QRectF VMKButton::contentBoundsFromBounds(const QRectF& bounds) const
{
    const QSizeF shadow = buttonInset();
    // The margin applies to the sides only, the shadow to all four edges. A width of 100 with
    // margin 5 and a shadow inset of 3 leaves 100 - 2 * 8 = 84.
    return inset(bounds, effectiveMargin() + shadow.width(), shadow.height());
}

VMKButtonLayout VMKButton::calculateButtonLayoutForImage(const Image& image, const AttributedString& title) const
{
    const double padding = effectiveImagePadding();
    const QSizeF imageSize = m_image.size();
    const QSizeF titleSize = title.size();
    const QRectF content = contentBoundsFromBounds(rect());
    const bool overlaps = m_imagePosition == ImagePosition::ImageOverlaps;

    const double natural = overlaps ? std::max(padding + titleSize.width(), image.size().width())
                                    : imageSize.width() + padding + titleSize.width();
    // Only the title gives way. An image of 16, padding of 5 and title of 60 make 81; in a content
    // width of 70 the title shrinks by 11 to 49, and everything fits in 70. If the image alone is
    // too wide, the title's width falls below zero and integral() empties its rectangle.
    const double titleWidth = titleSize.width() - std::max(0.0, natural - content.width());
    const double fitted = overlaps ? titleWidth : padding + imageSize.width() + titleWidth;

    double start = content.left();
    // Content from 0 to 100 with 70 to place starts at 50 - 35 = 15. Without either flag it starts
    // at the left edge.
    if (m_alignment & Qt::AlignHCenter)
        start = std::round(content.center().x() - fitted / 2);
    else if (m_alignment & Qt::AlignRight)
        start = std::round(content.right() - fitted);

    const double middle = content.center().y();
    QRectF imageRect({content.left(), middle - imageSize.height() / 2}, imageSize);
    // The title is placed by its bottom: with the middle at 15, a height of 16 and a drop of 8 it
    // runs from 7 to 23.
    QRectF titleRect(start, std::round(middle - titleSize.height() + dropBelowMiddle(effectiveFont())), titleWidth,
                     titleSize.height());
    // Positions not named in these branches keep the image at the left edge of the content and the
    // title at the aligned start.
    if (m_imagePosition == ImagePosition::ImageOnly || m_imagePosition == ImagePosition::ImageLeft) {
        imageRect.moveLeft(start);
        titleRect.moveLeft(start + padding + imageSize.width());
    } else if (m_imagePosition == ImagePosition::ImageRight) {
        imageRect.moveLeft(start + padding + std::ceil(titleSize.width()));
    } else if (overlaps) {
        imageRect = integral(content);
    }
    imageRect.translate(0, m_verticalImagePadding);
    // The image's edges are rounded so that it is not stretched: 17 high around a middle of 15, it
    // runs from 6.5 to 23.5 and becomes 7 to 24, still 17. Growing it outward would make it 18.
    return {integral(content), withNearestEdges(imageRect), integral(titleRect), natural, fitted};
}

double VMKButton::contentWidth() const
{
    return m_image.size().width() + effectiveTitle().size().width() + effectiveImagePadding();
}

QSizeF VMKButton::plainSize() const
{
    const double textHeight = text().isEmpty() ? 0 : attributedTitle().size().height();
    // The line height is a lower bound, so a button without text or image is still one line tall
    // plus padding.
    const double height = std::max({textHeight, m_image.size().height(), lineHeight()}) + plainPadding.height();
    const bool showsTitle = m_imagePosition != ImagePosition::ImageOnly && !effectiveTitle().isEmpty();
    // An image alone gets the vertical padding on its sides too: 16 wide becomes 16 + 14 = 30.
    // With a title, a content of 81 becomes 81 + 28 = 109.
    return {showsTitle ? contentWidth() + plainPadding.width() : m_image.size().width() + plainPadding.height(),
            height};
}

QSizeF VMKButton::intrinsicContentSize() const
{
    QSizeF size = m_cell ? m_cell->cellSizeForBounds(rect()) : plainSize();
    const double room = contentBoundsFromBounds({{}, size}).width();
    // If the content does not fit, the width grows by what the margins and shadow take. A cell
    // asking for 80 with margin 5 and no shadow leaves 70; content of 81 raises it to 90. A
    // negative width is a lack of preference and must stay negative.
    if (size.width() >= 0 && contentWidth() > room)
        size.rwidth() += size.width() - room;
    return size;
}

QSize VMKButton::sizeHint() const
{
    const QSizeF size = intrinsicContentSize();
    // A negative length is a cell's way to say that it has no preference.
    const auto whole = [](double length) { return length < 0 ? -1 : wholePoints(std::ceil(length)); };
    return {whole(size.width()), whole(size.height())};
}

QRectF VMKButton::toWidget(const QRectF& rect) const
{
    return isFlipped() ? rect : flipped(rect, height());
}

bool VMKButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    // Moves are watched as well as entries, since the pointer can cross the edge of the tracking
    // area while it stays on the button.
    case QEvent::HoverMove: setIsHovering(trackingArea().contains(static_cast<QHoverEvent*>(event)->position())); break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
    case QEvent::Hide:
    // After these events the last known pointer position may no longer hold, so hovering ends
    // until a hover event proves it again.
    case QEvent::Resize: disableHoverState(); break;
    case QEvent::Show: themeDidChange(); break;
    default: break;
    }
    return QPushButton::event(event);
}

void VMKButton::paintEvent(QPaintEvent*)
{
    const Image image = effectiveImage();
    if (const AttributedString current = effectiveTitle(); current != m_measuredTitle)
        m_measuredTitle = current;
    const AttributedString& title = m_measuredTitle;
    const VMKButtonLayout layout = calculateButtonLayoutForImage(image, title);

    QPainter painter(this);
    // Set before anything is drawn, because a painter's opacity applies only to what comes after.
    if (m_shouldDimWhenHighlighted && isDown())
        painter.setOpacity(m_highlightOpacity);
    drawBackground(painter);
    if (image)
        drawImage(painter, image, layout.imageRect, isEnabled() ? 1 : m_disabledOpacity);
    if (!title.isEmpty() && m_imagePosition != ImagePosition::ImageOnly)
        drawTitle(painter, title, layout.titleRect);
    // Along the edge of the fill, in its corners.
    const FocusRingColors ring = focusRing();
    drawFocusRing(painter, this, backgroundArea(), m_cornerRadius, ring.ring, ring.line);
}

FocusRingColors VMKButton::focusRing() const
{
    const std::optional<Color> fill = effectiveBackgroundColor();
    FocusRingColors colors = focusRingColors(this, fill.value_or(Color::clear()));
    // Over a gradient the inner line runs along both ends: it takes the colour that stands out the more from the
    // end that it stands out from the less.
    if (m_backgroundColor && m_secondaryBackgroundColor && isEnabled() && !isDown() && !m_isHovering) {
        const Appearance appearance = effectiveAppearance(this);
        const FocusRingColors first = focusRingColors(this, *m_backgroundColor);
        const FocusRingColors second = focusRingColors(this, *m_secondaryBackgroundColor);
        // The lower of the two contrasts is what counts: a line with 3 and 8 loses to one with 4.5
        // and 5. A tie goes to the first colour's line.
        const auto weakest = [&](const Color& line) {
            return std::min(contrastRatio(line, *m_backgroundColor, appearance),
                            contrastRatio(line, *m_secondaryBackgroundColor, appearance));
        };
        colors.line = weakest(first.line) >= weakest(second.line) ? first.line : second.line;
    }
    return colors;
}

QRectF VMKButton::backgroundArea() const
{
    const QSizeF shadow = buttonInset();
    return inset(rect(), shadow.width(), shadow.height());
}

// The fill over its shadow.
Image VMKButton::plateImage(const QRectF& area, const Color& color) const
{
    // Colours are resolved before the comparison, so a switch between light and dark counts as a
    // new plate.
    const Appearance appearance = effectiveAppearance(this);
    Plate plate{size(), area, m_cornerRadius, color.resolved(appearance), effectiveBackgroundShadow()};
    if (plate.shadow && plate.shadow->shadowColor)
        plate.shadow->shadowColor = plate.shadow->shadowColor->resolved(appearance);
    if (plate != m_plate.first) {
        // The drawing function holds its own copy of the plate, as it may run after this call has
        // returned.
        m_plate = {plate, Image(size(), [plate](QPainter& painter, const QRectF&, Appearance) {
                       fill(painter, roundedRectPath(plate.area, plate.cornerRadius), plate.color, plate.shadow);
                   })};
    }
    return m_plate.second;
}

void VMKButton::drawBackground(QPainter& painter)
{
    const QRectF area = backgroundArea();
    const auto path = [&] { return roundedRectPath(area, m_cornerRadius); };

    if (const std::optional<Color> color = effectiveBackgroundColor()) {
        plateImage(area, *color).draw(painter, rect());
        // Pressing lays a black veil over the fill instead of choosing another colour.
        if (isDown())
            fill(painter, path(), Color::gray(0, m_highlightOpacity));
    }
    // The gradient covers the plate, whose shadow still shows around it. When disabled, pressed or
    // hovered, the plate's single colour is left to show.
    if (m_backgroundColor && m_secondaryBackgroundColor && isEnabled() && !isDown() && !m_isHovering) {
        // The gradient begins at the view's smallest y, which in a flipped view is the top.
        const PainterState state(painter);
        if (isFlipped())
            flip(painter, height());
        VMKGradient{{*m_backgroundColor, *m_secondaryBackgroundColor}, VMKGradientStyle::linear, 180}.drawInPath(
            painter, path());
    }
    // A stroke straddles its path, so the path lies half a width inside: a width of 2 then covers
    // the outermost 2 of the area.
    if (m_strokeColor)
        stroke(painter, roundedRectPath(inset(area, m_strokeWidth / 2), m_cornerRadius), *m_strokeColor, m_strokeWidth);
    if (m_shouldDrawBottomHighlightWhenOn && isOn()) {
        const QRectF bar(area.left(), area.bottom() - bottomBarHeight, area.width(), bottomBarHeight);
        fill(painter, toWidget(bar), effectiveTextColor());
    }
}

void VMKButton::drawImage(QPainter& painter, const Image& image, const QRectF& bounds, double alpha)
{
    image.draw(painter, toWidget(bounds), alpha);
}

void VMKButton::drawTitle(QPainter& painter, const AttributedString& title, const QRectF& bounds)
{
    // The inset is added before the rectangle is turned over, so its vertical direction is that of
    // the layout, not of the widget.
    title.draw(painter, toWidget(bounds.translated(m_textInset)));
}

} // namespace vmk

/*
 * Measures and paints the closed face of a combo box. The button's paint event enters at
 * drawWithFrame(), which leaves room for the shadow, picks the image and then draws background,
 * arrows, text and image in that order; the button's size hint comes from cellSize(). Items, font
 * and enabled state are read from m_controlView at the time of the call, so no copies have to be
 * kept in step. cellSize() adds up the indents that the drawing steps take off, so a change to one
 * side needs its match on the other.
 */
#include <VelmoraKit/controls/menus/VMKPopUpButtonCell.h>

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/platform/graphics/FontFaces.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QComboBox>

namespace vmk {

namespace {

constexpr double disabledAlpha = 0.3;
constexpr double titleIndent = 5;
constexpr double borderIndent = 5;
constexpr double imageIndent = 6;
constexpr double borderedArrowRoom = 10;
constexpr double standardHeight = 26;

struct Metrics {
    int adjustment;
    // The arrows are centred in a strip this wide, 10 wider with a border, that ends 1 short of
    // the right edge. For 11 without a border the centre lies 6.5 in.
    double arrowArea;
    /// Half the width and half the height of the one arrow.
    QSizeF pullDownArrow;
    /// Half the width of each of the two arrows, and half the gap between them.
    double halfWidth;
    double halfGap;
};

constexpr Metrics metricsOf(ControlSize size)
{
    switch (size) {
    case ControlSize::Small: return {12, 8, {3.5, 2.5}, 2.5, 2};
    case ControlSize::Mini: return {10, 5, {2.5, 1.5}, 2, 1.5};
    default: return {14, 11, {3.5, 2.5}, 2.5, 2};
    }
}

QSizeF shadowInset()
{
    return theme().defaultButtonShadow().value_or(Shadow()).calculateInset();
}

} // namespace

bool VMKPopUpButtonCell::isEnabled() const
{
    return !m_controlView || m_controlView->isEnabled();
}

QString VMKPopUpButtonCell::title() const
{
    if (!m_controlView)
        return {};
    return shownIndex() < 0 ? m_controlView->placeholderText() : m_controlView->itemText(shownIndex());
}

Image VMKPopUpButtonCell::image() const
{
    if (!m_controlView)
        return {};
    // The item may still have its original colours, as the button tints its items in
    // themeMenuImages(), so the icon is tinted here at each call.
    const QIcon icon = m_controlView->itemIcon(shownIndex());
    return imageTinted(Image(icon, icon.actualSize(m_controlView->iconSize())), palette::text_strong());
}

QSizeF VMKPopUpButtonCell::cellSize() const
{
    const QFontMetricsF metrics(titleFont());
    double widest = m_controlView ? metrics.horizontalAdvance(m_controlView->placeholderText()) : 0;
    for (int index = 0; m_controlView && index < m_controlView->count(); ++index) {
        const double image =
            m_controlView->itemIcon(index).isNull() ? 0 : imageIndent + m_controlView->iconSize().width();
        widest = std::max(widest, image + metrics.horizontalAdvance(m_controlView->itemText(index)));
    }
    const QSizeF margin = shadowInset();
    const double arrows = metricsOf(m_controlSize).adjustment + (m_bordered ? borderIndent : 0);
    // Drawing takes the margin off both sides and then the frame's x off the width, hence three
    // margins. With a margin of 2, a Regular cell without border whose widest item is 60 asks for
    // 60 + 10 + 14 + 6 = 90, which leaves the title 86 - 2 - 5 - 14 = 65.
    return {std::ceil(widest) + 2 * titleIndent + arrows + 3 * margin.width(),
            std::max(standardHeight, metrics.height() + 2 * margin.height())};
}

void VMKPopUpButtonCell::drawWithFrame(QPainter& painter, const QRectF& frame) const
{
    const PainterState state(painter);
    const QSizeF margin = shadowInset();
    QRectF content = inset(frame, margin.width(), margin.height());
    const Image image = selectImage();
    drawBackground(painter, content);
    drawArrowsInRect(painter, content);

    // The content moves right by 5 at an unchanged width, and its centre rises by 1. The
    // background and arrows are already drawn in the unshifted rectangle.
    if (m_bordered)
        content.adjust(borderIndent, 0, borderIndent, -2);
    const int adjustment = metricsOf(m_controlSize).adjustment;
    drawTextInFrame(painter, content, image, adjustment);
    drawImage(painter, image, content, adjustment);
}

void VMKPopUpButtonCell::drawBackground(QPainter& painter, const QRectF& rect) const
{
    constexpr double borderWidth = 0.5;
    // A stroke straddles its path, so the path goes in by half the line's width to keep the outer
    // edge on the rectangle.
    const QPainterPath path = roundedRectPath(m_bordered ? inset(rect, borderWidth / 2) : rect, m_cornerRadius);
    const Color color = m_backgroundColor.value_or(palette::button_secondary_fill_base_stop());
    const std::optional<Shadow> shadow = m_hasInteriorShadow ? theme().defaultButtonShadow() : std::nullopt;
    if (isEnabled()) {
        fill(painter, path, color, shadow);
    } else {
        // The shadow stays outside: seen through the faint fill it would be a smudge.
        const Color faint = color.withAlpha(disabledAlpha);
        fill(painter, path, faint);
        // Clipped to the outside, the second fill adds just the shadow; on top of the first it
        // would make the faint colour stronger. The clip has to end with this block, or it would
        // cut into the border's stroke.
        const PainterState state(painter);
        const QSizeF reach = 2 * shadowInset();
        painter.setClipPath(rectPath(inset(rect, -reach.width(), -reach.height())) - path, Qt::IntersectClip);
        fill(painter, path, faint, shadow);
    }
    if (m_bordered)
        stroke(painter, path, m_borderColor.value_or(palette::button_secondary_outer_stroke_base()), borderWidth);
}

void VMKPopUpButtonCell::drawArrowsInRect(QPainter& painter, const QRectF& rect) const
{
    const Metrics metrics = metricsOf(m_controlSize);
    const double area = metrics.arrowArea + (m_bordered ? borderedArrowRoom : 0);

    QPainterPath arrows;
    const auto addTriangle = [&](double halfWidth, double base, double tip) {
        arrows.addPolygon(QPolygonF({{-halfWidth, base}, {halfWidth, base}, {0, tip}}));
        arrows.closeSubpath();
    };
    if (m_pullsDown) {
        addTriangle(metrics.pullDownArrow.width(), -metrics.pullDownArrow.height(), metrics.pullDownArrow.height());
    } else {
        // With y downward, Regular gives one triangle from base -2 to tip -6, pointing up, and one
        // from 2 to 6, pointing down.
        for (const int direction : {-1, 1})
            addTriangle(metrics.halfWidth, direction * metrics.halfGap, direction * (2 * metrics.halfGap + 2));
    }
    const Color color = m_textColor.value_or(palette::text_strong());
    fill(painter, arrows.translated(rect.right() - 1 - area / 2, rect.center().y()),
         isEnabled() ? color : color.withAlpha(disabledAlpha));
}

void VMKPopUpButtonCell::drawTextInFrame(QPainter& painter, const QRectF& frame, const Image& image,
                                         int adjustment) const
{
    const AttributedString text = adjustedAttributedText();
    // ImageOnly drops the title only when there is an image to show in its place.
    if (text.isEmpty() || (image && m_imagePosition == ImagePosition::ImageOnly))
        return;

    const double height = text.size().height();
    QRectF rect = AlignFrameToNearestPixel({frame.x() + titleIndent, frame.center().y() - height / 2 - 1,
                                            frame.width() - frame.x() - titleIndent - adjustment, height});
    // The right edge stays where it is, clear of the arrows.
    if (image && (m_imagePosition == ImagePosition::NoImage || m_imagePosition == ImagePosition::ImageLeft))
        rect.setLeft(rect.left() + imageIndent + image.size().width());
    else if (image && m_imagePosition == ImagePosition::ImageRight)
        rect.setLeft(rect.left() + 3);
    // The capitals lie high in a line's box; a point lower they are level with the arrows.
    if (rect.width() > 0)
        text.draw(painter, rect.translated(0, 1));
}

void VMKPopUpButtonCell::drawImage(QPainter& painter, const Image& image, const QRectF& frame, int adjustment) const
{
    // Ends where the title's room ends, clear of the arrows. In a frame too narrow for that, no
    // image is drawn.
    const QRectF clip(frame.x(), frame.y(), frame.width() - frame.x() - adjustment, frame.height());
    if (!image || !clip.isValid())
        return;
    painter.setClipRect(clip, Qt::IntersectClip);
    drawImageInRect(painter, image, rectForImageSize(image.size(), clip));
}

void VMKPopUpButtonCell::drawImageInRect(QPainter& painter, const Image& image, const QRectF& rect) const
{
    const PainterState state(painter);
    // SourceAtop paints only where something lies beneath, so the background has to be drawn
    // first.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    image.draw(painter, rect, isEnabled() ? 1 : 0.5);
}

AttributedString VMKPopUpButtonCell::adjustedAttributedText() const
{
    // A disabled title ignores the cell's own text colour, whereas the arrows keep it and fade.
    const Color color = isEnabled() ? m_textColor.value_or(palette::text_strong()) : palette::text_weaker();
    return AttributedString(title(), {titleFont(), color});
}

Image VMKPopUpButtonCell::selectImage() const
{
    // The masks are compared whole, not bit by bit: ContentsMask | PushInMask with a
    // showsStateBy() of NoMask never gives the alternate image.
    const bool showsHighlight = m_showsStateBy == NoMask && m_highlightsBy == ContentsMask && m_highlighted;
    const bool showsState = m_showsStateBy == ContentsMask && m_highlightsBy == (ContentsMask | PushInMask) && m_state;
    return m_alternateImage && (showsHighlight || showsState) ? m_alternateImage : image();
}

QRectF VMKPopUpButtonCell::rectForImageSize(const QSizeF& size, const QRectF& frame) const
{
    const double indent = [&]() -> double {
        switch (m_imagePosition) {
        // NoImage is placed as ImageLeft is. An image 16 wide covers 6 to 22, and
        // drawTextInFrame() starts the title at 27.
        case ImagePosition::NoImage:
        case ImagePosition::ImageLeft: return imageIndent;
        case ImagePosition::ImageOnly: return std::max(7.0, std::trunc((frame.width() - size.width()) / 2));
        case ImagePosition::ImageRight: return frame.width() - size.width() - 8;
        case ImagePosition::ImageBelow:
        case ImagePosition::ImageAbove:
        case ImagePosition::ImageOverlaps: return 0;
        default: return titleIndent;
        }
    }();
    return {QPointF(frame.x() + indent, frame.center().y() - size.height() / 2), size};
}

QRectF VMKPopUpButtonCell::AlignFrameToNearestPixel(const QRectF& frame) const
{
    // Origin and size are cut separately, so the right edge can move in by almost 2: x 5.6 and
    // width 10.6 end at 15 instead of 16.2.
    return {std::trunc(frame.x()), std::trunc(frame.y()), std::trunc(frame.width()), std::trunc(frame.height())};
}

void VMKPopUpButtonCell::lookDidChange()
{
    // A cell can be set up before a button takes it; setCell() calls this again once the view is
    // known.
    if (!m_controlView)
        return;
    m_controlView->updateGeometry();
    m_controlView->update();
}

int VMKPopUpButtonCell::shownIndex() const
{
    // Unless the cell pulls down, m_controlView must not be null, which callers check first. -1
    // means that nothing is chosen.
    return m_pullsDown ? 0 : m_controlView->currentIndex();
}

QFont VMKPopUpButtonCell::titleFont() const
{
    // QFontInfo gives a pixel size also for a font set in points, where QFont::pixelSize() is -1.
    const double size = m_controlView ? QFontInfo(m_controlView->font()).pixelSize() : systemFontSize;
    const auto face = m_displayFontFamily.isEmpty() ? std::nullopt : fontFaceWithName(m_displayFontFamily);
    return face ? face->font(size) : systemFont(size);
}

} // namespace vmk

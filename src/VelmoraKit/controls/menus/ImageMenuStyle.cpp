/*
 * Has the base style draw a menu item with an empty icon column, then paints the checkmark and the
 * image into that column itself. setImage() stores the image on the action together with the cache
 * key of its icon, and imageToShow() uses that key to get from a style option back to the action.
 * Measuring and drawing both go through imageToShow() and withRoomForImages(), which keeps the two
 * in step; an item without a result there is left to the base style.
 */
#include <VelmoraKit/controls/menus/ImageMenuStyle_p.h>

#include <VelmoraKit/platform/graphics/Painting.h>

#include <QStyleOptionMenuItem>

namespace vmk {

namespace {

constexpr char imageProperty[] = "vmkImage";
constexpr char iconKeyProperty[] = "vmkImageIconKey";
constexpr int checkmarkColumn = 24;
constexpr int imageMargin = 3;

const QStyleOptionMenuItem& asItem(const QStyleOption* option)
{
    return *static_cast<const QStyleOptionMenuItem*>(option);
}

// The widest image among the menu's items, in whole points; 0 when none has one.
int widestImage(const QWidget& menu)
{
    double widest = 0;
    for (const QAction* action : menu.actions()) {
        // Hidden items do not widen the column.
        if (const Image image = ImageMenuStyle::image(action); image && action->isVisible())
            widest = std::max(widest, image.size().width());
    }
    return wholePoints(widest);
}

// The item with an empty icon column that is wide enough for the checkmark and every image of the menu, so that
// all titles start at one place.
QStyleOptionMenuItem withRoomForImages(const QWidget& menu, QStyleOptionMenuItem item)
{
    // Icon and check state are cleared because the base style would otherwise draw its own into
    // the column. With a widest image of 40 the column is 24 + 40 = 64 wide.
    item.icon = {};
    item.checked = false;
    item.checkType = QStyleOptionMenuItem::NotCheckable;
    item.maxIconWidth = checkmarkColumn + widestImage(menu);
    return item;
}

void drawCheckmark(QPainter& painter, const QPointF& center, const Color& color)
{
    QPainterPath tick;
    tick.addPolygon(QPolygonF({{-4, 0.5}, {-1, 3.5}, {4.5, -4}}).translated(center));
    stroke(painter, tick, color, 1.6);
}

} // namespace

ImageMenuStyle& ImageMenuStyle::of(QMenu* menu)
{
    // Direct children only: a submenu can be a child of this menu, and its style must not be taken
    // for this one's.
    auto* style = menu->findChild<ImageMenuStyle*>({}, Qt::FindDirectChildrenOnly);
    if (!style) {
        // The proxy is made from the style's name, as a QProxyStyle takes ownership of a style
        // object handed to it. QWidget::setStyle() does not take ownership, hence the parent.
        style = new ImageMenuStyle(menu->style()->name());
        style->setParent(menu);
        menu->setStyle(style);
    }
    return *style;
}

void ImageMenuStyle::setImage(QAction* item, const Image& image)
{
    installAccessibleItems();
    const QIcon icon = image.toIcon();
    item->setProperty(imageProperty, QVariant::fromValue(image));
    item->setProperty(iconKeyProperty, icon.cacheKey());
    // Without this an application that hides icons in menus would leave the icon out of the style
    // option, and imageToShow() could not find the action.
    item->setIconVisibleInMenu(true);
    item->setIcon(icon);
}

Image ImageMenuStyle::image(const QAction* item)
{
    // Once another icon is set on the action, the keys differ and the stored image no longer
    // counts. An action with neither has 0 on both sides and yields a null image.
    const bool isCurrent = item->property(iconKeyProperty).toLongLong() == item->icon().cacheKey();
    return isCurrent ? item->property(imageProperty).value<Image>() : Image();
}

QSize ImageMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                       const QWidget* widget) const
{
    const std::optional<Image> image = type == CT_MenuItem ? imageToShow(option, widget) : std::nullopt;
    if (!image)
        return QProxyStyle::sizeFromContents(type, option, size, widget);

    const QStyleOptionMenuItem item = withRoomForImages(*widget, asItem(option));
    const int height = wholePoints(image->size().height()) + 2 * imageMargin;
    const QSize base = QProxyStyle::sizeFromContents(type, &item, size, widget);
    // An item without a title gets the column and half a checkmark's width: 64 + 12 = 76 for a
    // widest image of 40. An image 20 high needs a row of at least 26.
    return {item.text.isEmpty() ? item.maxIconWidth + checkmarkColumn / 2 : base.width(),
            std::max(base.height(), height)};
}

void ImageMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const std::optional<Image> image = element == CE_MenuItem ? imageToShow(option, widget) : std::nullopt;
    if (!image)
        return QProxyStyle::drawControl(element, option, painter, widget);

    const QStyleOptionMenuItem item = withRoomForImages(*widget, asItem(option));
    QProxyStyle::drawControl(element, &item, painter, widget);

    const auto column = [&](int left, int width) -> QRectF {
        return visualRect(item.direction, item.rect, {item.rect.x() + left, item.rect.y(), width, item.rect.height()});
    };
    // The check state comes from the option as passed in, since it is cleared in the copy.
    if (asItem(option).checked) {
        const auto role = item.state & State_Selected ? QPalette::HighlightedText : QPalette::Text;
        drawCheckmark(*painter, column(0, checkmarkColumn).center(), item.palette.color(role));
    }
    // Beside a title the image keeps to the column's leading edge, where the widest one starts.
    const int width = item.text.isEmpty() ? item.maxIconWidth - checkmarkColumn : wholePoints(image->size().width());
    const QRectF place = column(checkmarkColumn, width);
    image->draw(*painter, centered(image->size(), place.center()), item.state & State_Enabled ? 1 : 0.4);
}

std::optional<Image> ImageMenuStyle::imageToShow(const QStyleOption* option, const QWidget* menu) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || !menu || item->menuItemType == QStyleOptionMenuItem::Separator)
        return {};
    // An item without an image keeps the column of those that have one.
    if (item->icon.isNull())
        return coversAllItems || widestImage(*menu) > 0 ? std::optional(Image()) : std::nullopt;

    // A style is not told which action it draws.
    for (const QAction* action : menu->actions()) {
        if (action->icon().cacheKey() == item->icon.cacheKey() && image(action))
            return image(action);
    }
    return {};
}

} // namespace vmk

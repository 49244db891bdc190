/*
 * Shows the selected entry of a menu on its face, as an image or a title. setupWithObjects()
 * builds the menu, and a pick runs through itemSelected() to setIndexValue(), which stores the
 * value, moves the checkmark, tells the delegate and last emits the signal. Unless iconImage()
 * gives an image, the face is drawn from the item that firstSelectedItem() finds in the menu, not
 * from the number. The stored value and the menu's checkmark therefore have to agree, and
 * refreshMenuState() brings them together. Painting passes from drawFace() down through virtual
 * methods to drawImage() or drawTitle().
 */
#include <VelmoraKit/controls/menus/VMKImagePopup.h>

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/VMKCommonDrawing.h>
#include <VelmoraKit/controls/menus/ImageMenuStyle_p.h>
#include <VelmoraKit/controls/menus/MenuHelpers.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/AttributedString.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Painting.h>
#include <VelmoraKit/platform/windows/Reprieve_p.h>

namespace vmk {

namespace {

// The tinted form of an item's image, made while it is still known whether the image has a name.
constexpr char faceProperty[] = "vmkFaceImage";

// Both sizeHint() and drawTitle() use this, so a title is measured in the font it is drawn in.
AttributedString faceTitle(const QString& title, ControlSize size)
{
    return AttributedString(title, {systemFont(systemFontSizeForControlSize(size)), Color::white()});
}

} // namespace

VMKImagePopup::VMKImagePopup(QWidget* parent)
    : ValuePopup("indexValue", parent)
{
}

void VMKImagePopup::setupWithObjects(const QVariantList& objects, const QStringList& tooltips, double menuItemScale)
{
    // Zero, negative, infinite and NaN scales all count as 1.
    const double scale = menuItemScale > 0 && std::isfinite(menuItemScale) ? menuItemScale : 1;
    const MenuAction select = [this](QAction* item) { itemSelected(item); };
    auto* menu = new QMenu(this);
    // QMenu does not show the tooltips of its actions by default.
    menu->setToolTipsVisible(true);
    ImageMenuStyle::of(menu).coversAllItems = true;

    for (qsizetype position = 0; position < objects.size(); ++position) {
        const QVariant& object = objects[position];
        QAction* item = nullptr;
        if (object.metaType() == QMetaType::fromType<Image>()) {
            const auto image = object.value<Image>();
            // At a scale of 0.5 an image of 32 by 20 becomes 16 by 10 in the menu. The tinted form
            // below is made from the unscaled image.
            item = itemWithImage(image.withSize(image.size() * scale), this, select, menu);
            if (isNamedImage(image))
                item->setProperty(faceProperty, QVariant::fromValue(imageTinted(image, palette::text_strong())));
        } else if (object.typeId() == QMetaType::QString) {
            item = new QAction(plainTitle(object.toString()), menu);
            setTarget(item, this, select);
        } else {
            // A skipped object takes no menu index but uses up its tooltip position: after an
            // image and a number, a string is item 1 and has tooltip 2.
            continue;
        }
        // value() gives an empty string past the end, so the list of tooltips may be shorter than
        // that of the objects. A QAction without a tooltip derives one from its text.
        if (!tooltips.value(position).isEmpty())
            item->setToolTip(plainToolTip(tooltips[position]));
        menu->addAction(item);
    }
    setPopupMenu(menu);
}

void VMKImagePopup::setupWithObjects(const QVariantList& objects, double menuItemScale)
{
    setupWithObjects(objects, {}, menuItemScale);
}

void VMKImagePopup::setPopupMenu(QMenu* menu)
{
    // The old menu may be the one that is reporting a choice.
    if (m_popupMenu && m_popupMenu != menu) {
        // The deletion waits for the event loop, so the menu has to be taken off the screen here.
        m_popupMenu->hide();
        m_popupMenu->deleteLater();
    }
    m_popupMenu = menu;
    // The flags are passed along because setParent() with a parent alone resets them, and the menu
    // would stop being a window of its own.
    if (menu)
        menu->setParent(this, menu->windowFlags());
    updateGeometry();
    update();
    faceTextMayHaveChanged();
}

void VMKImagePopup::setIndexValue(const QVariant& value)
{
    // The local copy keeps the assigned value for the delegate, whatever happens to the member in
    // the meantime.
    const QVariant stored = m_indexValue = value;
    refreshMenuState();

    // The delegate may destroy the control, and then no signal may be sent. The signal carries the
    // current value: if the delegate answers 2 by setting 3, both emissions say 3.
    const QPointer self(this);
    if (stored.isValid() && m_delegate)
        m_delegate->VMKImagePopupDidSelectIndex(stored);
    if (self)
        Q_EMIT indexValueChanged(indexValue());
}

void VMKImagePopup::refreshMenuState()
{
    update();
    if (m_popupMenu) {
        removeAllCheckmarks(m_popupMenu);
        if (const double index = m_indexValue.toDouble(); isValidValue() && std::abs(index) < INT_MAX)
            addCheckmarkToItemAtIndex(m_popupMenu, qsizetype(index));
    }
    faceTextMayHaveChanged();
}

void VMKImagePopup::itemSelected(QAction* item)
{
    if (!m_popupMenu || !isEnabled())
        return refreshMenuState(); // the menu has toggled the item's checkmark

    const Reprieve reprieve(m_popupMenu);
    // The index counts all actions of the menu, so a separator in a host's menu takes one too.
    setIndexValue(int(m_popupMenu->actions().indexOf(item)));
}

void VMKImagePopup::setControlSize(ControlSize size)
{
    m_controlSize = size;
    updateGeometry();
    update();
}

QSize VMKImagePopup::sizeHint() const
{
    // Measures every item, not just the selected one, so the size does not depend on the value.
    // Width and height grow separately: an image of 30 by 10 and a title of 12 by 20 give 30 by
    // 20.
    QSizeF largest = iconImage().size();
    if (m_popupMenu) {
        for (const QAction* item : m_popupMenu->actions())
            largest = largest.expandedTo(menuItemImage(item).size())
                          .expandedTo(faceTitle(shownTitle(item->text()), m_controlSize).size());
    }
    return faceSizeFor(largest);
}

QString VMKImagePopup::faceText() const
{
    const QAction* selected = m_popupMenu && isValidValue() ? firstSelectedItem(m_popupMenu) : nullptr;
    return selected ? selected->toolTip() : QString();
}

void VMKImagePopup::openChoices(const QPoint& position)
{
    constexpr int titleOffset = 10;
    if (!m_popupMenu || m_popupMenu->isEmpty())
        return;
    QAction* selected = firstSelectedItem(m_popupMenu);
    const Image image = selected ? menuItemImage(selected) : Image();
    // popup() places the selected item at the given point, so raising it by half the image height
    // brings the image's middle near that point. An image 24 high gives an offset of 12.
    const int offset = image ? wholePoints(image.size().height() / 2) : titleOffset;
    m_popupMenu->popup(mapToGlobal(position - QPoint(0, offset)), selected);
}

void VMKImagePopup::drawFace(QPainter& painter) const
{
    // The value is tested before the menu: without a menu, a number gives the red frame and
    // anything else the indicator.
    if (!isValidValue())
        VMKCommonDrawing::renderInvalidSelectionIndicatorInRect(painter, rect());
    else if (!m_popupMenu)
        stroke(painter, rectPath(inset(rect(), 0.5)), Qt::red);
    else
        drawIconImageForIndexValue(painter, m_indexValue);
}

void VMKImagePopup::drawIconImageForIndexValue(QPainter& painter, const QVariant& value) const
{
    const auto marker = selectionMarker(value);
    if (!marker)
        drawIconImageInRect(painter, rect());
    else if (marker == BindingSelectionMarker::MultipleValues)
        drawMultipleValuesImageInRect(painter, rect());
    else if (marker == BindingSelectionMarker::NotApplicable)
        drawNotIpplicableImageInRect(painter, rect());
}

void VMKImagePopup::drawMultipleValuesImageInRect(QPainter& painter, const QRectF& rect) const
{
    const PainterState state(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QLineF(rect.width() * 0.3, rect.center().y(), rect.right() * 0.7, rect.center().y()));
}

void VMKImagePopup::drawNotIpplicableImageInRect(QPainter& painter, const QRectF& rect) const
{
    fill(painter, rect, Qt::red);
}

void VMKImagePopup::drawIconImageInRect(QPainter& painter, const QRectF& rect) const
{
    // An icon image goes before the menu, so with one the face looks the same for every number.
    if (iconImage())
        drawImage(painter, iconImage(), rect);
    else if (m_popupMenu)
        drawMenuItem(painter, firstSelectedItem(m_popupMenu), this->rect());
}

void VMKImagePopup::drawMenuItem(QPainter& painter, const QAction* item, const QRectF& rect) const
{
    // Happens when the number matches no item, or when a new menu has no checkmark yet. The face
    // stays empty.
    if (!item)
        return;
    // Items from a host's own menu lack the property, so their image is asked for its name here.
    // An unnamed image keeps its colours.
    if (const auto tinted = item->property(faceProperty).value<Image>())
        drawImage(painter, tinted, rect);
    else if (const Image image = menuItemImage(item))
        drawImage(painter, isNamedImage(image) ? imageTinted(image, palette::text_strong()) : image, rect);
    else
        drawTitle(painter, shownTitle(item->text()), rect);
}

void VMKImagePopup::drawImage(QPainter& painter, const Image& image, const QRectF& rect) const
{
    const double share = iconPaddingPercentage();
    // Only a share between 0 and 1, both excluded, adds margins. They are worked out from the size
    // of the whole control, not of the rect.
    const QRectF room = share > 0 && share < 1 ? inset(rect, (1 - share) * width(), (1 - share) * height()) : rect;
    // Small images are enlarged too: one of 16 by 8 fills a room of 40 by 40 as 40 by 20.
    if (room.isValid())
        image.draw(painter, centered(image.size().scaled(room.size(), Qt::KeepAspectRatio), room.center()));
}

void VMKImagePopup::drawTitle(QPainter& painter, const QString& title, const QRectF& rect) const
{
    // Unlike an image, a title is not scaled to the rect.
    const AttributedString text = faceTitle(title, m_controlSize);
    text.draw(painter, centered(text.size(), rect.center()));
}

} // namespace vmk

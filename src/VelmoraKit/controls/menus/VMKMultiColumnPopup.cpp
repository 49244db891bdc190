/*
 * Shows the image of the selected item and offers all items in a popover. setupWithItems() builds
 * the grid from m_items, and a click in it comes back through
 * vmkMultiColumnPopupContentViewDidHandleClick(), which turns the grid's index into that item's
 * represented object. The selection is stored as this object, and an index is looked up from it
 * when needed. Positions in the grid and in m_items therefore have to stay the same.
 */
#include <VelmoraKit/controls/menus/VMKMultiColumnPopup.h>

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/VMKCommonDrawing.h>

namespace vmk {

VMKMultiColumnPopup::VMKMultiColumnPopup(QWidget* parent)
    : ValuePopup("selectedRepresentedObject", parent)
{
}

void VMKMultiColumnPopup::setupWithItems(const QList<VMKMultiColumnPopupItem>& items)
{
    constexpr int columns = 3;
    // Closing the popover can reach code that destroys the control.
    const QPointer self(this);
    closePopover();
    if (!self)
        return;

    // The old view may be the one that is reporting a click.
    if (m_contentView)
        m_contentView->deleteLater();

    // The selected object is kept: if it is 7 and a new item has 7, that item is the selected one.
    m_items = items;
    m_contentView = new VMKMultiColumnPopupContentView(itemImages(), itemTooltips(), columns, this);
    // Without an explicit hide() the grid would appear inside the control as soon as the control
    // is shown.
    m_contentView->hide();
    m_contentView->setDelegate(this);
    updateGeometry();
    update();
    faceTextMayHaveChanged();
}

QList<Image> VMKMultiColumnPopup::itemImages() const
{
    QList<Image> images;
    for (const VMKMultiColumnPopupItem& item : m_items)
        images.append(item.image);
    return images;
}

QStringList VMKMultiColumnPopup::itemTooltips() const
{
    QStringList tooltips;
    for (const VMKMultiColumnPopupItem& item : m_items)
        tooltips.append(item.tooltip);
    return tooltips;
}

void VMKMultiColumnPopup::setSelectedRepresentedObject(const QVariant& object)
{
    m_selected = object;
    update();
    updateContentViewSelectedIndex();
    faceTextMayHaveChanged();
    Q_EMIT selectedRepresentedObjectChanged(selectedRepresentedObject());
}

std::optional<VMKMultiColumnPopupItem> VMKMultiColumnPopup::selectedItem() const
{
    const std::optional<int> index = indexOfRepresentedObject(m_selected);
    return index ? std::optional(m_items[*index]) : std::nullopt;
}

QString VMKMultiColumnPopup::faceText() const
{
    const std::optional<VMKMultiColumnPopupItem> item = selectedItem();
    return item ? item->tooltip : QString();
}

std::optional<int> VMKMultiColumnPopup::indexOfRepresentedObject(const QVariant& object) const
{
    // An invalid object matches no item, not even one whose own object is invalid. Among
    // duplicates the first wins.
    for (int index = 0; object.isValid() && index < m_items.size(); ++index) {
        if (isSameValue(m_items[index].representedObject, object))
            return index;
    }
    return {};
}

void VMKMultiColumnPopup::updateContentViewSelectedIndex()
{
    if (m_contentView)
        m_contentView->setSelectedIndex(isNumber(m_selected) ? indexOfRepresentedObject(m_selected) : std::nullopt);
}

void VMKMultiColumnPopup::removeBinding()
{
    ValuePopup::removeBinding();
    closePopover();
}

void VMKMultiColumnPopup::togglePopover()
{
    QWidget* anchor = m_relativePositioningView ? m_relativePositioningView.data() : this;
    // An open popover comes first, so it can be closed even when its anchor is no longer visible.
    if (m_popover)
        return closePopover();
    if (!m_contentView || !anchor->isVisible())
        return;

    m_popover = VMKPopover::popoverForViewController(m_contentView, this);
    // The list of choices goes by the host's name for the pop-up.
    m_contentView->setAccessibleName(accessibleName());
    // A click while the control is disabled moves the grid's index but not the value, so the index
    // is set again at every opening.
    updateContentViewSelectedIndex();
    m_popover->showRelativeToRect({}, anchor, RectEdge::MinY);
}

QSize VMKMultiColumnPopup::sizeHint() const
{
    return faceSizeFor(m_contentView ? m_contentView->itemSize() : QSizeF());
}

void VMKMultiColumnPopup::vmkMultiColumnPopupContentViewDidHandleClick()
{
    const QPointer self(this);
    closePopover();
    // Closing may have destroyed the control or the grid, hence the checks. If the grid has no
    // selected index, value(-1) gives a default item and the selection becomes the invalid
    // QVariant.
    if (self && m_contentView && isEnabled())
        setSelectedRepresentedObject(m_items.value(m_contentView->selectedIndex().value_or(-1)).representedObject);
}

void VMKMultiColumnPopup::popoverDidClose(Popover*)
{
    // It has its signal still to send.
    if (VMKPopover* closed = m_popover.release()) {
        closed->setParent(this);
        closed->deleteLater();
    }
}

void VMKMultiColumnPopup::drawFace(QPainter& painter) const
{
    if (!isNumber(m_selected))
        VMKCommonDrawing::renderInvalidSelectionIndicatorInRect(painter, rect());
    else if (const auto item = selectedItem())
        imageTinted(item->image, palette::text_strong()).draw(painter, rect());
}

void VMKMultiColumnPopup::closePopover()
{
    // m_popover is let go in popoverDidClose(), not here.
    if (m_popover)
        m_popover->close();
}

} // namespace vmk

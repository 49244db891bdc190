#pragma once

#include <VelmoraKit/controls/menus/VMKMultiColumnPopupContentView.h>
#include <VelmoraKit/controls/menus/ValuePopup.h>
#include <VelmoraKit/controls/popovers/VMKPopover.h>

namespace vmk {

struct VMKMultiColumnPopupItem {
    Image image;
    /// Only an item whose object is a number can show as selected.
    QVariant representedObject;
    QString tooltip;

    static VMKMultiColumnPopupItem itemWithImage(const Image& image, const QVariant& representedObject,
                                                 const QString& tooltip = {})
    {
        return {image, representedObject, tooltip};
    }
};

/// Shows the selected one of a set of images in the colour of text, and opens a popover that has them all in
/// three columns.
class VMK_EXPORT VMKMultiColumnPopup : public ValuePopup,
                                       public VMKMultiColumnPopupContentViewDelegate,
                                       public PopoverDelegate {
    Q_OBJECT
    Q_PROPERTY(QVariant selectedRepresentedObject READ selectedRepresentedObject WRITE setSelectedRepresentedObject
                   NOTIFY selectedRepresentedObjectChanged)

public:
    explicit VMKMultiColumnPopup(QWidget* parent = nullptr);

    /// Makes a new content view, and closes the popover of the old one.
    void setupWithItems(const QList<VMKMultiColumnPopupItem>& items);
    QList<VMKMultiColumnPopupItem> items() const { return m_items; }
    QList<Image> itemImages() const;
    QStringList itemTooltips() const;
    VMKMultiColumnPopupContentView* contentView() const { return m_contentView; }

    /// Anything but a number shows as the invalid-selection indicator, and a number of no item as nothing.
    QVariant selectedRepresentedObject() const { return m_selected; }
    void setSelectedRepresentedObject(const QVariant& object);
    std::optional<VMKMultiColumnPopupItem> selectedItem() const;
    std::optional<int> indexOfRepresentedObject(const QVariant& object) const;
    void updateContentViewSelectedIndex();

    /// Also closes the popover.
    void removeBinding() override;

    void togglePopover();
    /// Null while closed.
    VMKPopover* popover() const { return m_popover.get(); }
    /// What the popover points at; null stands for the control itself.
    QWidget* relativePositioningView() const { return m_relativePositioningView; }
    void setRelativePositioningView(QWidget* view) { m_relativePositioningView = view; }

    /// Kept for the host; the control does not use it.
    double popupMenuVerticalOffset() const { return m_popupMenuVerticalOffset; }
    void setPopupMenuVerticalOffset(double offset) { m_popupMenuVerticalOffset = offset; }

    QSize sizeHint() const override;
    void vmkMultiColumnPopupContentViewDidHandleClick() override;
    void popoverDidClose(Popover* popover) override;

Q_SIGNALS:
    /// At every assignment.
    void selectedRepresentedObjectChanged(const QVariant& object);

protected:
    void openChoices(const QPoint&) override { togglePopover(); }
    void drawFace(QPainter& painter) const override;
    QString faceText() const override;

private:
    void closePopover();

    QList<VMKMultiColumnPopupItem> m_items;
    QVariant m_selected;
    QPointer<VMKMultiColumnPopupContentView> m_contentView;
    std::unique_ptr<VMKPopover> m_popover;
    QPointer<QWidget> m_relativePositioningView;
    double m_popupMenuVerticalOffset = 0;
};

} // namespace vmk

#pragma once

#include <VelmoraKit/controls/menus/ControlSize.h>
#include <VelmoraKit/controls/menus/ValuePopup.h>
#include <VelmoraKit/platform/core/Weak.h>

#include <QMenu>

namespace vmk {

class VMK_EXPORT VMKImagePopupDelegate : public WeakTarget {
public:
    /// Every new value but the invalid QVariant, whoever set it.
    virtual void VMKImagePopupDidSelectIndex(const QVariant& indexValue) = 0;
};

/// Shows the selected entry of a menu of images or titles, and opens the menu under the pointer.
/// On the face, a named image (see imageNamed()) has the colour of text, and a title is white.
class VMK_EXPORT VMKImagePopup : public ValuePopup {
    Q_OBJECT
    Q_PROPERTY(QVariant indexValue READ indexValue WRITE setIndexValue NOTIFY indexValueChanged)

public:
    explicit VMKImagePopup(QWidget* parent = nullptr);

    /// Makes a new menu of the Images and QStrings among `objects`, and skips the rest. Tooltips go by position
    /// in `objects`. The menu has no checkmark until the value is set again.
    void setupWithObjects(const QVariantList& objects, const QStringList& tooltips, double menuItemScale);
    void setupWithObjects(const QVariantList& objects, double menuItemScale);
    QMenu* popupMenu() const { return m_popupMenu; }
    /// Takes ownership. The host's own items call itemSelected().
    void setPopupMenu(QMenu* menu);

    /// The index of the selected menu item. Anything but a number shows as the invalid-selection indicator.
    QVariant indexValue() const { return m_indexValue; }
    void setIndexValue(const QVariant& value);
    bool isValidValue() const { return isNumber(m_indexValue); }

    void refreshMenuState();
    void itemSelected(QAction* item);

    VMKImagePopupDelegate* delegate() const { return m_delegate; }
    void setDelegate(VMKImagePopupDelegate* delegate) { m_delegate = delegate; }

    /// Sizes a title on the face.
    ControlSize controlSize() const { return m_controlSize; }
    void setControlSize(ControlSize size);

    QSize sizeHint() const override;

Q_SIGNALS:
    /// At every assignment, after the delegate has been told.
    void indexValueChanged(const QVariant& value);

protected:
    void openChoices(const QPoint& position) override;
    void drawFace(QPainter& painter) const override;
    QString faceText() const override;

    virtual void drawIconImageForIndexValue(QPainter& painter, const QVariant& value) const;
    virtual void drawMultipleValuesImageInRect(QPainter& painter, const QRectF& rect) const;
    virtual void drawNotIpplicableImageInRect(QPainter& painter, const QRectF& rect) const;
    virtual void drawIconImageInRect(QPainter& painter, const QRectF& rect) const;
    virtual void drawMenuItem(QPainter& painter, const QAction* item, const QRectF& rect) const;
    virtual void drawImage(QPainter& painter, const Image& image, const QRectF& rect) const;
    virtual void drawTitle(QPainter& painter, const QString& title, const QRectF& rect) const;

private:
    QPointer<QMenu> m_popupMenu;
    QVariant m_indexValue;
    Weak<VMKImagePopupDelegate> m_delegate;
    ControlSize m_controlSize = ControlSize::Regular;
};

} // namespace vmk

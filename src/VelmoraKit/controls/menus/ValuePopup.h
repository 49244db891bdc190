#pragma once

#include <VelmoraKit/controls/menus/BidirectionalBinding.h>
#include <VelmoraKit/platform/graphics/Image.h>

#include <QAbstractButton>

class QAccessibleInterface;

namespace vmk {

/// The base of the pop-ups whose face shows their value: a press, Space, Up, Down or the accessible action
/// opens the choices, and the value can be bound to a model.
class VMK_EXPORT ValuePopup : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(double iconPaddingPercentage READ iconPaddingPercentage WRITE setIconPaddingPercentage)

public:
    /// See BidirectionalBinding.
    void setupBidirectionalBindingWithObject(QObject* model, const QString& keyPath, void* context = nullptr);
    virtual void removeBinding() { m_binding.unbind(); }
    QObject* bindingObject() const { return m_binding.bindingObject(); }
    QString bindingValue() const { return m_binding.bindingValue(); }

    /// A VMKImagePopup shows this in place of its selected item; a VMKMultiColumnPopup only keeps it.
    Image iconImage() const { return m_iconImage; }
    void setIconImage(const Image& image);
    /// Between 0 and 1, a VMKImagePopup leaves 1 minus this of its size free on each side of the image.
    double iconPaddingPercentage() const { return m_iconPaddingPercentage; }
    void setIconPaddingPercentage(double percentage);

    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    /// `valueKey` names the property that holds the value.
    ValuePopup(const char* valueKey, QWidget* parent);

    /// `position` is where the user pressed.
    virtual void openChoices(const QPoint& position) = 0;
    virtual void drawFace(QPainter& painter) const = 0;
    /// What the face shows, in words, for assistive technology where the host named the pop-up not: the tooltip
    /// of the selected item, or nothing.
    virtual QString faceText() const { return {}; }
    /// The size hint of a face that must hold that much.
    static QSize faceSizeFor(const QSizeF& content);
    /// To be called whenever the value or the choices change: where that changes what faceText() says, assistive
    /// technology hears of the new name, as it would keep the old one otherwise.
    void faceTextMayHaveChanged();

    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static QAccessibleInterface* makeAccessible(const QString& className, QObject* object);

    BidirectionalBinding m_binding;
    Image m_iconImage;
    QString m_toldFaceText;
    double m_iconPaddingPercentage = 0;
};

} // namespace vmk

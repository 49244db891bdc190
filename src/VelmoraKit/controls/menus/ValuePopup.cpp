/*
 * Turns input into calls of openChoices() and leaves the face to drawFace(), so a subclass
 * supplies both. A left press opens the choices at once, while keys and the accessible action open
 * them at the middle. Changes of icon, padding or theme only ask for a repaint, and the binding is
 * handed its model here.
 */
#include <VelmoraKit/controls/menus/ValuePopup.h>

#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/buttons/AccessibleButton_p.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QKeyEvent>
#include <QMouseEvent>

namespace vmk {

QAccessibleInterface* ValuePopup::makeAccessible(const QString&, QObject* object)
{
    // Null for any other object lets Qt go on to its other factories.
    auto* popup = qobject_cast<ValuePopup*>(object);
    return popup ? accessibleButton(popup, QAccessible::ButtonMenu, [popup] { return popup->faceText(); }) : nullptr;
}

ValuePopup::ValuePopup(const char* valueKey, QWidget* parent)
    : QAbstractButton(parent)
    , m_binding(this, valueKey)
{
    QAccessible::installFactory(makeAccessible);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    observeTheme(this, [this] { update(); });
    // The mouse never gets here, because mousePressEvent() keeps the press from QAbstractButton.
    // What does, such as Space, has no pointer position.
    connect(this, &QAbstractButton::clicked, this, [this] { openChoices(rect().center()); });
}

void ValuePopup::setupBidirectionalBindingWithObject(QObject* model, const QString& keyPath, void* context)
{
    m_binding.bind(model, keyPath, context);
}

void ValuePopup::setIconImage(const Image& image)
{
    m_iconImage = image;
    update();
}

void ValuePopup::setIconPaddingPercentage(double percentage)
{
    m_iconPaddingPercentage = percentage;
    update();
}

QSize ValuePopup::faceSizeFor(const QSizeF& content)
{
    // Any smaller, and the invalid-selection indicator is a blot.
    constexpr QSize smallest(24, 24);
    // Each side is raised on its own, so content of 40 by 10 gives 40 by 24.
    return QSize(wholePoints(content.width()), wholePoints(content.height())).expandedTo(smallest);
}

void ValuePopup::faceTextMayHaveChanged()
{
    QString text = faceText();
    if (text == m_toldFaceText)
        return;
    // Stored before the event goes out, so a nested call with the same text stops above.
    m_toldFaceText = std::move(text);
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void ValuePopup::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        openChoices(event->pos());
    else
        event->ignore();
}

void ValuePopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        openChoices(rect().center());
    else
        QAbstractButton::keyPressEvent(event);
}

void ValuePopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFace(painter);
    drawFocusRing(painter, this, rect(), 2);
}

} // namespace vmk

#include <VelmoraKit/controls/menus/VMKPopUpButton.h>

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/menus/ClosedPopUp_p.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QKeyEvent>
#include <QListView>
#include <QScreen>

namespace vmk {

VMKPopUpButton::VMKPopUpButton(QWidget* parent)
    : QComboBox(parent)
{
    setFont(systemFont());
    setSizeAdjustPolicy(AdjustToContents);
    setCell(std::make_unique<VMKPopUpButtonCell>());
    observeTheme(this, [this] { m_cell->lookDidChange(); });
}

void VMKPopUpButton::setCell(std::unique_ptr<VMKPopUpButtonCell> cell)
{
    if (!cell)
        return;
    m_cell = std::move(cell);
    m_cell->m_controlView = this;
    m_cell->lookDidChange();
}

void VMKPopUpButton::setViewHeight(int height)
{
    m_viewHeight = height;
    updateGeometry();
}

void VMKPopUpButton::themeMenuImages()
{
    QSet<qint64> tinted;
    for (int index = 0; index < count(); ++index) {
        QIcon icon = itemIcon(index);
        if (!icon.isNull() && !m_tintedIcons.contains(icon.cacheKey())) {
            icon = imageTinted(Image(icon, icon.actualSize(iconSize())), palette::text_strong()).toIcon();
            setItemIcon(index, icon);
        }
        tinted.insert(icon.cacheKey());
    }
    m_tintedIcons = tinted;
}

QSize VMKPopUpButton::sizeHint() const
{
    const QSizeF size = m_cell->cellSize();
    return {wholePoints(size.width()), wholePoints(m_viewHeight != 0 ? m_viewHeight : size.height())};
}

QSize VMKPopUpButton::minimumSizeHint() const
{
    constexpr int narrowest = 48;
    return sizeHint().boundedTo({narrowest, QWIDGETSIZE_MAX});
}

void VMKPopUpButton::showPopup()
{
    themeMenuImages();
    keepKeysOutOfTheClosedList(this);
    if (auto* list = qobject_cast<QListView*>(view())) {
        if (m_hiddenTitleItem.isValid())
            list->setRowHidden(m_hiddenTitleItem.row(), false);
        m_hiddenTitleItem = m_cell->pullsDown() ? model()->index(0, modelColumn(), rootModelIndex()) : QModelIndex();
        if (m_hiddenTitleItem.isValid())
            list->setRowHidden(0, true);
    }
    m_cell->setHighlighted(count() > 0);
    QComboBox::showPopup();
    if (m_cell->pullsDown())
        hangMenuBelow();
}

// Where the screen has no room below, the menu stands above instead.
void VMKPopUpButton::hangMenuBelow()
{
    QWidget* menu = view()->window();
    if (menu == window() || !menu->isVisible())
        return;
    const QRect button(mapToGlobal(QPoint(0, 0)), size());
    const QRect screenFrame = screen()->availableGeometry();
    QRect frame = menu->geometry();
    frame.moveTopLeft(button.bottomLeft() + QPoint(0, 1));
    if (frame.bottom() > screenFrame.bottom() && button.top() - frame.height() >= screenFrame.top())
        frame.moveBottom(button.top() - 1);
    menu->setGeometry(frame);
}

void VMKPopUpButton::hidePopup()
{
    m_cell->setHighlighted(false);
    QComboBox::hidePopup();
}

void VMKPopUpButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_cell->drawWithFrame(painter, rect());
    drawFocusRing(painter, this, inset(rect(), 1, 2), m_cell->cornerRadius() + 1);
}

void VMKPopUpButton::keyPressEvent(QKeyEvent* event)
{
    if (!keepPicksInTheMenu(this, event))
        QComboBox::keyPressEvent(event);
}

void VMKPopUpButton::wheelEvent(QWheelEvent* event)
{
    if (!keepPicksInTheMenu(this, event))
        QComboBox::wheelEvent(event);
}

} // namespace vmk

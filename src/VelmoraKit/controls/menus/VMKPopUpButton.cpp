#include <VelmoraKit/controls/menus/VMKPopUpButton.h>

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/menus/ClosedPopUp_p.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>

namespace vmk {

namespace {

// The list of the menu. A pull-down hides its first row, which holds the title; QListView tells assistive technology
// which item has the focus by its place among the shown rows, while its accessible items are all the rows, so a
// screen reader heard the item above the focused one. This list tells it by the item's row.
class PopUpList : public QListView {
public:
    explicit PopUpList(QComboBox* popup)
        : m_popup(popup)
    {
    }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        if (hasFocus())
            tellTheFocusedItem();
        QAbstractItemView::currentChanged(current, previous);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QListView::focusInEvent(event);
        tellTheFocusedItem();
    }

    void tellTheFocusedItem()
    {
        if (!QAccessible::isActive() || !currentIndex().isValid())
            return;
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(currentIndex().row());
        QAccessible::updateAccessibility(&event);
    }

    // As Qt's own list of a combo box: the items fill the width and are written in the pop-up's font.
    void resizeEvent(QResizeEvent* event) override
    {
        resizeContents(viewport()->width(), contentsSize().height());
        QListView::resizeEvent(event);
    }

    void initViewItemOption(QStyleOptionViewItem* option) const override
    {
        QListView::initViewItemOption(option);
        option->showDecorationSelected = true;
        option->font = m_popup->font();
    }

private:
    QComboBox* m_popup;
};

// Qt's own names a combo box by its chosen item, where a pull-down shows its title. Otherwise as Qt's own: a combo
// box whose one child is its list, which it opens and closes.
class AccessiblePopUpButton : public QAccessibleWidget {
public:
    explicit AccessiblePopUpButton(VMKPopUpButton* button)
        : QAccessibleWidget(button, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString shown = button()->cell().title();
        if (kind == QAccessible::Value || (kind == QAccessible::Name && button()->accessibleName().isEmpty()))
            return shown;
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = button()->view()->isVisible();
        return state;
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(button()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == button()->view() ? 0 : -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        return button()->view()->isVisible() ? child(0)->focusChild() : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name != showMenuAction() && name != pressAction())
            return;
        if (button()->view()->isVisible())
            button()->hidePopup();
        else
            button()->showPopup();
    }

private:
    VMKPopUpButton* button() const { return static_cast<VMKPopUpButton*>(object()); }
};

QAccessibleInterface* makeAccessible(const QString& className, QObject* object)
{
    auto* button = qobject_cast<VMKPopUpButton*>(object);
    return button && className == u"vmk::VMKPopUpButton" ? new AccessiblePopUpButton(button) : nullptr;
}

} // namespace

VMKPopUpButton::VMKPopUpButton(QWidget* parent)
    : QComboBox(parent)
{
    QAccessible::installFactory(makeAccessible);
    // The delegate that draws the items as the style draws a menu's goes on to the new list.
    QAbstractItemDelegate* items = itemDelegate();
    items->setParent(this);
    auto* list = new PopUpList(this);
    setView(list);
    setItemDelegate(items);
    items->setParent(list);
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

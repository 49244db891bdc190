/*
 * Keeps a graph of child widgets, in which each registered child has its own map from keys to
 * destinations. Following a key looks it up in the current child's map, makes the destination
 * current at once and queues the swap on screen, so m_current can run ahead of m_currentView. The
 * delegate hears of each swap before and after it, and of keys that lead nowhere. The first Show
 * event starts it all by making the initial child current.
 */
#include <VelmoraKit/controls/views/VMKTransitionController.h>

#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/windows/WidgetGeometry_p.h>

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>

namespace vmk {

TransitionableViewControllerMap::TransitionableViewControllerMap(QWidget* viewController)
    : m_viewController(viewController)
{
}

void TransitionableViewControllerMap::addTransitionToViewController(QWidget* destination, const QString& key)
{
    // Only a null key is refused; an empty string that is not null is stored like any other.
    if (destination && !key.isNull())
        m_transitions.insert(key, destination);
}

VMKTransitionController::VMKTransitionController(QWidget* parent)
    : QWidget(parent)
{
}

VMKTransitionController::~VMKTransitionController()
{
    // The children outlive the map by a moment.
    for (const auto& [child, map] : m_transitionMap)
        disconnect(child, &QObject::destroyed, this, nullptr);
}

void VMKTransitionController::setInitialViewController(QWidget* child)
{
    m_initialViewController = child;
    viewControllerMapByInsertViewController(child);
    updateGeometry();
}

TransitionableViewControllerMap* VMKTransitionController::viewControllerMapByInsertViewController(QWidget* child)
{
    // An ancestor of the container cannot become its child, as the parents would then form a
    // circle.
    if (!child || child->isAncestorOf(this))
        return nullptr;
    // A std::map never moves its entries, so the pointer returned here stays valid while other
    // children are registered. addTransitionFromViewController() relies on that.
    const auto [entry, isNew] = m_transitionMap.try_emplace(child, child);
    // By the time of this signal the child is no longer a QWidget, so its address serves only as a
    // key.
    if (isNew)
        connect(child, &QObject::destroyed, this, [this](QObject* gone) { m_transitionMap.erase(gone); });
    // A child that is already in place is left alone, so registering the shown one again does not
    // hide it. The explicit hide() keeps a new child from appearing along with the container.
    if (isNew || child->parentWidget() != this) {
        child->setParent(this);
        child->hide();
    }
    return &entry->second;
}

void VMKTransitionController::addTransitionFromViewController(QWidget* source, QWidget* destination, const QString& key)
{
    TransitionableViewControllerMap* map = viewControllerMapByInsertViewController(source);
    if (viewControllerMapByInsertViewController(destination) && map)
        map->addTransitionToViewController(destination, key);
}

const TransitionableViewControllerMap* VMKTransitionController::currentViewControllerMap() const
{
    const auto found = m_transitionMap.find(m_current);
    return found == m_transitionMap.end() ? nullptr : &found->second;
}

void VMKTransitionController::showViewControllerWithKey(const QString& key)
{
    const TransitionableViewControllerMap* map = currentViewControllerMap();
    // A destination that has been destroyed reads as null here and is reported like an unknown
    // key.
    if (QWidget* destination = map ? map->transitions().value(key) : nullptr)
        updateCurrentViewControllerToViewController(destination);
    else if (m_delegate)
        m_delegate->transitionToNilAttemptedByTransitionController(this);
}

void VMKTransitionController::updateCurrentViewControllerToViewController(QWidget* child)
{
    if (!viewControllerMapByInsertViewController(child))
        return;
    // Set before the child gets a say, so that a key it asks for is looked up in its own map.
    QWidget* previous = std::exchange(m_current, child);
    auto* transitionable = dynamic_cast<TransitionableViewController*>(child);
    if (transitionable && !transitionable->needsUserInput())
        return transitionable->performUserInputIndependentTransition();

    // Queued first: should the child move straight on, its own swap must come after this one.
    showViewController(child, previous);
    if (transitionable)
        transitionable->willBecomeCurrentViewController();
}

void VMKTransitionController::showViewController(QWidget* child, QWidget* previous)
{
    if (child == previous)
        return;
    defer(this, [this, self = QPointer(this), to = QPointer(child), from = QPointer(previous)] {
        if (!to)
            return;
        bool hadKeyboard = false;
        // The view on screen may differ from the previous child. If A is shown and B moves
        // straight on to C, the delegate is told of B and C, but it is A that has to be hidden.
        if (QWidget* shown = std::exchange(m_currentView, nullptr)) {
            hadKeyboard = shown->isAncestorOf(QApplication::focusWidget()) || shown->hasFocus();
            if (layout())
                layout()->removeWidget(shown);
            shown->hide();
        }
        if (self && m_delegate)
            m_delegate->willTransitionFromViewController(this, from, to);
        // The delegate may have deleted the container or the child during its call.
        if (!self || !to)
            return;
        m_currentView = to;
        updateConstraints();
        to->show();
        // Hiding the child that had the keyboard gave it to whatever came next in the window.
        if (hadKeyboard) {
            if (QWidget* first = firstFocusable(to))
                first->setFocus(Qt::OtherFocusReason);
        }
        if (self && m_delegate)
            m_delegate->didTransitionFromViewController(this, from, to);
    });
}

void VMKTransitionController::updateConstraints()
{
    if (!layout())
        (new QVBoxLayout(this))->setContentsMargins({});
    if (m_currentView)
        layout()->addWidget(m_currentView);
}

void VMKTransitionController::loadView()
{
    // A child made current before the first showing takes precedence over the initial one.
    if (!m_current)
        updateCurrentViewControllerToViewController(m_initialViewController);
}

QSize VMKTransitionController::sizeHint() const
{
    const QWidget* child = m_currentView ? m_currentView : m_initialViewController;
    // Until a view is shown, the initial child is measured, so the container has a size to offer
    // beforehand. Afterwards the layout answers, provided the view has a valid hint.
    return m_currentView && m_currentView->sizeHint().isValid() ? QWidget::sizeHint() : naturalSize(child);
}

bool VMKTransitionController::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The flag is set before loadView() runs, so a Show event arriving meanwhile cannot load
    // twice.
    if (event->type() == QEvent::Show && !std::exchange(m_isLoaded, true))
        loadView();
    return handled;
}

VMKTransitionController* transitionController(const QWidget* child)
{
    // Only the direct parent is looked at, so a widget nested deeper inside a child finds no
    // container.
    auto* container = child ? qobject_cast<VMKTransitionController*>(child->parentWidget()) : nullptr;
    return container && container->transitionMap().contains(child) ? container : nullptr;
}

void performTransitionForKey(const QWidget* child, const QString& key)
{
    if (VMKTransitionController* container = transitionController(child))
        container->showViewControllerWithKey(key);
}

} // namespace vmk

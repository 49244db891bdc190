#pragma once

#include <VelmoraKit/platform/core/Weak.h>

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <map>

namespace vmk {

class VMKTransitionController;

/// `from` is null at the first transition, and when that child has been destroyed.
class VMK_EXPORT VMKTransitionControllerDelegate : public WeakTarget {
public:
    virtual void willTransitionFromViewController(VMKTransitionController*, QWidget* /*from*/, QWidget* /*to*/) {}
    virtual void didTransitionFromViewController(VMKTransitionController*, QWidget* /*from*/, QWidget* /*to*/) {}
    /// The current child has no transition of the key that was asked for.
    virtual void transitionToNilAttemptedByTransitionController(VMKTransitionController*) {}
};

/// Any widget can be a child of the container. One that adopts this as well has a say.
class VMK_EXPORT TransitionableViewController {
public:
    virtual ~TransitionableViewController() = default;

    /// A child that needs none is never shown: it is told to move on by itself.
    virtual bool needsUserInput() const { return true; }
    virtual void performUserInputIndependentTransition() {}
    virtual void willBecomeCurrentViewController() {}
    /// For the host to call; the container never does.
    virtual void performStateDependentTransition() {}
};

/// Where each key leads from one child.
class VMK_EXPORT TransitionableViewControllerMap {
public:
    explicit TransitionableViewControllerMap(QWidget* viewController);

    QWidget* viewController() const { return m_viewController; }
    const QHash<QString, QPointer<QWidget>>& transitions() const { return m_transitions; }
    /// Does nothing for a null destination or a null key.
    void addTransitionToViewController(QWidget* destination, const QString& key);

private:
    QPointer<QWidget> m_viewController;
    QHash<QString, QPointer<QWidget>> m_transitions;
};

/// Shows one of its children at a time, and moves between them along named transitions.
///
/// It becomes the parent of every child that it is told of. A child is current at once, and is shown in the next
/// turn of the event loop.
class VMK_EXPORT VMKTransitionController : public QWidget {
    Q_OBJECT

public:
    using TransitionMap = std::map<const QObject*, TransitionableViewControllerMap>;

    explicit VMKTransitionController(QWidget* parent = nullptr);
    ~VMKTransitionController() override;

    /// Becomes current when the container is first shown, unless another child is by then.
    QWidget* initialViewController() const { return m_initialViewController; }
    void setInitialViewController(QWidget* child);
    VMKTransitionControllerDelegate* transitionDelegate() const { return m_delegate; }
    void setTransitionDelegate(VMKTransitionControllerDelegate* delegate) { m_delegate = delegate; }

    /// The same key from the same source replaces its destination.
    void addTransitionFromViewController(QWidget* source, QWidget* destination, const QString& key);
    const TransitionMap& transitionMap() const { return m_transitionMap; }

    /// Follows the current child's transition of that key.
    void showViewControllerWithKey(const QString& key);
    void updateCurrentViewControllerToViewController(QWidget* child);
    /// Null until a child is current.
    const TransitionableViewControllerMap* currentViewControllerMap() const;
    /// The child that is shown.
    QWidget* currentView() const { return m_currentView; }

    QSize sizeHint() const override;

protected:
    /// Runs once, at the first showing. A container that builds its own look overrides it, and then shows no
    /// child until one is made current.
    virtual void loadView();
    /// Makes the current view fill the container.
    virtual void updateConstraints();

    bool event(QEvent* event) override;

private:
    /// Registers the child if it is new; null for none.
    TransitionableViewControllerMap* viewControllerMapByInsertViewController(QWidget* child);
    void showViewController(QWidget* child, QWidget* previous);

    TransitionMap m_transitionMap;
    QPointer<QWidget> m_initialViewController;
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_currentView;
    Weak<VMKTransitionControllerDelegate> m_delegate;
    bool m_isLoaded = false;
};

/// The container that has the child registered, if any.
VMK_EXPORT VMKTransitionController* transitionController(const QWidget* child);
/// Asks the child's container, if it has one, to follow the key.
VMK_EXPORT void performTransitionForKey(const QWidget* child, const QString& key);

} // namespace vmk

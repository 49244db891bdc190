/*
 * Carries values between a property of a control and the property at the end of a model's key
 * path. A change on the path leads to modelDidChange(), which walks the path afresh, reads the
 * value and writes it to the control. A change of the control leads to controlDidChange(), which
 * tells the observer or writes to the path's last object. m_isUpdatingControl is set during the
 * write to the control, so that a plain model does not get its own value back.
 */
#include <VelmoraKit/controls/menus/BidirectionalBinding.h>

#include <QEvent>
#include <QMetaProperty>

namespace vmk {

namespace {

QMetaObject::Connection connectToChanges(const QObject* object, const char* key, const QObject* receiver,
                                         const char* slot)
{
    // An unknown key has the index -1, which gives an invalid property without a notify signal.
    // The empty connection returned then makes followPath() watch for dynamic property changes
    // instead.
    const QMetaProperty property = object->metaObject()->property(object->metaObject()->indexOfProperty(key));
    if (!property.hasNotifySignal())
        return {};
    const QMetaObject* meta = receiver->metaObject();
    return QObject::connect(object, property.notifySignal(), receiver, meta->method(meta->indexOfSlot(slot)));
}

} // namespace

BidirectionalBinding::BidirectionalBinding(QWidget* control, const char* key)
    : m_control(control)
    , m_key(key)
{
}

void BidirectionalBinding::bind(QObject* model, const QString& keyPath, void* context)
{
    unbind();
    m_model = model;
    m_keyPath = keyPath;
    m_context = context;

    // The model is not told of its own first value.
    const QPointer self(this);
    modelDidChange();
    // Writing to the control can run code that deletes this binding, unbinds it or binds it anew.
    // A nested bind() has already made the connection, and a second one would report each change
    // twice.
    if (self && m_model && !m_controlConnection)
        m_controlConnection = connectToChanges(m_control, m_key, this, "controlDidChange()");
}

void BidirectionalBinding::unbind()
{
    disconnect(std::exchange(m_controlConnection, {}));
    forgetPath();
    m_model = nullptr;
    setDisabledByModel(false);
}

bool BidirectionalBinding::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::DynamicPropertyChange) {
        const QByteArray key = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        if (m_keyPath.toUtf8().split('.').contains(key))
            modelDidChange();
    }
    return false;
}

void BidirectionalBinding::modelDidChange()
{
    if (!m_model || m_isUpdatingControl)
        return;

    const QObject* holder = followPath();
    const QVariant value = holder ? holder->property(lastKey()) : QVariant();
    const auto marker = selectionMarker(value);
    const QPointer self(this);
    setDisabledByModel(marker && marker != BindingSelectionMarker::MultipleValues);
    // What the model has just taken from the control does not come back.
    if (!self || (m_controlConnection && isSameValue(value, m_control->property(m_key))))
        return;

    m_isUpdatingControl = true;
    m_control->setProperty(QByteArray(m_key), value);
    if (self)
        m_isUpdatingControl = false;
}

void BidirectionalBinding::controlDidChange()
{
    const QVariant value = m_control->property(m_key);
    if (auto* observer = dynamic_cast<BindingObserver*>(m_model.data())) {
        observer->observeValueForKeyPath(QString::fromUtf8(m_key), m_control, value, m_context);
    } else if (!m_isUpdatingControl) {
        if (QObject* holder = followPath())
            holder->setProperty(lastKey(), value);
    }
}

void BidirectionalBinding::forgetPath()
{
    for (const QPointer<QObject>& object : std::exchange(m_path, {})) {
        if (object) {
            disconnect(object, nullptr, this, nullptr);
            object->removeEventFilter(this);
        }
    }
}

QObject* BidirectionalBinding::followPath()
{
    forgetPath();
    QObject* holder = nullptr;
    QObject* next = m_model;
    // With "selection.lineWidth" the first turn has the model as holder and the second the
    // selection, which is returned. If the selection is null, the walk stops there and the result
    // is null.
    for (const QByteArray& key : m_keyPath.toUtf8().split('.')) {
        if (!(holder = next))
            break;
        m_path.append(holder);
        if (holder == m_model)
            connect(holder, &QObject::destroyed, this, &BidirectionalBinding::unbind);
        if (!connectToChanges(holder, key, this, "modelDidChange()"))
            holder->installEventFilter(this);
        next = holder->property(key).value<QObject*>();
    }
    return holder;
}

QByteArray BidirectionalBinding::lastKey() const
{
    return m_keyPath.section('.', -1).toUtf8();
}

// A control that the host has disabled is left so.
void BidirectionalBinding::setDisabledByModel(bool disabled)
{
    // For a control that the host has disabled, m_isDisabledByModel stays false, so a later call
    // with false returns here and does not enable it.
    if (disabled == m_isDisabledByModel || (disabled && m_control->testAttribute(Qt::WA_ForceDisabled)))
        return;
    m_isDisabledByModel = disabled;
    m_control->setDisabled(disabled);
}

} // namespace vmk

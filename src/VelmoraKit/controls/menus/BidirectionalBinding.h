#pragma once

#include <VelmoraKit/platform/core/BindingSelectionMarker.h>

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace vmk {

/// Adopted by a model that decides for itself what to do with a control's values.
class VMK_EXPORT BindingObserver {
public:
    virtual ~BindingObserver() = default;

    /// The property `key` of `control` was set: by the user, by the host, or from the model itself.
    virtual void observeValueForKeyPath(const QString& key, QObject* control, const QVariant& newValue,
                                        void* context) = 0;
};

/// Ties a property of a control to a property of a model, both ways.
///
/// The key path names a property of the model, declared with NOTIFY or dynamic, or one that is reached through
/// properties that hold objects: "selection.lineWidth". A path that leads nowhere reads as an invalid QVariant.
/// The control is disabled while the model reports NoSelection or NotApplicable.
///
/// A model that is a BindingObserver is told of the control's values, and is never written to. Any other has
/// its property set. The binding ends with the model.
class VMK_EXPORT BidirectionalBinding : public QObject {
    Q_OBJECT

public:
    /// `key` is a QVariant property of the control, with a NOTIFY signal.
    BidirectionalBinding(QWidget* control, const char* key);

    /// Replaces any binding before. The model's value arrives at once; `context` is only handed back.
    void bind(QObject* model, const QString& keyPath, void* context);
    void unbind();

    QObject* bindingObject() const { return m_model; }
    QString bindingValue() const { return m_model ? m_keyPath : QString(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void modelDidChange();
    void controlDidChange();

private:
    void forgetPath();
    /// Listens to every object on the path, and gives the one that has the last property.
    QObject* followPath();
    QByteArray lastKey() const;
    void setDisabledByModel(bool disabled);

    QWidget* const m_control;
    const QByteArray m_key;
    QPointer<QObject> m_model;
    QString m_keyPath;
    void* m_context = nullptr;
    QMetaObject::Connection m_controlConnection;
    QList<QPointer<QObject>> m_path;
    bool m_isUpdatingControl = false;
    bool m_isDisabledByModel = false;
};

} // namespace vmk

#pragma once

#include <VelmoraKit/Export.h>

#include <QObject>

namespace vmk {

/// The signal of ObservableValue, which as a template cannot declare one itself.
class VMK_EXPORT ObservableValueBase : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void valueChanged();
};

/// A box around one value that announces every assignment, also that of an equal value.
template <class T>
class ObservableValue : public ObservableValueBase {
public:
    explicit ObservableValue(T value = {}, QObject* parent = nullptr)
        : ObservableValueBase(parent)
        , m_value(std::move(value))
    {
    }

    const T& value() const { return m_value; }
    void setValue(T value)
    {
        m_value = std::move(value);
        Q_EMIT valueChanged();
    }

private:
    T m_value;
};

} // namespace vmk

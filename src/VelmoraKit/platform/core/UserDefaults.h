#pragma once

#include <VelmoraKit/Export.h>

#include <QObject>
#include <QVariant>

#include <memory>

class QSettings;

namespace vmk {

/// Settings that outlast the process, kept by QSettings. Every write is saved at once.
/// Nothing is ever stored under the empty key. It may be used from any thread.
class VMK_EXPORT UserDefaults : public QObject {
    Q_OBJECT

public:
    /// A store in an INI file of the host's choice.
    explicit UserDefaults(const QString& filePath, QObject* parent = nullptr);

    /// The application's own settings: those of a default-constructed QSettings.
    static UserDefaults& standard();

    bool contains(const QString& key) const;
    /// Invalid when the key is absent. Numbers and flags may come back as text, as with QSettings.
    QVariant value(const QString& key) const;
    /// False unless a true flag or a number other than 0 is stored.
    bool boolForKey(const QString& key) const;

    /// An invalid value removes the key. False when the change could not be saved, for a settings file that is
    /// read-only or on a full disk: this process may still read the new value, but the next one will not. QSettings
    /// cannot tell that for an application without an organisation name.
    bool setValue(const QString& key, const QVariant& value);
    bool remove(const QString& key);
    /// Where the settings are saved.
    QString fileName() const;

Q_SIGNALS:
    /// The key was written or removed through this object.
    void valueChanged(const QString& key);

private:
    std::unique_ptr<QSettings> open() const;

    const QString m_filePath;
};

} // namespace vmk

#pragma once

#include <VelmoraKit/Export.h>

#include <QVariant>

#include <optional>

namespace vmk {

/// One object of a keyed archive: its class and what it stores under each key.
///
/// A value is a bool, a whole number, a float or double, a QByteArray, a QString, another ArchivedObject,
/// or a QVariantList of strings, lists and objects (an NSArray). An invalid QVariant is nil.
struct VMK_EXPORT ArchivedObject {
    /// Stands in a decoded object for a value that could not be read: a reference that leads nowhere, a kind
    /// of value that an archive does not hold. As with the platform's decoder, it spoils only a reading of its key.
    struct Unreadable {};

    /// The class, then its bases up to "NSObject".
    QStringList classes;
    QVariantMap fields;

    /// The object that `value` holds if it is of the given class, else null.
    static const ArchivedObject* in(const QVariant& value, const QString& className)
    {
        const auto* object = value.metaType() == QMetaType::fromType<ArchivedObject>()
                                 ? static_cast<const ArchivedObject*>(value.data())
                                 : nullptr;
        return object && object->classes.contains(className) ? object : nullptr;
    }

    /// The value under the key, invalid where there is none. Nothing where it could not be read.
    std::optional<QVariant> value(const QString& key) const;
    /// A number of any kind, read as decodeIntegerForKey: does: a real is cut toward zero, and a Boolean is 0 or 1.
    /// 0 where there is none; nothing where the key holds something else.
    std::optional<qint64> integer(const QString& key) const;
    /// The same, read as decodeDoubleForKey: does.
    std::optional<double> real(const QString& key) const;
};

/// The stored form shared with macOS hosts: a binary property list as NSKeyedArchiver writes it.
namespace KeyedArchive {

/// Nothing when `root` holds a value that has no stored form, such as a number that is not finite.
VMK_EXPORT std::optional<QByteArray> encode(const QVariant& root);

/// The root object. Safe on any input: nothing when `data` is damaged, cyclic or absurdly nested.
VMK_EXPORT std::optional<QVariant> decode(const QByteArray& data);

} // namespace KeyedArchive

} // namespace vmk

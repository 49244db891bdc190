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
///
/// What `encode` stores, `decode` gives back bit for bit: reals by their bits (-0.0 is not 0.0), texts with every
/// character (a leading U+FEFF and U+0000 included), and numbers, data and texts each as the kind they were. What
/// it cannot store, `encode` refuses.
namespace KeyedArchive {

/// How deep lists and objects may be nested, the root counting as the first level.
inline constexpr int maximumDepth = 32;

/// Nothing when `root` holds a value that has no stored form: a number that is not finite, a text with a lone
/// surrogate, a value of another type, or lists and objects nested deeper than maximumDepth.
///
/// Equal values are stored once, so an object that stands twice is referenced twice. A value that `root` shares
/// (an implicitly shared list, object, text or data held in several places) is looked at once, so the time and
/// the archive stay in proportion to the memory that `root` takes, however often it refers to its parts.
VMK_EXPORT std::optional<QByteArray> encode(const QVariant& root);

/// The root object. Safe on any input, in time and memory in proportion to the size of `data`.
///
/// Nothing when `data` is damaged, or cyclic: when a reference leads back into an object that holds it. An object
/// that the archive refers to from several places is read once, and the decoded value shares it in those places,
/// as an implicitly shared QVariant, so the value takes no more memory than the archive however many paths lead
/// to it. A value nested deeper than maximumDepth cannot be read, and like any unreadable value spoils its key.
VMK_EXPORT std::optional<QVariant> decode(const QByteArray& data);

} // namespace KeyedArchive

} // namespace vmk

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <vector>

namespace vmk {

/// Whether `data` is a binary property list that is shallow and does not grow out of proportion when read.
///
/// libplist copies an object for each reference to it and recurses without limit, so a few hundred crafted
/// bytes can exhaust the memory or the stack. This looks at the references first and allocates nothing.
bool isModestBinaryPlist(const QByteArray& data);

/// Writes a binary property list in time and space linear in what it holds.
///
/// An object is added after the objects that it holds, and is known by the number that adding it returned.
/// Equal numbers, texts and references are stored once.
class BinaryPlistWriter {
public:
    using Object = quint64;

    Object boolean(bool value);
    Object integer(qint64 value);
    /// The number must be finite.
    Object real(double value);
    Object data(QByteArrayView bytes);
    Object string(const QString& text);
    /// A reference of a keyed archive.
    Object uid(quint64 value);
    Object array(QList<Object> items);
    Object dictionary(const QList<std::pair<Object, Object>>& entries);

    /// The list whose root is `top`.
    QByteArray written(Object top) const;

private:
    // An object's bytes, followed by its references to others, whose width is known only at the end.
    struct Entry {
        QByteArray bytes;
        QList<Object> references;
    };

    Object leaf(const QByteArray& bytes);
    Object add(Entry entry);

    std::vector<Entry> m_objects;
    // Each leaf's number plus one, by its bytes and by what it was made from; 0 where there is none yet.
    QHash<QByteArray, Object> m_leaves;
    QHash<QString, Object> m_strings;
    QHash<quint64, Object> m_uids;
};

} // namespace vmk

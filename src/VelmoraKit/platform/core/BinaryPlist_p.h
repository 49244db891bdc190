#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace vmk {

/// Whether the text holds half of a surrogate pair without the other, which UTF-16 files cannot hold.
bool hasLoneSurrogate(QStringView text);

/// Reads a binary property list where it lies: an object is found by its number in constant time, and nothing is
/// copied until it is asked for. So reading costs what the caller reads, however often objects are shared, and no
/// nesting is followed on the reader's own stack.
class BinaryPlistReader {
public:
    enum class Kind { Damaged, Boolean, Integer, Real, Data, Text, Uid, Array, Dictionary, Other };

    /// Where an object's contents lie. A container's length is its number of entries; a text's, of characters.
    struct Object {
        Kind kind = Kind::Damaged;
        quint8 marker = 0;
        qsizetype position = 0;
        qsizetype length = 0;
    };

    /// Nothing unless the header, the trailer and the offset table are sound.
    static std::optional<BinaryPlistReader> open(QByteArrayView data);

    quint64 count() const { return m_count; }
    quint64 top() const { return m_top; }
    /// Damaged when the number is out of range, or the object reaches past the objects' part of the file.
    Object object(quint64 number) const;
    /// The object that an array's item, or a dictionary's key (`item` < length) or value (from length on), refers to.
    quint64 reference(const Object& container, qsizetype item) const;

    bool boolean(const Object& object) const;
    /// Nothing for a 16-byte integer beyond the 64-bit range.
    std::optional<qint64> integer(const Object& object) const;
    double real(const Object& object) const;
    QByteArrayView data(const Object& object) const;
    /// Nothing for an ASCII text with a byte above 127, or a UTF-16 text with a lone surrogate.
    std::optional<QString> text(const Object& object) const;
    quint64 uid(const Object& object) const;

private:
    explicit BinaryPlistReader(QByteArrayView data)
        : m_data(data)
    {
    }

    quint64 number(qsizetype position, int width) const;

    QByteArrayView m_data;
    int m_offsetWidth = 0;
    int m_referenceWidth = 0;
    quint64 m_count = 0;
    quint64 m_top = 0;
    // Where the offset table starts, which is where the objects end.
    qsizetype m_offsetTable = 0;
};

/// Writes a binary property list in time and space in proportion to what it holds.
///
/// An object is added after the objects that it refers to, and is known by the number that adding it returned. Each
/// object is kept as its bytes at once, and objects of equal bytes and references are stored once, so equal numbers
/// (by their bits), texts, data, arrays and dictionaries take one object each. The bytes kept become the list
/// itself, so writing needs little more memory than what it writes.
class BinaryPlistWriter {
public:
    using Object = quint32;

    BinaryPlistWriter();

    Object boolean(bool value);
    Object integer(qint64 value);
    /// The number must be finite.
    Object real(double value);
    Object data(QByteArrayView bytes);
    Object string(QStringView text);
    /// A reference of a keyed archive, which numbers an entry of $objects.
    Object uid(quint32 value);
    Object array(std::span<const Object> items);
    /// The keys, then the values in the same order.
    Object dictionary(std::span<const Object> keysThenValues);

    /// The list whose root is `top`. The writer is spent then.
    QByteArray written(Object top);

private:
    Object add(QByteArrayView bytes, std::span<const Object> references = {});

    // The header, then every object, whose references are four bytes wide until the list is written.
    QByteArray m_bytes;
    // Where each object starts; it ends where the next one starts.
    std::vector<qsizetype> m_starts;
    // The latest object of each digest, and for each object the one before it of the same digest. The digest is
    // seeded, as Qt's own hashes are, so that no one can make objects collide on purpose.
    QHash<size_t, Object> m_latestOfDigest;
    std::vector<Object> m_earlierOfDigest;
    size_t m_seed;
    // The object of each uid, plus one; 0 where there is none yet.
    std::vector<Object> m_uids;
};

} // namespace vmk

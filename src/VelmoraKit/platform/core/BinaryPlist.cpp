#include <VelmoraKit/platform/core/BinaryPlist_p.h>

#include <QString>

#include <algorithm>
#include <bit>
#include <optional>

namespace vmk {

namespace {

constexpr quint64 trailerSize = 32;
constexpr int maximumDepth = 8;
// What the objects may weigh when every reference is followed, in multiples of the file's size.
constexpr quint64 maximumGrowth = 32;
constexpr quint64 weightOfAnObject = 8;

// The high half of an object's first byte. The low half is its length, or this mark if an integer follows.
enum Marker {
    Single = 0x0,
    Integer = 0x1,
    Real = 0x2,
    Data = 0x4,
    Ascii = 0x5,
    Utf16 = 0x6,
    Uid = 0x8,
    Array = 0xA,
    Set = 0xC,
    Dictionary = 0xD
};
constexpr quint64 lengthFollows = 0xF;
// The low halves of the one-byte objects.
constexpr quint8 falseValue = 0x8, trueValue = 0x9;
// An integer of 2 to the power of the low half bytes, of which the two widest are signed.
constexpr quint8 eightBytes = 3;

class Survey {
public:
    explicit Survey(const QByteArray& data)
        : m_data(data)
        , m_size(data.size())
        , m_budget(m_size * maximumGrowth)
    {
    }

    bool passes()
    {
        if (!m_data.startsWith("bplist00") || m_size < trailerSize + 8)
            return false;
        const quint64 trailer = m_size - trailerSize;
        m_offsetWidth = *number(trailer + 6, 1);
        m_referenceWidth = *number(trailer + 7, 1);
        m_objectCount = *number(trailer + 8, 8);
        m_offsetTable = *number(trailer + 24, 8);
        return m_objectCount < m_size && m_offsetTable < m_size && visit(*number(trailer + 16, 8), 0);
    }

private:
    std::optional<quint64> number(quint64 position, quint64 width) const
    {
        if (width < 1 || width > 8 || position > m_size || width > m_size - position)
            return std::nullopt;
        quint64 value = 0;
        for (const char byte : QByteArrayView(m_data).sliced(position, width))
            value = value << 8 | quint8(byte);
        return value;
    }

    bool spend(quint64 weight)
    {
        if (weight > m_budget)
            return false;
        m_budget -= weight;
        return true;
    }

    // libplist aborts the process at a key with a zero in it.
    bool isWholeText(quint64 position, quint64 length, quint64 characterWidth) const
    {
        for (quint64 i = 0; i < length; ++i) {
            if (number(position + i * characterWidth, characterWidth).value_or(0) == 0)
                return false;
        }
        return true;
    }

    bool visit(quint64 index, int depth)
    {
        if (depth > maximumDepth || index >= m_objectCount || !spend(weightOfAnObject))
            return false;
        const auto offset = number(m_offsetTable + index * m_offsetWidth, m_offsetWidth);
        const auto head = offset ? number(*offset, 1) : std::nullopt;
        if (!head)
            return false;

        const quint64 marker = *head >> 4;
        const bool holdsBytes = marker == Data || marker == Ascii || marker == Utf16;
        if (!holdsBytes && marker != Array && marker != Set && marker != Dictionary)
            return true;

        quint64 position = *offset + 1;
        std::optional<quint64> length = *head & 0xF;
        if (length == lengthFollows) {
            const auto lengthHead = number(position, 1);
            if (!lengthHead || *lengthHead >> 4 != Integer)
                return false;
            const quint64 width = 1u << (*lengthHead & 0xF);
            length = number(position + 1, width);
            position += 1 + width;
        }
        if (!length || *length > m_size)
            return false;
        if (holdsBytes)
            return spend(*length) && (marker == Data || isWholeText(position, *length, marker == Utf16 ? 2 : 1));

        const quint64 references = marker == Dictionary ? *length * 2 : *length;
        for (quint64 i = 0; i < references; ++i) {
            const auto child = number(position + i * m_referenceWidth, m_referenceWidth);
            if (!child || !visit(*child, depth + 1))
                return false;
        }
        return true;
    }

    const QByteArray& m_data;
    const quint64 m_size;
    quint64 m_budget;
    quint64 m_offsetWidth = 0;
    quint64 m_referenceWidth = 0;
    quint64 m_objectCount = 0;
    quint64 m_offsetTable = 0;
};

} // namespace

bool isModestBinaryPlist(const QByteArray& data)
{
    return Survey(data).passes();
}

namespace {

// The fewest of 1, 2, 4 or 8 bytes that hold the value.
int widthOf(quint64 value)
{
    return value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : value <= 0xFFFFFFFF ? 4 : 8;
}

void appendBigEndian(QByteArray& bytes, quint64 value, int width)
{
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes.append(char(value >> shift));
}

void appendMarker(QByteArray& bytes, Marker marker, quint8 low)
{
    bytes.append(char(marker << 4 | low));
}

// Negative numbers take eight bytes, as only those are read as signed.
void appendInteger(QByteArray& bytes, qint64 value)
{
    const int width = value < 0 ? 8 : widthOf(quint64(value));
    appendMarker(bytes, Integer, quint8(std::countr_zero(unsigned(width))));
    appendBigEndian(bytes, quint64(value), width);
}

// Room is kept for what follows the head.
QByteArray head(Marker marker, quint64 length, qsizetype following = 0)
{
    QByteArray bytes;
    bytes.reserve(10 + following);
    if (length < lengthFollows) {
        appendMarker(bytes, marker, quint8(length));
    } else {
        appendMarker(bytes, marker, lengthFollows);
        appendInteger(bytes, qint64(length));
    }
    return bytes;
}

} // namespace

BinaryPlistWriter::Object BinaryPlistWriter::boolean(bool value)
{
    QByteArray bytes;
    appendMarker(bytes, Single, value ? trueValue : falseValue);
    return leaf(bytes);
}

BinaryPlistWriter::Object BinaryPlistWriter::integer(qint64 value)
{
    QByteArray bytes;
    appendInteger(bytes, value);
    return leaf(bytes);
}

BinaryPlistWriter::Object BinaryPlistWriter::real(double value)
{
    QByteArray bytes;
    appendMarker(bytes, Real, eightBytes);
    appendBigEndian(bytes, std::bit_cast<quint64>(value), 8);
    return leaf(bytes);
}

// Data is rarely the same twice, and is not looked for again.
BinaryPlistWriter::Object BinaryPlistWriter::data(QByteArrayView data)
{
    return add({head(Data, data.size(), data.size()).append(data), {}});
}

BinaryPlistWriter::Object BinaryPlistWriter::string(const QString& text)
{
    Object& known = m_strings[text];
    if (!known) {
        const bool isAscii = std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; });
        QByteArray bytes = head(isAscii ? Ascii : Utf16, text.size(), 2 * text.size());
        for (const QChar c : text)
            appendBigEndian(bytes, c.unicode(), isAscii ? 1 : 2);
        known = leaf(bytes) + 1;
    }
    return known - 1;
}

BinaryPlistWriter::Object BinaryPlistWriter::uid(quint64 value)
{
    Object& known = m_uids[value];
    if (!known) {
        QByteArray bytes;
        const int width = widthOf(value);
        appendMarker(bytes, Uid, quint8(width - 1));
        appendBigEndian(bytes, value, width);
        known = leaf(bytes) + 1;
    }
    return known - 1;
}

BinaryPlistWriter::Object BinaryPlistWriter::array(QList<Object> items)
{
    return add({head(Array, items.size()), std::move(items)});
}

BinaryPlistWriter::Object BinaryPlistWriter::dictionary(const QList<std::pair<Object, Object>>& entries)
{
    Entry entry{head(Dictionary, entries.size()), {}};
    entry.references.reserve(2 * entries.size());
    for (const auto& [key, value] : entries)
        entry.references.append(key);
    for (const auto& [key, value] : entries)
        entry.references.append(value);
    return add(std::move(entry));
}

BinaryPlistWriter::Object BinaryPlistWriter::leaf(const QByteArray& bytes)
{
    Object& known = m_leaves[bytes];
    if (!known)
        known = add({bytes, {}}) + 1;
    return known - 1;
}

BinaryPlistWriter::Object BinaryPlistWriter::add(Entry entry)
{
    m_objects.push_back(std::move(entry));
    return m_objects.size() - 1;
}

QByteArray BinaryPlistWriter::written(Object top) const
{
    const int referenceWidth = widthOf(m_objects.size());
    qsizetype size = 0;
    for (const Entry& entry : m_objects)
        size += entry.bytes.size() + entry.references.size() * referenceWidth;
    QByteArray bytes = "bplist00";
    bytes.reserve(size + 8 * m_objects.size() + 50);
    std::vector<quint64> offsets;
    offsets.reserve(m_objects.size());
    for (const Entry& entry : m_objects) {
        offsets.push_back(bytes.size());
        bytes.append(entry.bytes);
        for (const Object reference : entry.references)
            appendBigEndian(bytes, reference, referenceWidth);
    }

    const quint64 offsetTable = bytes.size();
    const int offsetWidth = widthOf(offsetTable);
    for (const quint64 offset : offsets)
        appendBigEndian(bytes, offset, offsetWidth);
    bytes.append(6, '\0');
    bytes.append(char(offsetWidth)).append(char(referenceWidth));
    appendBigEndian(bytes, m_objects.size(), 8);
    appendBigEndian(bytes, top, 8);
    appendBigEndian(bytes, offsetTable, 8);
    return bytes;
}

} // namespace vmk

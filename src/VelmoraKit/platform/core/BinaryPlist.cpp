/*
 * Reads and writes binary property lists. The reader checks the trailer once in open(); object()
 * then checks each object's bounds, and the accessors rely on that, so they may only be given an
 * object of their own kind. The writer appends objects to one buffer, reuses the number of an
 * equal one, and refers to others by number, so the parts of a container are added before it.
 * Finally, written() narrows the references, appends the offset table and the trailer, and leaves
 * the writer empty.
 */
#include <VelmoraKit/platform/core/BinaryPlist_p.h>

#include <QHashSeed>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace vmk {

namespace {

constexpr QByteArrayView header = "bplist00";
constexpr qsizetype trailerSize = 32;

// The high half of an object's first byte. The low half is its length, or this mark if an integer follows.
enum Marker {
    Single = 0x0,
    Integer = 0x1,
    Real = 0x2,
    Date = 0x3,
    Data = 0x4,
    Ascii = 0x5,
    Utf16 = 0x6,
    Uid = 0x8,
    Array = 0xA,
    Set = 0xC,
    Dictionary = 0xD
};
constexpr quint8 lengthFollows = 0xF;
// The low halves of the one-byte objects.
constexpr quint8 nullValue = 0x0, falseValue = 0x8, trueValue = 0x9, fillValue = 0xF;
// An integer of 2 to the power of the low half bytes, of which the two widest are signed; a real of 4 or 8.
constexpr quint8 fourBytes = 2, eightBytes = 3, sixteenBytes = 4;

} // namespace

bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high half followed by a low one is a pair and is stepped over whole. A high half at
        // the end of the text, or a low half without a high one before it, counts as lone.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

std::optional<BinaryPlistReader> BinaryPlistReader::open(QByteArrayView data)
{
    // At least 8 + 1 + 32 = 41 bytes, so the reads from the trailer below stay inside the data.
    if (data.size() < header.size() + 1 + trailerSize || !data.startsWith(header))
        return std::nullopt;
    BinaryPlistReader reader(data);
    const qsizetype trailer = data.size() - trailerSize;
    reader.m_offsetWidth = quint8(data[trailer + 6]);
    reader.m_referenceWidth = quint8(data[trailer + 7]);
    const auto isWidth = [](int width) { return width >= 1 && width <= 8; };
    if (!isWidth(reader.m_offsetWidth) || !isWidth(reader.m_referenceWidth))
        return std::nullopt;
    reader.m_count = reader.number(trailer + 8, 8);
    reader.m_top = reader.number(trailer + 16, 8);
    const quint64 offsetTable = reader.number(trailer + 24, 8);
    // The objects lie between the header and the offset table, which ends at the trailer.
    if (offsetTable <= quint64(header.size()) || offsetTable > quint64(trailer) || reader.m_top >= reader.m_count
        || reader.m_count > (quint64(trailer) - offsetTable) / quint64(reader.m_offsetWidth))
        return std::nullopt;
    reader.m_offsetTable = qsizetype(offsetTable);
    return reader;
}

// Reads a big-endian number, unsigned whatever its width. The caller makes sure that the bytes are
// there and that there are at most eight.
quint64 BinaryPlistReader::number(qsizetype position, int width) const
{
    quint64 value = 0;
    for (const char byte : m_data.sliced(position, width))
        value = value << 8 | quint8(byte);
    return value;
}

BinaryPlistReader::Object BinaryPlistReader::object(quint64 number) const
{
    if (number >= m_count)
        return {};
    // The product cannot overflow or leave the table, because open() has limited the count to what
    // the table holds.
    const quint64 offset = this->number(m_offsetTable + qsizetype(number) * m_offsetWidth, m_offsetWidth);
    if (offset < quint64(header.size()) || offset >= quint64(m_offsetTable))
        return {};
    const quint8 marker = quint8(m_data[qsizetype(offset)]);
    const quint8 low = marker & 0xF;
    Object object{Kind::Damaged, marker, qsizetype(offset) + 1, low};
    // The bytes from behind the marker to the offset table, which may be none. No object may reach
    // into the table.
    const qsizetype room = m_offsetTable - object.position;

    // The kinds of a fixed length: what follows the marker must be there.
    const auto fixed = [&](Kind kind, qsizetype length) {
        return length <= room ? Object{kind, marker, object.position, length} : Object{};
    };
    switch (marker >> 4) {
    case Single:
        if (low == falseValue || low == trueValue)
            return {Kind::Boolean, marker, object.position, 0};
        return low == nullValue || low == fillValue ? Object{Kind::Other, marker} : Object{};
    // The low half is an exponent: 0 to 4 stand for 1, 2, 4, 8 and 16 bytes.
    case Integer: return low <= sixteenBytes ? fixed(Kind::Integer, qsizetype(1) << low) : Object{};
    case Real: return low == fourBytes || low == eightBytes ? fixed(Kind::Real, qsizetype(1) << low) : Object{};
    case Date: return low == eightBytes ? fixed(Kind::Other, 8) : Object{};
    // Here the low half is one less than the number of bytes, so 0 means one byte and 7 means
    // eight.
    case Uid: return low < 8 ? fixed(Kind::Uid, low + 1) : Object{};
    case Data: object.kind = Kind::Data; break;
    case Ascii:
    case Utf16: object.kind = Kind::Text; break;
    case Array:
    // A set is read as an array; only the marker still tells them apart.
    case Set: object.kind = Kind::Array; break;
    case Dictionary: object.kind = Kind::Dictionary; break;
    default: return {};
    }

    // The length is an integer object of its own. In the bytes 5F 10 14, 5F is a text whose length
    // follows, 10 an integer of one byte, and 14 the length 20.
    if (low == lengthFollows) {
        const quint8 lengthMarker = room > 0 ? quint8(m_data[object.position]) : 0;
        const qsizetype width = qsizetype(1) << (lengthMarker & 0xF);
        // The length's own marker takes a byte too, so the width has to be less than the room.
        // Without any room the marker was set to 0, which is no integer and fails here as well.
        if (lengthMarker >> 4 != Integer || (lengthMarker & 0xF) > eightBytes || width >= room)
            return {};
        const quint64 length = this->number(object.position + 1, int(width));
        object.position += 1 + width;
        // The limit keeps a length beyond the signed range from turning negative and slipping
        // through the comparison below.
        object.length = qsizetype(std::min<quint64>(length, std::numeric_limits<qsizetype>::max()));
    }
    // Lengths count UTF-16 units, items or pairs, not bytes. With references of 2 bytes, a
    // dictionary of 3 pairs needs 3 * 4 = 12. Dividing the room by the unit avoids an overflow for
    // a huge length.
    const qsizetype unit = marker >> 4 == Utf16              ? 2
                           : object.kind == Kind::Array      ? m_referenceWidth
                           : object.kind == Kind::Dictionary ? 2 * m_referenceWidth
                                                             : 1;
    return object.length <= (m_offsetTable - object.position) / unit ? object : Object{};
}

// The item must be below the container's length, or below twice that for a dictionary, whose keys
// and values are both references. The number returned is not checked here; object() does that.
quint64 BinaryPlistReader::reference(const Object& container, qsizetype item) const
{
    return number(container.position + item * m_referenceWidth, m_referenceWidth);
}

bool BinaryPlistReader::boolean(const Object& object) const
{
    return (object.marker & 0xF) == trueValue;
}

std::optional<qint64> BinaryPlistReader::integer(const Object& object) const
{
    // Up to four bytes stay unsigned, while eight fill the result and so carry a sign: one byte FF
    // is 255, eight of them are -1.
    if (object.length < 16)
        return qint64(number(object.position, int(object.length)));
    // Written for what needs more than 63 bits: whole only where the high half merely extends the sign.
    const quint64 high = number(object.position, 8);
    const auto low = qint64(number(object.position + 8, 8));
    // The low half's sign has to agree with the high half. A high half of 0 with the low half's
    // top bit set is at least 2 to the power of 63, and gives nothing.
    return (high == 0 && low >= 0) || (high == ~quint64(0) && low < 0) ? std::optional(low) : std::nullopt;
}

double BinaryPlistReader::real(const Object& object) const
{
    const quint64 bits = number(object.position, int(object.length));
    return object.length == 4 ? double(std::bit_cast<float>(quint32(bits))) : std::bit_cast<double>(bits);
}

QByteArrayView BinaryPlistReader::data(const Object& object) const
{
    return m_data.sliced(object.position, object.length);
}

std::optional<QString> BinaryPlistReader::text(const Object& object) const
{
    const QByteArrayView bytes = m_data.sliced(object.position, object.length * (object.marker >> 4 == Utf16 ? 2 : 1));
    if (object.marker >> 4 == Ascii) {
        // One byte outside ASCII refuses the whole text; it is not read as Latin-1.
        if (!std::ranges::all_of(bytes, [](char byte) { return quint8(byte) < 0x80; }))
            return std::nullopt;
        return QString::fromLatin1(bytes);
    }
    QString text(object.length, Qt::Uninitialized);
    for (qsizetype i = 0; i < object.length; ++i)
        text[i] = QChar(char16_t(quint8(bytes[2 * i]) << 8 | quint8(bytes[2 * i + 1])));
    return hasLoneSurrogate(text) ? std::nullopt : std::optional(text);
}

quint64 BinaryPlistReader::uid(const Object& object) const
{
    return number(object.position, int(object.length));
}

namespace {

// The fewest of 1, 2, 4 or 8 bytes that hold the value.
int widthOf(quint64 value)
{
    return value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : value <= 0xFFFFFFFF ? 4 : 8;
}

void appendBigEndian(QByteArray& bytes, quint64 value, int width)
{
    // The highest byte goes first. Bits above the width are dropped without notice, so the width
    // must suit the value.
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
    // The marker holds the width's exponent, the number of trailing zeros: 300 takes 2 bytes and
    // is written as 11 01 2C.
    appendMarker(bytes, Integer, quint8(std::countr_zero(unsigned(width))));
    appendBigEndian(bytes, quint64(value), width);
}

// Room is kept for what follows the head.
QByteArray head(Marker marker, quint64 length, qsizetype following = 0)
{
    QByteArray bytes;
    // The longest head has 10 bytes: its marker, the length's marker and a length of eight bytes.
    bytes.reserve(10 + following);
    // Lengths up to 14 fit in the marker; 15 is already the mark that an integer follows.
    if (length < lengthFollows) {
        appendMarker(bytes, marker, quint8(length));
    } else {
        appendMarker(bytes, marker, lengthFollows);
        appendInteger(bytes, qint64(length));
    }
    return bytes;
}

// How many objects of one digest are compared before a new one is added as it is: more share a digest only by
// design, and then storing each is better than comparing each with all the others.
constexpr int comparedOfADigest = 8;
// How wide references are kept until the list is written: enough for every object number.
constexpr int widestReference = 4;
constexpr auto noObject = std::numeric_limits<BinaryPlistWriter::Object>::max();

} // namespace

BinaryPlistWriter::BinaryPlistWriter()
    : m_bytes(header.toByteArray())
    , m_seed(QHashSeed::globalSeed())
{
}

BinaryPlistWriter::Object BinaryPlistWriter::boolean(bool value)
{
    QByteArray bytes;
    appendMarker(bytes, Single, value ? trueValue : falseValue);
    return add(bytes);
}

BinaryPlistWriter::Object BinaryPlistWriter::integer(qint64 value)
{
    QByteArray bytes;
    appendInteger(bytes, value);
    return add(bytes);
}

BinaryPlistWriter::Object BinaryPlistWriter::real(double value)
{
    QByteArray bytes;
    appendMarker(bytes, Real, eightBytes);
    // The bits are written as they are, so 0.0 and -0.0 differ and become two objects.
    appendBigEndian(bytes, std::bit_cast<quint64>(value), 8);
    return add(bytes);
}

BinaryPlistWriter::Object BinaryPlistWriter::data(QByteArrayView data)
{
    return add(head(Data, data.size(), data.size()).append(data));
}

BinaryPlistWriter::Object BinaryPlistWriter::string(QStringView text)
{
    // A single character outside ASCII puts the whole text into UTF-16, two bytes a unit.
    const bool isAscii = std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; });
    QByteArray bytes = head(isAscii ? Ascii : Utf16, text.size(), (isAscii ? 1 : 2) * text.size());
    for (const QChar c : text)
        appendBigEndian(bytes, c.unicode(), isAscii ? 1 : 2);
    return add(bytes);
}

BinaryPlistWriter::Object BinaryPlistWriter::uid(quint32 value)
{
    if (m_uids.size() <= value)
        m_uids.resize(value + 1, 0);
    if (!m_uids[value]) {
        QByteArray bytes;
        const int width = widthOf(value);
        appendMarker(bytes, Uid, quint8(width - 1));
        appendBigEndian(bytes, value, width);
        // The number is kept one higher, so that 0 can mean that this value has no object yet.
        m_uids[value] = add(bytes) + 1;
    }
    return m_uids[value] - 1;
}

BinaryPlistWriter::Object BinaryPlistWriter::array(std::span<const Object> items)
{
    return add(head(Array, items.size()), items);
}

BinaryPlistWriter::Object BinaryPlistWriter::dictionary(std::span<const Object> keysThenValues)
{
    // The length counts pairs, although the references of both keys and values follow: four of
    // them give a length of 2.
    return add(head(Dictionary, keysThenValues.size() / 2), keysThenValues);
}

// Returns the number of an equal object or appends a new one. Containers are compared by their
// references, so two with the same item numbers in the same order are found equal without looking
// into the items.
BinaryPlistWriter::Object BinaryPlistWriter::add(QByteArrayView head, std::span<const Object> references)
{
    QByteArray bytes;
    if (!references.empty()) {
        bytes.reserve(head.size() + qsizetype(references.size()) * widestReference);
        bytes.append(head);
        for (const Object reference : references)
            appendBigEndian(bytes, reference, widestReference);
        head = bytes;
    }

    const size_t digest = qHash(head, m_seed);
    const auto latest = m_latestOfDigest.constFind(digest);
    const auto count = Object(m_starts.size());
    Object candidate = latest == m_latestOfDigest.constEnd() ? noObject : *latest;
    for (int compared = 0; candidate != noObject && compared < comparedOfADigest; ++compared) {
        // Lengths are not stored: an object ends where the next one starts, and the last at the
        // end of the buffer.
        const qsizetype end = candidate + 1 < count ? m_starts[candidate + 1] : m_bytes.size();
        if (QByteArrayView(m_bytes).sliced(m_starts[candidate], end - m_starts[candidate]) == head)
            return candidate;
        candidate = m_earlierOfDigest[candidate];
    }

    // This links the new object to the previous one of its digest. It has to come before the
    // insertion, which replaces the entry that the iterator points to, and it grows in step with
    // the starts, as both are indexed by object number.
    m_earlierOfDigest.push_back(latest == m_latestOfDigest.constEnd() ? noObject : *latest);
    m_latestOfDigest.insert(digest, count);
    m_starts.push_back(m_bytes.size());
    m_bytes.append(head);
    return count;
}

QByteArray BinaryPlistWriter::written(Object top)
{
    // Nothing is added from here on, so the lookup tables are released before the buffer grows.
    m_latestOfDigest = {};
    m_earlierOfDigest = {};
    m_uids = {};
    const auto count = qsizetype(m_starts.size());
    const int referenceWidth = widthOf(quint64(count));

    // Each reference takes the fewest bytes that hold every object's number, in place: the objects only move back.
    if (referenceWidth < widestReference) {
        char* const bytes = m_bytes.data();
        qsizetype to = m_starts.empty() ? m_bytes.size() : m_starts.front();
        for (qsizetype object = 0; object < count; ++object) {
            const qsizetype from = m_starts[object];
            // The next object's start is still the old one here, since each start is replaced only
            // in its own turn.
            const qsizetype end = object + 1 < count ? m_starts[object + 1] : m_bytes.size();
            m_starts[object] = to;
            const quint8 marker = quint8(bytes[from]);
            qsizetype headSize = end - from;
            qsizetype references = 0;
            // Of the kinds written here only these two hold references, so the others move as one
            // block. For these the head is parsed again: an array of 20 items starts with AF 10
            // 14, a head of 3 bytes, and 20 references follow.
            if (marker >> 4 == Array || marker >> 4 == Dictionary) {
                qsizetype length = marker & 0xF;
                headSize = 1;
                if (length == lengthFollows) {
                    const int width = 1 << (quint8(bytes[from + 1]) & 0xF);
                    length = 0;
                    for (int i = 0; i < width; ++i)
                        length = length << 8 | quint8(bytes[from + 2 + i]);
                    headSize = 2 + width;
                }
                references = marker >> 4 == Dictionary ? 2 * length : length;
            }
            // The old and the new place may overlap, which memmove allows and memcpy does not.
            std::memmove(bytes + to, bytes + from, size_t(headSize));
            to += headSize;
            for (qsizetype i = 0; i < references; ++i) {
                // A reference is read whole before its shorter form is written. The write position
                // never passes the read position, so no unread reference is overwritten.
                quint64 reference = 0;
                for (int byte = 0; byte < widestReference; ++byte)
                    reference = reference << 8 | quint8(bytes[from + headSize + i * widestReference + byte]);
                for (int shift = 8 * (referenceWidth - 1); shift >= 0; shift -= 8)
                    bytes[to++] = char(reference >> shift);
            }
        }
        m_bytes.truncate(to);
    }

    const qsizetype offsetTable = m_bytes.size();
    // Each start lies before the table, so a width that holds the table's own offset holds all of
    // them.
    const int offsetWidth = widthOf(quint64(offsetTable));
    m_bytes.reserve(offsetTable + count * offsetWidth + trailerSize);
    for (const qsizetype start : m_starts)
        appendBigEndian(m_bytes, quint64(start), offsetWidth);
    m_starts = {};
    // The trailer as open() reads it: 6 unused bytes, 2 widths and 3 numbers of 8 bytes, 32 in
    // all.
    m_bytes.append(6, '\0');
    m_bytes.append(char(offsetWidth)).append(char(referenceWidth));
    appendBigEndian(m_bytes, quint64(count), 8);
    appendBigEndian(m_bytes, top, 8);
    appendBigEndian(m_bytes, quint64(offsetTable), 8);
    // The buffer is handed over along with its header, so the writer cannot start a second list.
    return std::exchange(m_bytes, {});
}

} // namespace vmk

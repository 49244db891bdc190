#include <VelmoraKit/platform/core/BinaryPlist_p.h>

#include <optional>

namespace vmk {

namespace {

constexpr quint64 trailerSize = 32;
constexpr int maximumDepth = 8;
// What the objects may weigh when every reference is followed, in multiples of the file's size.
constexpr quint64 maximumGrowth = 32;
constexpr quint64 weightOfAnObject = 8;

// The high half of an object's first byte. The low half is its length, or this mark if an integer follows.
enum Marker { Integer = 0x1, Data = 0x4, Ascii = 0x5, Utf16 = 0x6, Array = 0xA, Set = 0xC, Dictionary = 0xD };
constexpr quint64 lengthFollows = 0xF;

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

} // namespace vmk

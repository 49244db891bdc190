/*
 * Keeps saved colours and gradients as lists of archived entries inside one dictionary in the user
 * defaults. Readers decode the entries and skip those that fail. Setters merge the new items into
 * the stored list instead of rewriting it, so that entries which do not decode survive. Each write
 * reads the dictionary anew and puts it back whole, which keeps its other keys. Without defaults,
 * reading yields nothing and writing does nothing.
 */
#include <VelmoraKit/picker/ColorPickerStore.h>

#include <VelmoraKit/appearance/Archiving.h>
#include <VelmoraKit/appearance/ColorAdditions.h>

namespace vmk {

namespace {

template <class T>
using Decoder = std::optional<T> (*)(const QByteArray&);

bool isList(const QVariant& value)
{
    // Lists of byte arrays or strings count too, since QVariant converts both to a QVariantList.
    return value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QByteArrayList
           || value.typeId() == QMetaType::QStringList;
}

QVariantList entriesOf(const QVariant& value)
{
    return isList(value) ? value.value<QVariantList>() : QVariantList();
}

template <class T>
QList<T> decodedEntries(const QVariant& stored, Decoder<T> decode)
{
    QList<T> items;
    for (const QVariant& entry : entriesOf(stored)) {
        if (const std::optional<T> item = decode(entry.toByteArray()))
            items.append(*item);
    }
    return items;
}

bool isSameItem(const Color& a, const Color& b)
{
    // Compared in sRGB, so that one colour held in two colour spaces can still match.
    return convertToSRGBColorSpace(a) == convertToSRGBColorSpace(b);
}

bool isSameItem(const VMKGradient& a, const VMKGradient& b)
{
    return a.colors == b.colors && a.style == b.style && a.angle == b.angle;
}

// Entries that do not decode, and those of items that stay, are kept byte for byte and in their places.
template <class T>
QVariantList mergedEntries(const QVariant& stored, const QList<T>& items, Decoder<T> decode)
{
    QVariantList entries;
    // Walks both lists in step. With A, X, B, C stored, where X does not decode, saving A, C keeps
    // A, X and C and drops B. A changed order works as well: with A, C stored, saving C, A drops
    // the old A, keeps C and appends A afresh below.
    auto next = items.begin();
    for (const QVariant& entry : entriesOf(stored)) {
        const std::optional<T> old = decode(entry.toByteArray());
        const bool stays = old && next != items.end() && isSameItem(*old, *next);
        if (stays)
            ++next;
        if (stays || !old)
            entries.append(entry);
    }
    for (; next != items.end(); ++next) {
        if (const auto data = archivedDataWithObject(*next))
            entries.append(*data);
    }
    return entries;
}

} // namespace

ColorPickerStore::ColorPickerStore(UserDefaults* defaults)
    : m_defaults(defaults)
{
}

QList<Color> ColorPickerStore::defaultSwatchColors()
{
    const auto hex = colorFromHexInt;
    return {
        Color::white(), hex(0x94B2C0), hex(0xF8AD00), hex(0x622188), hex(0xFF403B), hex(0x00B08F),
        Color::black(), hex(0x394A55), hex(0x5F9DFC), hex(0xFF2D76), hex(0xA7D637), hex(0xFFDA00),
    };
}

std::optional<QList<QByteArray>> ColorPickerStore::archives(const QString& key) const
{
    const QVariant stored = dictionary().value(key);
    // Nothing means that no list is stored under the key, while a stored empty list gives an empty
    // result.
    if (!isList(stored))
        return std::nullopt;
    QList<QByteArray> archives;
    for (const QVariant& entry : entriesOf(stored))
        archives.append(entry.toByteArray());
    return archives;
}

QList<Color> ColorPickerStore::savedColors() const
{
    return decodedEntries(dictionary().value(CP_KEY_SWATCH_SAVED_COLORS), unarchivedColor);
}

void ColorPickerStore::setSavedColors(const QList<Color>& colors)
{
    const QString& key = CP_KEY_SWATCH_SAVED_COLORS;
    write(key, mergedEntries(dictionary().value(key), colors, unarchivedColor));
}

QList<VMKGradient> ColorPickerStore::savedGradients() const
{
    return decodedEntries(dictionary().value(CP_KEY_SWATCH_SAVED_GRADIENTS), unarchivedGradient);
}

void ColorPickerStore::setSavedGradients(const QList<VMKGradient>& gradients)
{
    const QString& key = CP_KEY_SWATCH_SAVED_GRADIENTS;
    write(key, mergedEntries(dictionary().value(key), gradients, unarchivedGradient));
}

void ColorPickerStore::createMissingLists()
{
    // Whatever stands in the dictionary's place is left until the user really saves something.
    const QVariant stored = m_defaults ? m_defaults->value(VMC_COLOR_PICKER_PREFERENCES_DICT) : QVariant();
    if (stored.isValid() && !stored.canConvert<QVariantMap>())
        return;
    // The snapshot in stored only decides what is missing. As write reads the dictionary anew, the
    // second list joins the first instead of replacing it.
    for (const QString& key : {CP_KEY_SWATCH_SAVED_COLORS, CP_KEY_SWATCH_SAVED_GRADIENTS}) {
        if (!stored.toMap().contains(key))
            write(key, {});
    }
}

QVariantMap ColorPickerStore::dictionary() const
{
    // A stored value that is no map reads as an empty one, so the next write takes its place.
    return m_defaults ? m_defaults->value(VMC_COLOR_PICKER_PREFERENCES_DICT).toMap() : QVariantMap();
}

void ColorPickerStore::write(const QString& key, const QVariantList& entries)
{
    if (!m_defaults)
        return;
    QVariantMap changed = dictionary();
    changed.insert(key, entries);
    m_defaults->setValue(VMC_COLOR_PICKER_PREFERENCES_DICT, changed);
}

} // namespace vmk

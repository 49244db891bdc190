#include <VelmoraKit/platform/graphics/ColorCoding.h>

#include <VelmoraKit/platform/core/KeyedArchive.h>

#include <QColorSpace>
#include <QColorTransform>
#include <QLocale>

#include <clocale>
#include <cmath>
#include <cstdlib>

namespace vmk {

namespace {

struct StoredSpace {
    int number;
    ColorSpace space;
    const char* key;
    int channels;
};

constexpr StoredSpace storedSpaces[] = {
    {1, ColorSpace::GenericRGB, "NSRGB", 3},
    {2, ColorSpace::DeviceRGB, "NSRGB", 3},
    {3, ColorSpace::GenericGray, "NSWhite", 1},
    {4, ColorSpace::DeviceGray, "NSWhite", 1},
};

constexpr int catalogueSpace = 6;
constexpr int srgbIdentifier = 7;

QByteArray componentText(const Color& color, bool withAlpha)
{
    QList<double> components{color.red()};
    if (color.numberOfComponents() == 4)
        components << color.green() << color.blue();
    if (withAlpha)
        components << color.alpha();

    QByteArrayList numbers;
    for (const double component : components)
        numbers << QByteArray::number(component, 'g', QLocale::FloatingPointShortest);
    return numbers.join(' ');
}

// In the C locale. A number too small for a double is 0, as the platform reads it; one too large is not finite.
std::optional<double> componentValue(const QByteArray& number)
{
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t());
    char* end = nullptr;
    const double value = strtod_l(number.constData(), &end, c);
    return !number.isEmpty() && end == number.constEnd() && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<Color> colorFromText(const QVariant& stored, ColorSpace space, int channels)
{
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    QByteArray text = stored.toByteArray();
    text.truncate(qstrnlen(text.constData(), text.size()));
    text = text.simplified();
    if (const auto count = text.count(' ') + 1; count != channels && count != channels + 1)
        return std::nullopt;

    QList<double> values;
    for (const QByteArray& number : text.split(' ')) {
        const auto value = componentValue(number);
        if (!value)
            return std::nullopt;
        values << *value;
    }
    const double alpha = values.value(channels, 1);
    return channels == 1 ? Color::gray(values[0], alpha, space)
                         : Color::rgb(values[0], values[1], values[2], alpha, space);
}

// Made once, as every sRGB colour stores the same.
QVariant encodedSrgbSpace()
{
    static const QVariant space = [] {
        const ArchivedObject profile{{"NSMutableData", "NSData", "NSObject"},
                                     {{"NS.data", QColorSpace(QColorSpace::SRgb).iccProfile()}}};
        return QVariant::fromValue(ArchivedObject{{"NSColorSpace", "NSObject"},
                                                  {{"NSID", srgbIdentifier}, {"NSICC", QVariant::fromValue(profile)}}});
    }();
    return space;
}

// Stored as data, or as an object of data.
QByteArray iccProfileOf(const ArchivedObject& space)
{
    QVariant profile = space.fields.value("NSICC");
    if (const ArchivedObject* data = ArchivedObject::in(profile, "NSData"))
        profile = data->fields.value("NS.data");
    return profile.typeId() == QMetaType::QByteArray ? profile.toByteArray() : QByteArray();
}

} // namespace

std::optional<QVariant> encodedColor(const Color& source)
{
    Color color = source.resolved(applicationAppearance());
    if (color.type() == Color::Type::Pattern)
        return std::nullopt;

    ArchivedObject object{{"NSColor", "NSObject"}, {}};
    if (color.space() == ColorSpace::SRGB) {
        object.fields["NSComponents"] = componentText(color, true);
        object.fields["NSCustomColorSpace"] = encodedSrgbSpace();
        color = *color.usingColorSpace(ColorSpace::GenericRGB);
    }
    const StoredSpace& stored = *std::ranges::find(storedSpaces, color.space(), &StoredSpace::space);
    object.fields["NSColorSpace"] = stored.number;
    object.fields[stored.key] = componentText(color, color.alpha() != 1).append('\0');
    return QVariant::fromValue(object);
}

std::optional<Color> ColorDecoder::decoded(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Color>())
        return value.value<Color>();
    const ArchivedObject* object = ArchivedObject::in(value, "NSColor");
    return object ? decoded(*object) : std::nullopt;
}

std::optional<Color> ColorDecoder::decoded(const ArchivedObject& object)
{
    const std::optional<qint64> space = object.integer("NSColorSpace");
    // A colour of a named catalogue carries what it looked like when it was stored.
    if (space == catalogueSpace)
        return decoded(object.fields.value("NSColor"));

    const QVariant customSpace = object.fields.value("NSCustomColorSpace");
    // Through the exact space: the generic RGB of NSRGB is clipped to its gamut, so it serves only where
    // the components cannot be read in their own space.
    if (const ArchivedObject* custom = ArchivedObject::in(customSpace, "NSColorSpace")) {
        if (const auto color = customColor(object, *custom))
            return color;
    }

    for (const StoredSpace& stored : storedSpaces) {
        if (space == stored.number)
            return colorFromText(object.fields.value(stored.key), stored.space, stored.channels);
    }
    return std::nullopt;
}

// Into sRGB through the profile, or nothing where Qt cannot read it.
std::optional<QColorTransform> ColorDecoder::transformToSrgb(const QByteArray& profile)
{
    const std::pair<const char*, qsizetype> identity{profile.constData(), profile.size()};
    if (const auto known = m_transforms.constFind(identity); known != m_transforms.constEnd())
        return known->second;
    const QColorSpace space = QColorSpace::fromIccProfile(profile);
    const auto transform =
        space.isValid() ? std::optional(space.transformationToColorSpace(QColorSpace::SRgb)) : std::nullopt;
    m_transforms.insert(identity, {profile, transform});
    return transform;
}

// A colour of a custom space, from its components. Nothing where they or the profile cannot be read, and
// the colour is then read as its space number says.
std::optional<Color> ColorDecoder::customColor(const ArchivedObject& color, const ArchivedObject& space)
{
    const std::optional<Color> components = colorFromText(color.fields.value("NSComponents"), ColorSpace::SRGB, 3);
    if (!components || space.integer("NSID") == srgbIdentifier)
        return components;
    const auto transform = transformToSrgb(iccProfileOf(space));
    if (!transform)
        return std::nullopt;
    const QColor mapped = transform->map(
        QColor::fromRgbF(float(components->red()), float(components->green()), float(components->blue())));
    return Color::rgb(mapped.redF(), mapped.greenF(), mapped.blueF(), components->alpha());
}

std::optional<Color> decodedColor(const QVariant& value)
{
    return ColorDecoder().decoded(value);
}

} // namespace vmk

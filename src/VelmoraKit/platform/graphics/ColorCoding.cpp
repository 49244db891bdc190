#include <VelmoraKit/platform/graphics/ColorCoding.h>

#include <VelmoraKit/platform/core/KeyedArchive.h>

#include <QColorSpace>
#include <QLocale>

#include <cmath>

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
        bool isNumber = false;
        values << number.toDouble(&isNumber);
        if (!isNumber || !std::isfinite(values.last()))
            return std::nullopt;
    }
    const double alpha = values.value(channels, 1);
    return channels == 1 ? Color::gray(values[0], alpha, space)
                         : Color::rgb(values[0], values[1], values[2], alpha, space);
}

QVariant encodedSrgbSpace()
{
    static const QByteArray icc = QColorSpace(QColorSpace::SRgb).iccProfile();
    const ArchivedObject profile{{"NSMutableData", "NSData", "NSObject"}, {{"NS.data", icc}}};
    return QVariant::fromValue(ArchivedObject{{"NSColorSpace", "NSObject"},
                                              {{"NSID", srgbIdentifier}, {"NSICC", QVariant::fromValue(profile)}}});
}

bool isInteger(const QVariant& value, int expected)
{
    return (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
           && value.toLongLong() == expected;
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

std::optional<Color> decodedColor(const QVariant& value)
{
    const ArchivedObject* object = ArchivedObject::in(value, "NSColor");
    if (!object)
        return std::nullopt;

    const QVariant customSpace = object->fields.value("NSCustomColorSpace");
    const ArchivedObject* custom = ArchivedObject::in(customSpace, "NSColorSpace");
    if (custom && isInteger(custom->fields.value("NSID"), srgbIdentifier))
        return colorFromText(object->fields.value("NSComponents"), ColorSpace::SRGB, 3);

    for (const StoredSpace& stored : storedSpaces) {
        if (isInteger(object->fields.value("NSColorSpace"), stored.number))
            return colorFromText(object->fields.value(stored.key), stored.space, stored.channels);
    }
    return std::nullopt;
}

} // namespace vmk

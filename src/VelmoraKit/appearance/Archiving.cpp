#include <VelmoraKit/appearance/Archiving.h>

#include <VelmoraKit/platform/core/KeyedArchive_p.h>
#include <VelmoraKit/platform/core/Log.h>
#include <VelmoraKit/platform/graphics/ColorCoding.h>

#include <QSaveFile>

#include <algorithm>

namespace vmk {

namespace {

constexpr auto gradientClass = "VMKGradient";
constexpr auto colorsKey = "gradientColors";
constexpr auto styleKey = "gradientStyle";
constexpr auto angleKey = "gradientAngle";
constexpr auto noStoredForm = "A pattern, or an angle that is not finite, cannot be archived";

// Each colour is written as soon as it is made, so that a gradient of many colours is never held as objects.
std::optional<QByteArray> archivedGradient(const VMKGradient& gradient)
{
    KeyedArchiveWriter writer;
    QVariantList colors;
    colors.reserve(gradient.colors.size());
    for (const Color& color : gradient.colors) {
        const auto encoded = encodedColor(color);
        const auto stored = encoded ? writer.stored(*encoded) : std::nullopt;
        if (!stored)
            return std::nullopt;
        colors.append(*stored);
    }
    return writer.written(QVariant::fromValue(ArchivedObject{
        {gradientClass, "NSObject"},
        {{colorsKey, colors}, {styleKey, int(gradient.style)}, {angleKey, float(gradient.angle)}},
    }));
}

std::optional<QByteArray> archive(const Archivable& object)
{
    if (const Color* color = std::get_if<Color>(&object)) {
        const auto root = encodedColor(*color);
        return root ? KeyedArchive::encode(*root) : std::nullopt;
    }
    return archivedGradient(std::get<VMKGradient>(object));
}

} // namespace

std::optional<QByteArray> archivedDataWithObject(const std::optional<Archivable>& object)
{
    if (!object)
        return std::nullopt;
    auto data = archive(*object);
    if (!data)
        logLine(QString("Archive failed. Error: ") + noStoredForm);
    return data;
}

void archiveRootObject(const Archivable& object, const QUrl& url, bool)
{
    if (url.isEmpty())
        return;
    const auto fail = [&](const QString& error) {
        logLine("Archive failed saving to " + url.path() + ". Error: " + error);
    };

    const auto data = archive(object);
    if (!data)
        return fail(noStoredForm);
    if (!url.isLocalFile())
        return fail("Not a file URL");
    QSaveFile file(url.toLocalFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(*data) != data->size() || !file.commit())
        fail(file.errorString());
}

std::optional<Color> unarchivedColor(const QByteArray& data)
{
    return decodedColor(KeyedArchive::decode(data).value_or(QVariant()));
}

std::optional<VMKGradient> unarchivedGradient(const QByteArray& data)
{
    // Each colour is read as soon as its object is, so that a gradient of many colours is never held as objects.
    ColorDecoder decoder;
    const auto readColor = [&decoder](const ArchivedObject& object) -> std::optional<QVariant> {
        if (!object.classes.contains("NSColor"))
            return std::nullopt;
        const auto color = decoder.decoded(object);
        return color ? QVariant::fromValue(*color) : QVariant::fromValue(ArchivedObject::Unreadable());
    };
    const QVariant root = decodeReplacing(data, readColor).value_or(QVariant());
    const ArchivedObject* object = ArchivedObject::in(root, gradientClass);
    if (!object)
        return std::nullopt;
    // As the platform's decoder reads them: numbers of any kind, and a key that cannot be read spoils the gradient.
    const auto style = object->integer(styleKey);
    const auto angle = object->real(angleKey);
    const auto stored = object->value(colorsKey);
    if (!style || !angle || !stored || !std::isfinite(float(*angle)))
        return std::nullopt;

    VMKGradient gradient;
    gradient.angle = float(*angle);
    gradient.style = gradientStyleFromRawValue(*style).value_or(VMKGradientStyle::solid);

    // What is no list of colours that can all be read, with a damaged one among them or one of a catalogue that
    // does not carry its look, leaves the gradient without colours; its style and angle stay.
    for (const QVariant& item : stored->typeId() == QMetaType::QVariantList ? stored->toList() : QVariantList()) {
        if (item.metaType() != QMetaType::fromType<Color>())
            return VMKGradient{{}, gradient.style, gradient.angle};
        gradient.colors.append(item.value<Color>());
    }
    return gradient;
}

} // namespace vmk

#include <VelmoraKit/appearance/Archiving.h>
#include <VelmoraKit/platform/core/KeyedArchive.h>

// Qt's complaints about damaged colour profiles would be most of the work.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

// Any bytes may be decoded, and what decodes must survive being stored again: as an archive's value, bit for bit,
// and as a colour or a gradient.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    if (const auto value = vmk::KeyedArchive::decode(data)) {
        if (const auto stored = vmk::KeyedArchive::encode(*value)) {
            const auto again = vmk::KeyedArchive::decode(*stored);
            if (!again || vmk::KeyedArchive::encode(*again) != stored)
                abort();
        }
    }
    if (const auto color = vmk::unarchivedColor(data);
        color && vmk::unarchivedColor(vmk::archivedDataWithObject(*color).value()) != color)
        abort();
    if (const auto gradient = vmk::unarchivedGradient(data);
        gradient && vmk::unarchivedGradient(vmk::archivedDataWithObject(*gradient).value()) != gradient)
        abort();
    return 0;
}

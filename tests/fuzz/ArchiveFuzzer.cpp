#include <VelmoraKit/appearance/Archiving.h>

// Any bytes may be decoded, and what decodes must survive being stored again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    if (const auto color = vmk::unarchivedColor(data);
        color && vmk::unarchivedColor(vmk::archivedDataWithObject(*color).value()) != color)
        abort();
    if (const auto gradient = vmk::unarchivedGradient(data);
        gradient && vmk::unarchivedGradient(vmk::archivedDataWithObject(*gradient).value()) != gradient)
        abort();
    return 0;
}

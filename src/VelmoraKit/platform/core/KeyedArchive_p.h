#pragma once

#include <VelmoraKit/platform/core/KeyedArchive.h>

#include <functional>
#include <memory>

namespace vmk {

/// Writes one archive from parts given one at a time, so that a large value need not stand whole in memory before
/// it is written: each part is written at once, and a later value holds it by the stand-in that `stored` gives.
class KeyedArchiveWriter {
public:
    KeyedArchiveWriter();
    ~KeyedArchiveWriter();

    /// A stand-in for the value, which later values of this writer may hold in its place. Nothing where it has no
    /// stored form, as for KeyedArchive::encode.
    std::optional<QVariant> stored(const QVariant& value);
    /// The archive whose root is `root`, which may hold stand-ins; the writer is spent then.
    std::optional<QByteArray> written(const QVariant& root);

private:
    std::unique_ptr<class ArchiveWriter> m_writer;
};

/// What stands in a decoded value in place of an object that has just been read, or nothing to keep the object.
using ArchivedObjectReplacement = std::function<std::optional<QVariant>(const ArchivedObject& object)>;

/// Decodes as KeyedArchive::decode does, each object that `replace` gives a value for standing as that value from
/// the moment it has been read, so that what a caller makes of a large archive need not stand beside all of it.
std::optional<QVariant> decodeReplacing(const QByteArray& data, const ArchivedObjectReplacement& replace);

} // namespace vmk
